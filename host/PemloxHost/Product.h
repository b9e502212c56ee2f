#pragma once

#include "com/ComPtr.h"
#include "com/String.h"
#include "DownloadMgr.h"

#include <functional>
#include <string>
#include <vector>

// How the program reaches PemloxDownload.dll. The DLL stays loaded, and saves its lists, until the process ends.

// Each throws when the manager cannot be had.
CComPtr<IDownloadManager2> OpenVideoManager();
CComPtr<IGeneralFileDownloadManager> OpenGameManager();

std::vector<CComPtr<IVideoDownloader2>> VideosOf(IDownloadManager2& manager);
std::vector<CComPtr<IGeneralFileDownloader>> GamesOf(IGeneralFileDownloadManager& manager);

// Each pumps the main thread for as long as it takes. The second also waits until no posted work is left.
void PumpUntil(const std::function<bool()>& condition);
void PumpUntilDone(const std::function<bool()>& hasEnded = [] { return true; });

// What a getter answers, or zero when it fails.
template <class Interface, class Value>
Value Get(Interface& object, HRESULT (STDMETHODCALLTYPE Interface::*getter)(Value*))
{
    Value value{};
    (object.*getter)(&value);
    return value;
}

// The same for a text, as UTF-8.
template <class Interface>
std::string Get(Interface& object, HRESULT (STDMETHODCALLTYPE Interface::*getter)(BSTR*))
{
    CComBSTR text;
    (object.*getter)(text.Put());
    return ToUtf8(text);
}
