#include "GeneralFile/GeneralFileDownloader.h"

#include "Log/Log.h"

#include <algorithm>

// Which tasks act on a message. One that has left the list acts on none.
enum class CGeneralFileDownloader::ActedOn
{
    Always,
    UnlessFlagged,     // It belongs to a download, which the delete flag has ended.
    WhileDownloading,  // The same, and not after Install either.
};

struct CGeneralFileDownloader::MessageRoute
{
    uint32_t id;
    ActedOn actedOn;
    void (CGeneralFileDownloader::*handler)(const HelperCopyData& message);
};

// Any other message only becomes the stage.
const CGeneralFileDownloader::MessageRoute CGeneralFileDownloader::kMessageRoutes[] = {
    {kInstallerRunning, ActedOn::UnlessFlagged, &CGeneralFileDownloader::OnOemEmulatorInstallerStart},
    {kComponentCount, ActedOn::UnlessFlagged, &CGeneralFileDownloader::OnOemEmulatorNeedDownloadNum},
    {kComponentSize, ActedOn::UnlessFlagged, &CGeneralFileDownloader::OnOemDownloadComponentSize},
    {kComponentProgress, ActedOn::UnlessFlagged, &CGeneralFileDownloader::OnOemEmulatorDownloading},
    {kComponentDownloaded, ActedOn::UnlessFlagged, &CGeneralFileDownloader::OnOemEmulatorDownloadEnd},
    {kComponentsInstalled, ActedOn::UnlessFlagged, &CGeneralFileDownloader::OnOemEmulatorInstallEnd},
    {kInstallerCancelled, ActedOn::UnlessFlagged, &CGeneralFileDownloader::OnOemUpdateInstallEmulatorCancel},
    {kGameListRefreshed, ActedOn::UnlessFlagged, &CGeneralFileDownloader::OnOemUpdateErxXmlComplete},
    {kApkDownloadStarted, ActedOn::WhileDownloading, &CGeneralFileDownloader::OnOemApkDownloadStart},
    {kApkSize, ActedOn::UnlessFlagged, &CGeneralFileDownloader::OnOemDownloadApkSize},
    {kApkProgress, ActedOn::UnlessFlagged, &CGeneralFileDownloader::OnOemApkDownloading},
    {kApkDownloaded, ActedOn::WhileDownloading, &CGeneralFileDownloader::OnOemApkDownloadEnd},
    {kApkInstallStarted, ActedOn::Always, &CGeneralFileDownloader::OnOemApkInstallStart},
    {kApkInstalling, ActedOn::Always, &CGeneralFileDownloader::OnOemApkInstalling},
    {kApkInstalled, ActedOn::Always, &CGeneralFileDownloader::OnOemApkInstallEnd},
    {kApkUninstalled, ActedOn::Always, &CGeneralFileDownloader::OnUninstallComplete},
    {kPackageNameRequest, ActedOn::Always, &CGeneralFileDownloader::OnPackageNameRequest},
};

void CGeneralFileDownloader::CreateMessageWindow()
{
    if (m_window.Handle() || !m_window.Create())
        return;
    m_window.AddHandler(WM_COPYDATA, [this](UINT, WPARAM sender, LPARAM data, BOOL&) -> LRESULT {
        OnCopyData(reinterpret_cast<HWND>(sender), reinterpret_cast<const COPYDATASTRUCT*>(data));
        return 0;
    });
}

void CGeneralFileDownloader::SendRequest(const HelperStream& stream, uint32_t request, UINT timeoutMs)
{
    m_CopyDataOut = MakeHelperMessage(request, stream.name ? stream.name : m_spFileInfo->GamePackageName.c_str());
    SendHelperMessage(m_hControlMsgWnd, m_window.Handle(), stream.channel, m_CopyDataOut, timeoutMs);
}

void CGeneralFileDownloader::CancelHelperDownload(UINT timeoutMs, const wchar_t* function)
{
    const HelperStream* stream = FindHelperStream(m_ulStageId);
    if (!stream)
        return;
    LOG_INFO_AS(function, stream->cancelBeginLine);
    SendRequest(*stream, stream->cancel, timeoutMs);
    LOG_INFO_AS(function, stream->cancelEndLine);
}

// The sender is not checked: its handle is only what it declares, and a helper may hand its work to another program.
void CGeneralFileDownloader::OnCopyData(HWND sender, const COPYDATASTRUCT* data)
{
    if (!data || m_bRemoved)
        return;
    const CComPtr self(this);
    const HelperCopyData message = ReadHelperMessage(*data);
    m_ulStageId = message.id;
    m_hControlMsgWnd = sender;
    LOG_INFO(L"[%s] Enter GameName=%s, dwMsgID=%ld, m_hControlMsgWnd=%x, m_bIsNeedInstallOtherEngine=%ld",
             m_spFileInfo->ShowFileName, message.id, HandleToULong(sender), m_needs.m_bIsNeedInstallOtherEngine);

    const uint32_t id = IsComponentSize(message.id) ? uint32_t{kComponentSize} : message.id;
    const auto* route = std::ranges::find(kMessageRoutes, id, &MessageRoute::id);
    if (route == std::end(kMessageRoutes) || (route->actedOn != ActedOn::Always && m_bDeleteFlag) ||
        (route->actedOn == ActedOn::WhileDownloading && !m_bIsNeedTackleDownloadMsg))
        return;
    (this->*route->handler)(message);
}

// The user may have answered the elevation prompt only after the check had expired.
void CGeneralFileDownloader::OnHelperHeard(TimerName uacCheck)
{
    KillTimer(uacCheck);
    if (m_ulDownloadStatus != GENERAL_FILE_DOWNLOAD_STATUS_DOWNLOAD_CANCEL_UAC)
        return;
    m_bstrErrorCodeStr = kNoErrorCode;
    if (!TakeSlotOrWait())
        return;
    SetStatus(GENERAL_FILE_DOWNLOAD_STATUS_DOWNLOADING);
    OnDownloadSpeed();
}

void CGeneralFileDownloader::OnOemEmulatorInstallerStart(const HelperCopyData&)
{
    OnHelperHeard(&TimerIds::m_lComponentDlAndInstallUacCheckTimer);
}

void CGeneralFileDownloader::OnOemEmulatorNeedDownloadNum(const HelperCopyData& message)
{
    m_progress.ExpectComponents(message.first);
    LOG_INFO(L"[%s] ulComponentCurCount=%lu, ulComponentTotalCount=%lu", m_progress.m_ulComponentCurCount,
             m_progress.m_ulComponentTotalCount);
}

void CGeneralFileDownloader::OnOemDownloadComponentSize(const HelperCopyData& message)
{
    const ULONG minimum = GetComponentsWindow(m_needs).start;
    LOG_INFO(L"[%s] ulMinProgress=%lu, ulMinProgress=%lu", minimum, minimum);
    m_progress.BeginComponent(message.first, m_needs);
    LOG_INFO(L"[%s] %s", m_progress.Describe());
}

void CGeneralFileDownloader::OnOemEmulatorDownloading(const HelperCopyData& message)
{
    if (m_progress.AdvanceComponent(message.first, message.second))
        LOG_INFO(L"[%s] -----inner----- progress=%lu, speed=%lu", message.first, message.second);
    LOG_INFO(L"[%s] %s", m_progress.Describe());
}

void CGeneralFileDownloader::OnOemEmulatorDownloadEnd(const HelperCopyData&)
{
    m_progress.EndComponent();
}

void CGeneralFileDownloader::OnOemEmulatorInstallEnd(const HelperCopyData&)
{
    OnInstallEmulatorComplete();
}

void CGeneralFileDownloader::OnOemUpdateInstallEmulatorCancel(const HelperCopyData&)
{
    LOG_INFO(L"[%s] Update Install Emulator Cancel");
    OnDownloadErr(kEmulatorUpdateCancelled);
}

void CGeneralFileDownloader::OnOemUpdateErxXmlComplete(const HelperCopyData&)
{
    LOG_INFO(L"[%s] Enter");
    KillTimer(&TimerIds::m_lErxXmlUacCheckTimer);
    m_bErxXmlUpdated = true;
}

void CGeneralFileDownloader::OnOemApkDownloadStart(const HelperCopyData&)
{
    OnHelperHeard(&TimerIds::m_lApkDlUacCheckTimer);
}

void CGeneralFileDownloader::OnOemDownloadApkSize(const HelperCopyData& message)
{
    m_progress.BeginApk(message.first, m_needs);
    LOG_INFO(L"[%s] %s", m_progress.Describe());
}

void CGeneralFileDownloader::OnOemApkDownloading(const HelperCopyData& message)
{
    m_progress.AdvanceApk(message.first, message.second);
}

void CGeneralFileDownloader::OnOemApkDownloadEnd(const HelperCopyData& message)
{
    m_progress.EndApk(message.second);
    KillTimer(&TimerIds::m_lTickTimer);
    KillTimer(&TimerIds::m_lApkDlUacCheckTimer);  // This may be the helper's first word.
    OnDownloadComplete();
}

void CGeneralFileDownloader::OnOemApkInstallStart(const HelperCopyData&)
{
    LOG_INFO(L"[%s]Enter");
    // A flagged task gets a timer only for an installation that the host asked for.
    if (!m_bDeleteFlag || !m_bIsNeedTackleDownloadMsg)
        StartTimer(&TimerIds::m_lInstallTimeoutCheckTimer);
    OnInstallStart();
}

void CGeneralFileDownloader::OnOemApkInstalling(const HelperCopyData&)
{
    OnInstalling();
}

void CGeneralFileDownloader::OnOemApkInstallEnd(const HelperCopyData&)
{
    KillTimer(&TimerIds::m_lInstallTimeoutCheckTimer);
    OnInstallComplete();
}

void CGeneralFileDownloader::OnUninstallComplete(const HelperCopyData&)
{
    SetStatusAndTell(GENERAL_FILE_DOWNLOAD_STATUS_COMPLETED, kOnGeneralFileUninstallComplete);
}

void CGeneralFileDownloader::OnPackageNameRequest(const HelperCopyData&)
{
    m_CopyDataOut = MakeHelperMessage(kPackageNameReply, m_spFileInfo->GamePackageName);
    SendHelperMessage(m_hControlMsgWnd, m_window.Handle(), kPackageNameReply, m_CopyDataOut, kRequestTimeoutMs);
}
