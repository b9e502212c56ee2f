#pragma once

#include "com/String.h"
#include "Include/MultiDownloadTaskMgr.h"
#include "Include/UnionVBarInfoDownloader.h"

#include <memory>

// The fields by which a V-bar and its videos are tied together.
inline constexpr char kVideoIdsField[] = "video_ids";
inline constexpr char kClipIdsField[] = "clips_ids";
inline constexpr char kVidField[] = "vid";
inline constexpr char kIndexField[] = "index";

struct IVBarInfoDownloaderCallback
{
    // The node is null unless `ok`. The downloader is idle again, so the owner may start the next request from here.
    virtual void OnVBarInfoDownloadComplete(bool ok, std::shared_ptr<Union::UnionInfoNode> node) = 0;

protected:
    ~IVBarInfoDownloaderCallback() = default;
};

// Finds the videos of a V-bar: first the V-bar itself, then its videos in batches. The answer is the V-bar's node,
// whose children are the videos that could be had, in the V-bar's order, each with its place from 1 in the field
// "index". It is used, and answers, on the main thread. Destroying it drops the answer.
class CVBarInfoDownloader final : private Union::IUnionVBarInfoDownloaderCallBack,
                                  private ITaskCompleteCallBack,
                                  private IMultiDownloadTaskMgrCallBack
{
public:
    explicit CVBarInfoDownloader(IVBarInfoDownloaderCallback& callback) : m_pCallback(&callback) {}

    bool IsBusy() const { return m_nBusy != 0; }

    // Only while not busy. The owner is answered once: before this returns when the request cannot be started.
    void GetUnionVBarInfo(const CStringW& vbarId, const Union::UnionInfoFields& vbarFields,
                          const Union::UnionInfoFields& videoFields);

private:
    void OnUnionVBarInfoDownloadComplete(bool ok, const Union::UnionInfoNodes& results) override;
    void RequestVideos();
    void OnTaskComplete(bool ok, const char* data, size_t length, const CStringW& url) override;
    void OnAllTaskComplete() override;
    void Finish(bool ok);

    int m_nBusy = 0;
    Union::UnionInfoFields m_vecVBarFields;
    Union::UnionInfoFields m_vecVideoFields;
    std::shared_ptr<Union::UnionInfoNode> m_spVBarNode;
    Union::CUnionVBarInfoDownloader m_vbarDownloader{*this};
    CMultiDownloadTaskMgr m_videoBatches;
    IVBarInfoDownloaderCallback* m_pCallback;
};
