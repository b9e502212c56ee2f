#pragma once

#include "com/Windows.h"
#include "KoHttpModule/Api.h"

namespace UtilKo::Network
{

// A parsed URL, implemented by the module that makes the request and used on any thread. Each text is a new UTF-8 copy
// or null, which the receiver frees with KoFreeUtf8String.
struct IUrl : IUnknown
{
    virtual char* STDMETHODCALLTYPE GetText() = 0;
    virtual bool STDMETHODCALLTYPE IsEqual(IUrl* other) = 0;
    virtual HRESULT STDMETHODCALLTYPE Clone(IUrl** copy) = 0;
    virtual int STDMETHODCALLTYPE GetPort() = 0;
    virtual char* STDMETHODCALLTYPE GetHost() = 0;
    virtual char* STDMETHODCALLTYPE GetPath() = 0;
};

}  // namespace UtilKo::Network

__CRT_UUID_DECL(UtilKo::Network::IUrl, 0x3A04A920, 0x9F95, 0x40C9, 0xBB, 0x69, 0xC0, 0x78, 0xC2, 0x27, 0x98, 0x16)

// Finds the parts of an IUrl in a UTF-8 text. The path has no query, and the caller frees it and the host with
// KoFreeUtf8String. For anything but an HTTP or HTTPS URL the answer is false and nothing is written.
KOHTTPMODULE_API bool Ko_ParseUrl(const char* text, char** host, char** path, int* port);
