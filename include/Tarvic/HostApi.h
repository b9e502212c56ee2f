#pragma once

#include "com/Windows.h"

inline constexpr wchar_t kHostApiModule[] = L"Tarvic.dll";
inline constexpr GUID CLSID_HostApi = {0xD9EBCF5D, 0x3F8F, 0x4B6A, {0x89, 0xBA, 0x70, 0x57, 0x7B, 0xE7, 0x3C, 0x62}};

inline constexpr long kHostCommandAccepted = 0;

// Tells the host's version and runs its URL-scheme commands, on any thread that has initialised COM.
struct IHostApi : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE GetBuildVersion(BSTR* version) = 0;
    virtual HRESULT STDMETHODCALLTYPE ExecuteCommand(BSTR command, long* status) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetVersionNumber(int* number) = 0;
};
__CRT_UUID_DECL(IHostApi, 0xC909C68C, 0xAD70, 0x469E, 0x82, 0x21, 0x39, 0xEB, 0xF4, 0x48, 0x91, 0x2E)
