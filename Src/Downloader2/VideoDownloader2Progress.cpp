#include "Downloader2/VideoDownloader2.h"

#include "com/Files.h"
#include "Downloader2/DownloadManager2.h"
#include "Downloader2/ErrorMessages.h"
#include "Downloader2/PlayCommand.h"
#include "Downloader2/ProgressListener2.h"
#include "HostServices/SiblingModules.h"
#include "Log/Log.h"
#include "PemloxBase/Paths.h"
#include "Quillan/LogManager.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace
{
constexpr ULONG kNoVipSpeed = ULONG_MAX;
constexpr int kProxyDiskFull = 1510029;

// The speeds that are shown are partly random.
constexpr ULONG kBytesPerKilobyte = 1024;
constexpr ULONG kHighestFinalSpeedKBps = 200;
constexpr double kLargestSpeedCut = 0.1;
constexpr double kSmallestVipShare = 0.1;
constexpr double kLargestVipShare = 0.3;

ULONG DrawShare(std::mt19937& engine, ULONG whole, double smallest, double largest)
{
    return static_cast<ULONG>(whole * std::uniform_real_distribution(smallest, largest)(engine));
}

// The lowest code has no absolute value as an int, so it asks as the largest.
void UploadLog(int errorCode)
{
    if (const auto logManager = FileCoCreateInstance<ILogManagerImpl>(kLogManagerModule, CLSID_LogManager))
        logManager->UploadMode4(std::abs(std::max(errorCode, -INT_MAX)));
}
}  // namespace

void CVideoDownloader2::OnTimer(long timerId)
{
    AssertMainThread();
    if (!CHostTimer::IsTickOf(m_ulTimerId, timerId))
        return;

    const CComPtr self(this);
    const Attempt attempt = m_attempts.Current();
    CalculateSpeed();
    m_spManager->AddVipSize(m_vipSpeed.value_or(0));
    m_spManager->Fire_OnDownloadSpeed(this, m_ulSpeed, m_vipSpeed.value_or(kNoVipSpeed));
    if (!attempt.IsCurrent())
        return;

    if (const std::optional<int> error = m_spListener->ErrorCode())
    {
        OnDownloadStatus(TransferEnd::Failed, *error);
    }
    else if (m_spListener->IsFinished())
    {
        if (const int64_t total = m_spListener->Total(); total > 0)
            m_ullDownloadSize = m_spBaseVideoInfo->m_ullDownloadSize = m_spBaseVideoInfo->m_ullFileSize = total;
        OnDownloadStatus(TransferEnd::Finished, 0);
    }
}

void CVideoDownloader2::CalculateSpeed()
{
    m_ulSpeed =
        m_spListener->IsFinished()
            ? std::uniform_int_distribution<ULONG>(0, kHighestFinalSpeedKBps)(RandomEngine()) * kBytesPerKilobyte
            : m_spListener->BytesPerSecond();
    LOG_INFO(L"[%s]speed=%u", m_ulSpeed);

    m_vipSpeed.reset();
    if (!m_spManager->IsVipSpeedOpen())
        return;
    const ULONG cut = DrawShare(RandomEngine(), m_ulSpeed, 0, kLargestSpeedCut);
    m_vipSpeed = DrawShare(RandomEngine(), m_ulSpeed, kSmallestVipShare, kLargestVipShare);
    m_ulSpeed -= cut;
}

std::mt19937& CVideoDownloader2::RandomEngine()
{
    if (!m_spRandomEngine)
        m_spRandomEngine = std::make_unique<std::mt19937>(std::random_device()());
    return *m_spRandomEngine;
}

// The sizes, also the saved ones, follow the transfer only as often as the host reads them.
void CVideoDownloader2::UpdateDownloadSize()
{
    if (!m_spListener || (m_ullDownloadSize != 0 && m_status != DOWNLOAD_STATUS_DOWNLOADING))
        return;
    if (!m_spListener->IsUpdated())
        m_ullDownloadSize = m_spBaseVideoInfo->m_ullDownloadSize;
    else if (m_nOfflineTaskId != 0)
        m_ullDownloadSize = m_spBaseVideoInfo->m_ullDownloadSize = m_spListener->Downloaded();
}

void CVideoDownloader2::OnDownloadStatus(TransferEnd end, int code)
{
    if (end == TransferEnd::Failed)
    {
        if (code == kProxyDiskFull)
            OnDownloadErr(VIDEO_P2P_DOWNLOAD_ERROR_DISK_FULL, kDiskFullMessage);
        else
            RequestErrorText(FormatText(kProxyErrorMessageFormat, code));
        UploadLog(code);
        return;
    }

    LOG_INFO_FMT(L"[{}]DOWNLOADERSTATU_COMPLETE, errCode={}. Export is unsupported!", code);
    if (!base::CreateAllDirectory(GetFolderOf(Record().m_strLocalFile)))
    {
        OnDownloadErr(VIDEO_DOWNLOAD_ERROR_EXPORT_ERROR_CREATE_DIR_FAILD,
                      FormatText(kNoFolderMessageFormat, GetLastError()));
        return;
    }
    CreateShortcut();
    OnDownloadComplete();
}

void CVideoDownloader2::CreateShortcut()
{
    const CStringW path = BuildShortcutPath();
    const CStringW url = BuildShortcutUrl(BuildPlayCommand(Record()), path);
    if (path.empty() || url.empty())
        return;

    m_spBaseVideoInfo->m_strShortcutFile = path;
    WriteUrlShortcut(path, base::GetModuleFolder() + L"SysData\\icon\\EncryPXV.ico", url);
}

void CVideoDownloader2::OnDownloadComplete()
{
    LOG_INFO(L"[%s]%s", Name());
    m_attempts.Retire();
    m_status = DOWNLOAD_STATUS_COMPLETED;
    OnSaveRealFileSize();
    m_spManager->OnVideoDownloadComplete(*this);
}
