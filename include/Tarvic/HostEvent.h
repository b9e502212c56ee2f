#pragma once

#include "com/Windows.h"

inline constexpr wchar_t kHostEventModule[] = L"Tarvic.dll";
inline constexpr GUID CLSID_HostEvent = {0x1FC3F690, 0x77B0, 0x49F0, {0xB2, 0x88, 0xCC, 0xF9, 0x4A, 0x7D, 0xD3, 0x23}};

// Carries a named event with a JSON parameter to the host's web pages.
struct IHostEvent : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE Notify(BSTR event, BSTR param, long target, long flags) = 0;
};
__CRT_UUID_DECL(IHostEvent, 0x753EAE1B, 0x7514, 0x41B6, 0x84, 0x6E, 0x2F, 0xC9, 0xD8, 0xE5, 0x4D, 0xD8)
