#pragma once

#include "com/Windows.h"

namespace PxPlayer
{
// How the host's player asks for a downloaded copy of a video. Main thread only.
struct IPxvCache : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE GetLocalFile(BSTR vid, BSTR formatName, long reserved, BSTR* file) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDownloadPlayInfo(BSTR vid, BSTR formatName, BSTR* playInfo) = 0;

    // The copy in the best format that was downloaded. Either result may be left out.
    virtual HRESULT STDMETHODCALLTYPE GetBestLocalFile(BSTR vid, BSTR* file, BSTR* formatName) = 0;
};
}  // namespace PxPlayer

__CRT_UUID_DECL(PxPlayer::IPxvCache, 0x480E10B3, 0x8F10, 0x473D, 0xA9, 0x0D, 0x99, 0x2D, 0xA6, 0x05, 0x7A, 0x8D)
