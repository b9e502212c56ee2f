#pragma once

#include "com/Windows.h"
#include "Ostrel/Api.h"
#include "Ostrel/Timer.h"

inline constexpr GUID DIID__IPemloxCommandEvents = {
    0x05FCCD04, 0x2D52, 0x4F61, {0xAE, 0x39, 0x39, 0x0E, 0x92, 0x29, 0xEB, 0x94}};

// The host's command object, for the main thread only. It is the source of _IPemloxCommandEvents; a sink is registered
// with it after being advised, and unregistered before being unadvised.
struct IPemloxCommand : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE CreateHostTimer(IPemloxTimer** timer) = 0;
    virtual HRESULT STDMETHODCALLTYPE RegisterCommandSink(DWORD adviseCookie, ULONG* registrationId) = 0;
    virtual HRESULT STDMETHODCALLTYPE UnregisterCommandSink(ULONG registrationId) = 0;
};
__CRT_UUID_DECL(IPemloxCommand, 0x59533B14, 0xC545, 0x4B65, 0xA1, 0x5B, 0x69, 0x8B, 0x91, 0xF1, 0x12, 0xA4)

OSTREL_API HRESULT GetCommuInst(IPemloxCommand** command);
