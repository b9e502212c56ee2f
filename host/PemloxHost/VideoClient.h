#pragma once

#include "com/EventSink.h"
#include "host/PemloxHost/Product.h"

// Has the video manager download something, and prints its events meanwhile.
class CVideoClient final : public IDispEventSimpleImpl
{
public:
    CVideoClient();
    ~CVideoClient() override;

    // Each adds what is new and resumes what is unfinished. It returns when all that has ended, and tells whether all
    // of it is complete.
    bool DownloadVideo(const CComBSTR& vid, const CComBSTR& format);
    bool DownloadVBar(const CComBSTR& vbarId, const CComBSTR& format);

private:
    void Follow(const CComPtr<IVideoDownloader2>& video);
    bool AwaitFollowed();

    void OnDownloadStart(IDispatch* task);
    void OnDownloadStop(IDispatch* task);
    void OnDownloadComplete(IDispatch* task);
    void OnDownloadErr(IDispatch* task);
    void OnAddDownload(ULONG count, BSTR title);
    void OnDownloadSpeed(IDispatch* task, ULONG speed);
    void OnAddDownloadErr(BSTR vbarId, BSTR vid, BSTR message);

    static const Event kEvents[];

    const CComPtr<IDownloadManager2> m_spManager = OpenVideoManager();
    std::vector<CComPtr<IVideoDownloader2>> m_vecFollowed;

    // The V-bar whose answer is awaited; empty without one.
    std::string m_strVBarId;
    std::string m_strVBarFormat;
};
