#pragma once

#include "com/String.h"
#include "Include/UnionInfo.h"

namespace Union
{

struct IUnionVBarInfoDownloaderCallBack
{
    // `ok` says that there is a result. The owner may start the next request from here, which empties `results`.
    virtual void OnUnionVBarInfoDownloadComplete(bool ok, const UnionInfoNodes& results) = 0;

protected:
    ~IUnionVBarInfoDownloaderCallBack() = default;
};

// Asks for a V-bar's own information: its title and the ids of its videos. For the main thread only.
class CUnionVBarInfoDownloader final : private IUnionInfoDownloaderCallback
{
public:
    explicit CUnionVBarInfoDownloader(IUnionVBarInfoDownloaderCallBack& callback) : m_pCallback(&callback) {}

    // True when the request is under way; its one answer comes later.
    bool DownloadUnionVBarInfo(const CStringW& vbarIds, const UnionInfoFields& fields);

private:
    void OnUnionInfoDownloaded(CUnionInfoDownloader* downloader, const UnionInfoNodes& results) override;

    CStringW m_strVBarIds;
    IUnionVBarInfoDownloaderCallBack* m_pCallback;
    UnionInfoFields m_vecFields;
    CUnionInfoDownloader m_downloader{*this};
};

}  // namespace Union
