#pragma once

#include "com/Windows.h"

inline constexpr wchar_t kMediaControlModule[] = L"Fenrow.dll";
inline constexpr GUID CLSID_MediaControl = {
    0x1579C869, 0x5AD6, 0x43BA, {0x81, 0xAD, 0xF7, 0xD2, 0x16, 0x7E, 0x96, 0x48}};

// The main player's current playback.
struct IMediaControl : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE GetLaunchCommand(BSTR* command) = 0;

    // The two ids of the item that is playing.
    virtual HRESULT STDMETHODCALLTYPE GetItemIdA(BSTR* id) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetItemIdB(BSTR* id) = 0;

    virtual HRESULT STDMETHODCALLTYPE GetCurrentPid(BSTR* pid) = 0;
};
__CRT_UUID_DECL(IMediaControl, 0x20B5C6BC, 0x04CA, 0x4EC6, 0xAD, 0xD1, 0xD0, 0x61, 0xA6, 0xEF, 0xDC, 0xE2)
