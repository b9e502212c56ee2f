#pragma once

#include "com/Windows.h"

inline constexpr wchar_t kAppLoginModule[] = L"Wendrel.dll";
inline constexpr GUID CLSID_AppLogin = {0xE037D7E4, 0xAC9A, 0x4471, {0xB0, 0x3D, 0x89, 0x6E, 0x5A, 0x9E, 0x87, 0x0B}};
inline constexpr GUID DIID__IPemloxAppLoginEvents = {
    0xA33837D8, 0x0AFD, 0x411A, {0x9F, 0x35, 0x3C, 0xB1, 0x56, 0xD9, 0x8F, 0xA5}};

inline constexpr long kLoginStateLoggedIn = 3;

// The source of _IPemloxAppLoginEvents, on the main thread. Event 1 carries the login state as a ULONG and an untyped
// pointer, event 4 the VIP state as a ULONG; in both, 0 means that the user no longer has it.
struct IPemloxAppLogin : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE GetLoginState(long* state) = 0;
};
__CRT_UUID_DECL(IPemloxAppLogin, 0x3831D418, 0xA9DE, 0x499E, 0xBF, 0xF5, 0x07, 0x5C, 0x4C, 0x96, 0xA9, 0xA4)
