#pragma once

#include "com/Windows.h"

inline constexpr wchar_t kLogManagerModule[] = L"Quillan.dll";
inline constexpr GUID CLSID_LogManager = {0xCCCCF8AC, 0x486F, 0x4697, {0x8E, 0x88, 0x50, 0x4D, 0x6F, 0x1D, 0x7E, 0xB0}};

// Stores and uploads the host's log. Any thread may call it, and several at once.
struct ILogManagerImpl : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE Start() = 0;
    virtual HRESULT STDMETHODCALLTYPE Stop() = 0;
    virtual HRESULT STDMETHODCALLTYPE UploadMode2(int value) = 0;
    virtual HRESULT STDMETHODCALLTYPE UploadMode3(int value) = 0;
    virtual HRESULT STDMETHODCALLTYPE UploadMode4(int value) = 0;
    virtual HRESULT STDMETHODCALLTYPE Write(const wchar_t* module, const wchar_t* line, int level, const char* file,
                                            int lineNumber) = 0;

    // Clears the flag for a marked tag and leaves it alone for any other.
    virtual HRESULT STDMETHODCALLTYPE QueryTag(const wchar_t* tag, int* flag) = 0;
    virtual HRESULT STDMETHODCALLTYPE AsyncLoad(BSTR text) = 0;
};
__CRT_UUID_DECL(ILogManagerImpl, 0x0C561939, 0x8090, 0x40A2, 0x8C, 0x7E, 0x4A, 0x6C, 0xA8, 0x29, 0xDF, 0x68)
