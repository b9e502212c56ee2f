#pragma once

#include "com/Object.h"
#include "Fenrow/MediaControl.h"
#include "host/Core/BridgeSettings.h"

// What the objects of both player view modules do.
class CMediaControl : public IMediaControl, public CComObjectRootEx
{
public:
    COM_MAP(IMediaControl);

    HRESULT STDMETHODCALLTYPE GetLaunchCommand(BSTR* command) override { return Tell(host::kLaunchCommand, command); }
    HRESULT STDMETHODCALLTYPE GetItemIdA(BSTR* id) override { return Tell(host::Playing(L"idA"), id); }
    HRESULT STDMETHODCALLTYPE GetItemIdB(BSTR* id) override { return Tell(host::Playing(L"idB"), id); }
    HRESULT STDMETHODCALLTYPE GetCurrentPid(BSTR* pid) override { return Tell(host::Playing(L"pid"), pid); }

private:
    static HRESULT Tell(const host::Setting& setting, BSTR* text) { return CopyToBstr(host::GetText(setting), text); }
};
