#include "Downloader2/VideoDownloader2.h"

#include "Brenmar/DownloadConfig.h"
#include "Brenmar/RemoteConfig.h"
#include "Downloader2/DownloadManager2.h"
#include "Downloader2/DownloadReports.h"
#include "Downloader2/ErrorMessages.h"
#include "Downloader2/PlaybackInfo.h"
#include "HostServices/MainThreadQueue.h"
#include "HostServices/UserData.h"
#include "Log/Log.h"
#include "Ostrel/Folders.h"
#include "PemloxBase/UrlCoding.h"
#include "zel_utils.pb.h"
#include "zel_vinfo.pb.h"

namespace
{
constexpr UINT kTickPeriodMs = 1000;

std::string GetNetworkErrorPrefix()
{
    return business::GetRemoteConfig(L"pc_download_vinfo_net_error_prefix", L"14").Utf8();
}
}  // namespace

// Hands either answer to one function, on the business library's thread.
class CVideoDownloader2::OnVinfoListener final : public business::IVodVinfoListener
{
public:
    explicit OnVinfoListener(std::function<void(const VinfoResult&)> handle) : m_handle(std::move(handle)) {}

    void OnVinfoFailed(const ZelProto::ErrorInfo& error) override { m_handle(error); }
    void OnVinfoReceived(const ZelProto::VodVideoInfo& info) override { m_handle(info); }

private:
    const std::function<void(const VinfoResult&)> m_handle;
};

void CVideoDownloader2::RequestAuthentication()
{
    if (!m_spAuthentication)
        m_spAuthentication.reset(business::CreateDownloadResolutionAuthenticationRequest(this));
    if (!m_spAuthentication)
    {
        OnDownloadErr(VIDEO_DOWNLOAD_ERROR_START_FAIL, kNetworkMessage);
        return;
    }

    m_authenticationAttempt = m_attempts.Current();
    ++m_nAwaitedAuthentications;
    m_spAuthentication->Send(ToUtf8(Record().m_strVBarId), ToUtf8(Record().m_strVid), ToUtf8(Record().m_strFormatName));
}

// Posted even from the main thread: a sink may delete the task, and with it the request that is calling.
void CVideoDownloader2::OnDownloadResolutionAuthenticationCompleted(int code, int state)
{
    PostToMainThread([self = CComPtr(this), code, state] { self->HandleAuthentication(code, state); });
}

void CVideoDownloader2::HandleAuthentication(int code, int state)
{
    AssertMainThread();
    LOG_INFO_FMT_AS(L"CVideoDownloader2::OnDownloadResolutionAuthenticationCompleted",
                    L"[{}]Code = {}. Auth state = {}.", code, state);

    // A task that is back from being offline loses its slot without a change of status.
    if (--m_nAwaitedAuthentications != 0 || !m_authenticationAttempt.IsCurrent() || !m_spManager->HoldsSlot(*this))
        return;

    if (state == business::kAuthenticationStateGranted)
        AfterPreAuth();
    else
        RefuseAsVipOnly();
}

void CVideoDownloader2::AfterPreAuth()
{
    m_ullRealSize = 0;
    StopOfflineTask();

    const auto handle = [self = CComPtr(this), attempt = m_attempts.Current()](const VinfoResult& result) {
        self->HandleVinfoResult(result, attempt);
    };
    if (RequestVinfo(Record(), handle))
    {
        m_status = DOWNLOAD_STATUS_DOWNLOADING;
        return;
    }
    LOG_ERROR_FMT(L"[{}]Can not request vinfo.");
    OnDownloadErr(VIDEO_DOWNLOAD_ERROR_START_FAIL, kNetworkMessage);
}

std::shared_ptr<business::VodVinfoRequest> CVideoDownloader2::CreateVinfoRequest(const CBaseVideoInfo& record)
{
    std::optional<CStringW> extInfo;
    if (!record.m_strFormatId.empty() && !record.m_strLinkVid.empty())
        extInfo = FromUtf8(business::GenerateExtInfo2(ToUtf8(record.m_strLinkVid), ToUtf8(record.m_strFormatId)));

    return business::GetVodVinfoRequester().CreateRequest({.vid = record.m_strVid.c_str(),
                                                           .cid = record.m_strVBarId.c_str(),
                                                           .formatName = record.m_strFormatName.c_str(),
                                                           .extInfo = extInfo ? extInfo->c_str() : nullptr});
}

// Any thread may ask. False when no request can be made; otherwise `handle` runs on the business library's thread.
bool CVideoDownloader2::RequestVinfo(const CBaseVideoInfo& record, std::function<void(const VinfoResult&)> handle)
{
    std::shared_ptr<business::VodVinfoRequest> request = CreateVinfoRequest(record);
    if (!request)
        return false;
    business::GetVodVInfoDispatcher().Dispatch(std::move(request),
                                               std::make_shared<OnVinfoListener>(std::move(handle)));
    return true;
}

// Any thread may post. The task is held until the action has run.
void CVideoDownloader2::PostIfCurrent(const Attempt& attempt, std::function<void()> action)
{
    PostToMainThread([self = CComPtr(this), attempt, action = std::move(action)] {
        if (attempt.IsCurrent())
            action();
    });
}

// On the business library's thread.
void CVideoDownloader2::HandleVinfoResult(const VinfoResult& result, const Attempt& attempt)
{
    if (const auto* error = get_if<ZelProto::ErrorInfo>(&result))
    {
        LOG_ERROR_FMT(L"[{}]Request vinfo failed. Error = {}.{}.{}", error->error_module(), error->error_code(),
                      error->sub_error_code());
        if (IsNetworkError(error->error_code(), GetNetworkErrorPrefix()))
            PostIfCurrent(attempt, [this] { OnDownloadErr(VIDEO_DOWNLOAD_ERROR_CGI_ERROR, kNetworkMessage); });
        else
            PostIfCurrent(attempt, [this] { RefuseAsVipOnly(); });
    }
    else if (const auto* info = get_if<ZelProto::VodVideoInfo>(&result); !info)
    {
        PostIfCurrent(attempt, [this] { OnDownloadErr(VIDEO_DOWNLOAD_ERROR_START_FAIL, kNetworkMessage); });
    }
    else if (info->clips_info().empty())
    {
        LOG_ERROR_FMT(L"[{}]VInfo not available.");
        PostIfCurrent(attempt, [this] { StopAndFail(VIDEO_DOWNLOAD_ERROR_START_FAIL, kNetworkMessage); });
    }
    else
    {
        PostIfCurrent(attempt, [this, copy = *info] { StartWithVinfo(copy); });
    }
}

void CVideoDownloader2::StartWithVinfo(const ZelProto::VodVideoInfo& info)
{
    AssertMainThread();
    CBaseVideoInfo& record = *m_spBaseVideoInfo;
    const CStringW lastKeyId = record.m_strKeyId;
    const CStringW lastPlayKey = record.m_strPlayKey;
    ResolveVInfo(info, record);
    m_spManager->AsynSaveDownloadList();

    if (IsForVipsOnly(info) && !webinterface::IsVipUser())
    {
        RefuseAsVipOnly();
        return;
    }
    if (!HasDiskSpace())
    {
        OnDownloadErr(VIDEO_P2P_DOWNLOAD_ERROR_DISK_FULL, kDiskFullMessage);
        return;
    }
    if (!HasRoomForLocalFiles())
    {
        OnDownloadErr(VIDEO_DOWNLOAD_ERROR_EXPORT_ERROR_CREATE_DIR_FAILD,
                      FormatText(kNoFolderMessageFormat, ERROR_FILENAME_EXCED_RANGE));
        return;
    }

    // Only the tick sees a transfer end, so a task that cannot have one starts none.
    m_timer.Connect();
    if (!m_timer.Start(m_ulTimerId, kTickPeriodMs))
    {
        LOG_ERROR_FMT(L"[{}]No timer for the progress.");
        StopAndFail(VIDEO_DOWNLOAD_ERROR_START_FAIL, kNetworkMessage);
        return;
    }

    const PxDownload::CreateResult created = CreateDownloadTask(info);
    record.m_strCdnUrl = base::UrlEncode(record.m_strCdnUrl, CP_UTF8);
    if (created != PxDownload::CreateResult::Ok)
    {
        LOG_ERROR_FMT(L"[{}]Create download task failed.");
        StopAndFail(VIDEO_DOWNLOAD_ERROR_START_FAIL, kNetworkMessage);
        return;
    }

    if (!lastKeyId.empty() && lastKeyId != record.m_strKeyId)
    {
        LOG_INFO_FMT(L"[{}]kid not matched. Remove old.");
        LOG_INFO_FMT(L"[{}]NOTE: last kid = {}, current = {}.", lastKeyId, record.m_strKeyId);

        // Only an HLS play key follows the key id. Any other may be the one that has just been started.
        if (!lastPlayKey.empty() && lastPlayKey != record.m_strPlayKey)
            RemoveOldCache(lastPlayKey);
    }
    AnnounceStart();
}

bool CVideoDownloader2::HasDiskSpace() const
{
    const CStringW folder = business::GetVODCacheDir();
    const uint64_t available = GetFreeBytes(folder);
    const uint64_t required = GetRequiredSpace(Record().m_ullFileSize);
    LOG_INFO_AS(L"CVideoDownloader2::StartWithVinfo", L"[%s]《%s》剩余空间=%llu,缓存大小=%llu", folder, available,
                required);
    return available > required;
}

// Before the transfer, which would otherwise fail only once all its bytes have come, and so again on every retry.
bool CVideoDownloader2::HasRoomForLocalFiles() const
{
    const CStringW folder = Zv_GetDownloadPath();
    if (folder.empty() || (!LocalPath(LocalFileKind::Pxv).empty() && !BuildShortcutPath().empty()))
        return true;
    LOG_ERROR_FMT_AS(L"CVideoDownloader2::StartWithVinfo", L"[{}]The path is too long: {} leaves no room for a name",
                     folder);
    return false;
}

void CVideoDownloader2::AnnounceStart()
{
    m_errorCode = VIDEO_DOWNLOAD_ERROR_NONE;
    m_strErrorMessage.clear();
    ReportDownloadStart(Record().m_strVid, Record().m_strFormatName);
    m_spManager->Fire_OnDownloadStart(this);
}
