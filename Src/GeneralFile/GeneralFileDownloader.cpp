#include "GeneralFile/GeneralFileDownloader.h"

#include "GeneralFile/GeneralFileDownloadManager.h"
#include "Log/Log.h"
#include "OfflineTask/DownloadProxy.h"
#include "PemloxBase/System.h"

namespace
{
constexpr UINT kTearDownTimeoutMs = 1000;
}  // namespace

void CGeneralFileDownloader::Init(std::shared_ptr<PxDownload::CHVDataTransportFactory> factory,
                                  CGeneralFileDownloadManager& manager)
{
    m_spDownloaderFactory = std::move(factory);
    m_pManager = &manager;
    m_spOfflineDownloadManager = PxDownload::GetOfflineDownloadManager(L"CGeneralFileDownloader::Init");
}

void CGeneralFileDownloader::Start()
{
    LOG_INFO(L"[%s]Enter！filename = %s, m_ulStageId=%ld", m_spFileInfo->ShowFileName, m_ulStageId);
    const bool installerArrived = std::exchange(m_bInstallerAwaitsTurn, false) && m_ulStageId == kNoStage;
    AbandonInstallerCheck();
    SetStatus(GENERAL_FILE_DOWNLOAD_STATUS_DOWNLOADING);
    m_bstrErrorCodeStr = kNoErrorCode;

    if (IsMobileGame() && StartMobileGame())
        return;

    // The emulator's installer runs when it has arrived, and again after a cancelled update. At any other stage a
    // helper is at work, and its next message moves the task on. That holds only for a mobile game, but a refresh can
    // change the type and leave the stage behind.
    if (IsMobileGame() && (installerArrived || m_ulStageId == kInstallerCancelled))
        OnDownloadPhoneGameDownloaderComplete();
    else if (m_ulStageId == kNoStage || !IsMobileGame())
        StartTransfer();
}

void CGeneralFileDownloader::StartTransfer()
{
    m_needs = {.m_bIsNeedInstallEmulator = true, .m_bIsNeedDownloadEmulator = true};
    m_progress.BeginInstaller();
    AbandonTransfer();

    const Attempt attempt = m_attempts.Current();
    if (CreateDownloadTask())
        m_pManager->FireFor(*this, kOnGeneralFileDownloadStart);
    else if (attempt.IsCurrent())  // Not when the failure has been reported already.
        OnDownloadErr(kTransferNotCreated);
}

// A task that goes back to work by itself needs a slot and the network, as a start does. Without a free slot it waits,
// and offline it keeps its own; its start then takes it up again from its stage.
bool CGeneralFileDownloader::TakeSlotOrWait()
{
    if (m_ulDownloadStatus == GENERAL_FILE_DOWNLOAD_STATUS_OFFLINE)
        return false;
    if (m_pManager && m_pManager->Admit(*this))
        return true;
    if (m_ulDownloadStatus != GENERAL_FILE_DOWNLOAD_STATUS_WAITING)
        Wait();
    return false;
}

void CGeneralFileDownloader::Pause()
{
    LOG_INFO(L"[%s]Enter！filename = %s", m_spFileInfo->ShowFileName);
    const Attempt attempt = m_attempts.Current();

    // The transfer of the emulator's installer runs on.
    if (IsPcGame() && m_ulDownloadStatus == GENERAL_FILE_DOWNLOAD_STATUS_DOWNLOADING)
        StopOfflineTask();
    if (const HelperStream* stream = FindHelperStream(m_ulStageId); stream && IsMobileGame())
        SendRequest(*stream, stream->pause);
    PauseIfActive(attempt);
}

void CGeneralFileDownloader::Stop()
{
    LOG_INFO(L"[%s]Enter");
    const Attempt attempt = m_attempts.Current();

    StopOfflineTask();
    if (IsMobileGame())
    {
        LOG_INFO(L"[%s] m_ulStageId=%lu", m_ulStageId);
        CancelHelperDownload(kRequestTimeoutMs, L"CGeneralFileDownloader::Stop");
    }
    PauseIfActive(attempt);
}

void CGeneralFileDownloader::Wait()
{
    LOG_INFO(L"[%s]Enter！filename = %s", m_spFileInfo->ShowFileName);
    AbandonInstallerCheck();
    KillDownloadTimers();
    if (m_ulDownloadStatus == GENERAL_FILE_DOWNLOAD_STATUS_DOWNLOADING)
        StopOfflineTask();
    SetStatusAndTell(GENERAL_FILE_DOWNLOAD_STATUS_WAITING, kOnGeneralFileDownloadStatusChange);
}

void CGeneralFileDownloader::OnNetConnectionChange(bool online)
{
    if (online)
    {
        LOG_INFO(L"[%s]filename=%s,上线了，接着下载", m_spFileInfo->ShowFileName);
        Start();
        return;
    }

    Pause();
    if (!m_pManager || !m_pManager->HoldsSlot(*this) || base::GetOnLine())
        return;
    LOG_INFO(L"[%s]filename=%s,离线了，停止下载", m_spFileInfo->ShowFileName);
    SetStatusAndTell(GENERAL_FILE_DOWNLOAD_STATUS_OFFLINE, kOnGeneralFileDownloadErr);
}

void CGeneralFileDownloader::BeginDeletion(bool onlySetFlag)
{
    if (onlySetFlag)
        m_bDeleteFlag = TRUE;
    else
        m_bRemoved = true;
    m_attempts.Retire();
    m_transfers.Retire();
    AbandonInstallerCheck();
}

void CGeneralFileDownloader::EndDeletion()
{
    if (!m_pManager || !IsDeleted())  // A sink has completed the deletion, or cleared the flag.
        return;

    // Only an installation outlives the delete flag, and its time-out still returns the task to COMPLETED.
    if (m_bRemoved)
        KillAllTimers();
    else
        KillDownloadTimers();
    if (!m_timerIds.m_lInstallTimeoutCheckTimer)
        m_timer.Disconnect();
    if (!m_bRemoved)
        return;

    m_pManager = nullptr;
    CancelHelperDownload(kTearDownTimeoutMs, L"CGeneralFileDownloader::EndDeletion");
    StopOfflineTask();
    m_window.Destroy();
}

void CGeneralFileDownloader::SetStatus(GENERAL_FILE_DOWNLOAD_STATUS status)
{
    AssertMainThread();
    m_attempts.Retire();
    m_ulDownloadStatus = status;
}

void CGeneralFileDownloader::SetStatusAndTell(GENERAL_FILE_DOWNLOAD_STATUS status, GeneralFileEvent event)
{
    SetStatus(status);
    if (m_pManager)
        m_pManager->FireAndNotify(*this, event);
}

// While a request to a helper was being sent, its messages may have settled the task's state some other way.
void CGeneralFileDownloader::PauseIfActive(const Attempt& attempt)
{
    if (attempt.IsCurrent() && (m_ulDownloadStatus == GENERAL_FILE_DOWNLOAD_STATUS_DOWNLOADING ||
                                m_ulDownloadStatus == GENERAL_FILE_DOWNLOAD_STATUS_WAITING))
        SetPaused();
}

// A paused task does nothing by itself: it checks no installer, waits for no program and fails by no time-out. Start
// takes it up again from its stage.
void CGeneralFileDownloader::SetPaused()
{
    const CComPtr manager(m_pManager);
    AbandonInstallerCheck();
    KillDownloadTimers();
    SetStatusAndTell(GENERAL_FILE_DOWNLOAD_STATUS_PAUSED, kOnGeneralFileDownloadStop);
    if (manager && !manager->IsLocked())
        manager->StartAllWaitingTasks();
}

void CGeneralFileDownloader::OnInstallStart()
{
    LOG_INFO(L"[%s]%s", m_spFileInfo->ShowFileName);
    SetStatusAndTell(GENERAL_FILE_DOWNLOAD_STATUS_INSTALLING, kOnGeneralFileInstallStart);
}

void CGeneralFileDownloader::OnInstalling()
{
    LOG_INFO(L"[%s]%s", m_spFileInfo->ShowFileName);
    SetStatusAndTell(GENERAL_FILE_DOWNLOAD_STATUS_INSTALLING, kOnGeneralFileInstalling);
}

void CGeneralFileDownloader::OnInstallComplete()
{
    SetStatusAndTell(GENERAL_FILE_DOWNLOAD_STATUS_INSTALL_COMPLETE, kOnGeneralFileInstallComplete);
}

void CGeneralFileDownloader::OnDownloadComplete()
{
    LOG_INFO(L"[%s]%s", m_spFileInfo->ShowFileName);
    SetStatus(GENERAL_FILE_DOWNLOAD_STATUS_COMPLETED);
    if (m_pManager)
        m_pManager->OnDownloadComplete(*this);
}

void CGeneralFileDownloader::OnDownloadSpeed()
{
    LOG_INFO(L"[%s]speed=%u", Speed());
    if (m_pManager)
        m_pManager->FireAndNotify(*this, kOnGeneralFileDownloadSpeed, Speed());
}

void CGeneralFileDownloader::OnDownloadErr(const DownloadError& error)
{
    m_bstrErrorCodeStr = CComBSTR(error.CodeText());
    LOG_INFO(L"[%s]Enter filename=%s,bstrMsg=%s, errorcode=%s", m_spFileInfo->ShowFileName, error.message,
             m_bstrErrorCodeStr);
    m_bstrErrMsg = error.message;
    SetStatus(error.status);
    KillTimer(&TimerIds::m_lTickTimer);
    if (m_pManager)
        m_pManager->OnDownloadErr(*this);
}
