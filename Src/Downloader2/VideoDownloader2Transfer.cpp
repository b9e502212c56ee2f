#include "Downloader2/VideoDownloader2.h"

#include "Downloader2/PlaybackInfo.h"
#include "Downloader2/ProgressListener2.h"
#include "Log/Log.h"
#include "OfflineTask/DownloadProxy.h"
#include "zel_vinfo.pb.h"

#include <set>

using PxDownload::CreateResult;

CreateResult CVideoDownloader2::CreateDownloadTask(const ZelProto::VodVideoInfo& info)
{
    m_spBaseVideoInfo->m_strLocalFile = LocalPath(LocalFileKind::Pxv);
    m_spListener = std::make_shared<ProgressListener2>(Record().m_ullFileSize, info.duration_ms());

    PxDownload::COfflineTaskBuilder builder(L"CVideoDownloader2::CreateDownloadTask");
    if (const CreateResult result = builder.Begin(m_spDownloaderFactory); result != CreateResult::Ok)
        return result;
    for (const auto& [key, value] : BuildDownloadParams(Record(), info))
        builder.SetParam(key, value);

    if (const CreateResult result = builder.BeginUrls(); result != CreateResult::Ok)
        return result;
    if (info.clips_info().empty())
    {
        LOG_ERROR_FMT(L"[{}]Video Clips info is empty!");
        return CreateResult::NoClip;
    }

    const ZelProto::ClipInfo& clip = info.clips_info(0);
    builder.SetParam("dl_param_file_md5", clip.cmd5());
    std::set<std::string> urls(clip.url_list().begin(), clip.url_list().end());
    urls.insert(clip.main_url());
    for (const std::string& url : urls)
        builder.AddUrl(url);

    m_pOfflineManager = builder.Manager();
    const CreateResult result = builder.Start(m_spListener, m_nOfflineTaskId);
    if (result == CreateResult::Ok)
        LOG_INFO_FMT(L"[{}]Start. Id = {}", m_nOfflineTaskId);
    return result;
}

void CVideoDownloader2::StopOfflineTask()
{
    if (m_nOfflineTaskId == 0)
        return;
    LOG_INFO_FMT(L"[{}]Stop. Id = {}", m_nOfflineTaskId);
    PxDownload::StopOfflineTask(m_pOfflineManager, m_nOfflineTaskId);
}

void CVideoDownloader2::RemoveOldCache(const CStringW& playKey)
{
    if (m_pOfflineManager)
        m_pOfflineManager->RemoveCachedResource(PxDownload::kBusinessId, ToUtf8(playKey).c_str());
}
