#pragma once

#include "com/Windows.h"

inline constexpr wchar_t kUserDataModule[] = L"Mossel.dll";
inline constexpr GUID CLSID_UserData = {0xCA04979D, 0x9ADA, 0x4159, {0xB5, 0xBE, 0x7C, 0xD7, 0x44, 0x9C, 0x50, 0xFE}};

// What the host knows about the current user.
struct IUserData : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE GetVipLevel(long* level) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetUserType(BSTR* type) = 0;

    // The whole header line that identifies the user to the host's servers; empty when nobody is logged in.
    virtual HRESULT STDMETHODCALLTYPE GetCookieHeader(BSTR* line) = 0;
};
__CRT_UUID_DECL(IUserData, 0x434B217A, 0x8F93, 0x4814, 0xA5, 0xB1, 0xC6, 0x5C, 0x0D, 0x4F, 0x94, 0x1D)
