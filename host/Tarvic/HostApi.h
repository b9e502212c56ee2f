#pragma once

#include "com/Object.h"
#include "Tarvic/HostApi.h"

class CHostApi : public IHostApi, public CComObjectRootEx
{
public:
    COM_MAP(IHostApi);

    HRESULT STDMETHODCALLTYPE GetBuildVersion(BSTR* version) override;
    HRESULT STDMETHODCALLTYPE ExecuteCommand(BSTR command, long* status) override;
    HRESULT STDMETHODCALLTYPE GetVersionNumber(int* number) override;

protected:
    // Records "HostApi.FinalRelease(1)", or "(0)" when the thread is not in a single-threaded apartment.
    void FinalRelease() override;
};
