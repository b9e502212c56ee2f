#pragma once

#include "com/Dispatch.h"
#include "DownloadMgr.h"
#include "GeneralFile/DownloadError.h"
#include "GeneralFile/Emulator/Engines.h"
#include "GeneralFile/Emulator/HelperMessage.h"
#include "GeneralFile/GeneralDownloadFileInfo.h"
#include "GeneralFile/GeneralFileDownloadManagerEvents.h"
#include "GeneralFile/GeneralFileProgressListener.h"
#include "GeneralFile/InstallerCheck.h"
#include "GeneralFile/MessageWindow.h"
#include "GeneralFile/TaskProgress.h"
#include "HostServices/MainThreadObject.h"
#include "Include/WebInterface/GameState.h"
#include "OfflineTask/DataTransportFactory.h"
#include "TaskList/HostTimer.h"

#include <memory>

class CGeneralFileDownloadManager;

// Properties that only read and write a member.
#define READ_PROPERTY(Name, Type, member)                                                                              \
    HRESULT STDMETHODCALLTYPE get_##Name(Type* value) override                                                         \
    {                                                                                                                  \
        return Get(member, value);                                                                                     \
    }
#define WRITE_PROPERTY(Name, Type, member)                                                                             \
    HRESULT STDMETHODCALLTYPE put_##Name(Type value) override                                                          \
    {                                                                                                                  \
        return Put(member, value);                                                                                     \
    }
#define PROPERTY(Name, Type, member) READ_PROPERTY(Name, Type, member) WRITE_PROPERTY(Name, Type, member)

// One general-file task: a PC game's installer, or a mobile game with whatever it needs of the emulator.
//
// Everything runs on the main thread. Whatever fires an event, sends a message or launches a program lets other code
// run, which may restart or delete this very task. So every caller holds a reference, and a step that goes on after
// such a call first asks whether it still should.
class CGeneralFileDownloader : public IDispatchImpl<IGeneralFileDownloader>,
                               public CPemloxTimerEvent,
                               public IGeneralFileDownloadCallback,
                               public CMainThreadObject
{
public:
    COM_MAP(IGeneralFileDownloader);

    READ_PROPERTY(KeyId, BSTR, m_spFileInfo->KeyId)
    PROPERTY(FileUrl, BSTR, m_spFileInfo->FileUrl)
    PROPERTY(SuffixName, BSTR, m_spFileInfo->SuffixName)
    READ_PROPERTY(ExportFilePath, BSTR, m_spFileInfo->ExportFilePath)
    PROPERTY(ShowFileName, BSTR, m_spFileInfo->ShowFileName)
    PROPERTY(imageUrl, BSTR, m_spFileInfo->ImageUrl)
    PROPERTY(FileMd5, BSTR, m_spFileInfo->FileMd5)
    PROPERTY(ExistRegRootKey, BSTR, m_spFileInfo->ExistRegRootKey)
    PROPERTY(ExistRegSubKey, BSTR, m_spFileInfo->ExistRegSubKey)
    PROPERTY(ExistRegKeyName, BSTR, m_spFileInfo->ExistRegKeyName)
    PROPERTY(OpenRegRootKey, BSTR, m_spFileInfo->OpenRegRootKey)
    PROPERTY(OpenRegSubKey, BSTR, m_spFileInfo->OpenRegSubKey)
    PROPERTY(OpenRegKeyName, BSTR, m_spFileInfo->OpenRegKeyName)
    PROPERTY(OpenAppendPath, BSTR, m_spFileInfo->OpenAppendPath)
    PROPERTY(GamePackageName, BSTR, m_spFileInfo->GamePackageName)
    PROPERTY(FileDownloadType, ULONG, m_spFileInfo->FileDownloadType)
    PROPERTY(FileDownloadSrc, ULONG, m_spFileInfo->FileDownloadSrc)
    PROPERTY(Ext1, BSTR, m_spFileInfo->Ext1)
    PROPERTY(Ext2, BSTR, m_spFileInfo->Ext2)
    PROPERTY(Ext3, BSTR, m_spFileInfo->Ext3)
    PROPERTY(DownloadStatus, GENERAL_FILE_DOWNLOAD_STATUS, m_ulDownloadStatus)
    PROPERTY(DownloadErrMsg, BSTR, m_bstrErrMsg)
    PROPERTY(DownloadErrorCodeStr, BSTR, m_bstrErrorCodeStr)
    PROPERTY(AddTimestamp, ULONG, m_ulAddTimestamp)
    PROPERTY(DeleteFlag, long, m_bDeleteFlag)
    PROPERTY(StageId, ULONG, m_ulStageId)
    PROPERTY(PageBtnEnable, long, m_bPageBtnEnable)
    WRITE_PROPERTY(DownloadedSize, uint64_t, m_progress.m_ullDownloadSize)
    READ_PROPERTY(DeltaDownloadSize, uint64_t, m_progress.m_ullDetalDs)
    READ_PROPERTY(DeltaTotalSize, uint64_t, m_progress.m_ullDetalTs)
    READ_PROPERTY(StartProgress, ULONG, m_progress.m_ulStartProgress)
    READ_PROPERTY(EndProgress, ULONG, m_progress.m_ulEndProgress)

    HRESULT STDMETHODCALLTYPE put_KeyId(BSTR value) override;
    HRESULT STDMETHODCALLTYPE get_FileSize(uint64_t* value) override;
    HRESULT STDMETHODCALLTYPE get_DownloadedSize(uint64_t* value) override;
    HRESULT STDMETHODCALLTYPE get_DownloadStatusStr(BSTR* value) override;
    HRESULT STDMETHODCALLTYPE IsInstallComplete(long* installed) override;
    HRESULT STDMETHODCALLTYPE IsInstallProcRunning(long* running) override;
    HRESULT STDMETHODCALLTYPE IsDownloadFileValid(long* valid) override;
    HRESULT STDMETHODCALLTYPE IsPhoneGameEmulatorInstallComplete(long* installed) override;

    // The rest is for the manager.
    const CStringW& TaskKey() const { return m_spFileInfo->KeyId; }
    const CGeneralDownloadFileInfo& FileInfo() const { return *m_spFileInfo; }
    GENERAL_FILE_DOWNLOAD_STATUS Status() const { return m_ulDownloadStatus; }
    const CComBSTR& ErrorCode() const { return m_bstrErrorCodeStr; }
    ULONG Speed() const { return m_progress.m_ulSpeed; }
    bool IsPcGame() const { return m_spFileInfo->FileDownloadType == webinterface::kPcGame; }
    bool IsMobileGame() const { return m_spFileInfo->FileDownloadType == webinterface::kMobileGame; }
    bool IsConnected() const { return m_pManager != nullptr; }
    bool IsDeleted() const { return m_bRemoved || m_bDeleteFlag; }
    bool IsWaiting() const { return !IsDeleted() && m_ulDownloadStatus == GENERAL_FILE_DOWNLOAD_STATUS_WAITING; }

    void Init(std::shared_ptr<PxDownload::CHVDataTransportFactory> factory, CGeneralFileDownloadManager& manager);
    void Refresh(const tagFILE_DOWN_TASK& record) { m_spFileInfo->Refresh(record); }
    void SaveToXml(tinyxml2::XMLElement& element);
    void LoadFromXml(const tinyxml2::XMLElement& element);

    void Start();
    void Pause();
    void Stop();
    void Wait();
    void OnNetConnectionChange(bool online);

    void Install();
    void Unist();
    bool OpenInstalledFile();
    bool StartGameInLonvar();

    // A deletion begins before the task is stopped and ends after its last event. In between nothing that was under
    // way can revive it. A task that is not only flagged is left with no timer, window, transfer or manager.
    void BeginDeletion(bool onlySetFlag);
    void EndDeletion();

    void RemoveOldCache();
    void DeleteLocalFile();

protected:
    explicit CGeneralFileDownloader(const tagFILE_DOWN_TASK& record)
        : m_spFileInfo(std::make_shared<CGeneralDownloadFileInfo>(record))
    {
    }

private:
    using Step = void (CGeneralFileDownloader::*)();
    enum class ActedOn;
    struct Timer;
    struct MessageRoute;

    static constexpr UINT kRequestTimeoutMs = 100;

    static HRESULT Get(CStringView text, BSTR* out) { return CopyToBstr(text, out); }
    template <class Value>
    static HRESULT Get(Value value, Value* out)
    {
        return CopyToResult(value, out);
    }
    static HRESULT Put(auto& member, auto value)
    {
        member = value;
        return S_OK;
    }

    // The states. SetStatus tells nobody; SetStatusAndTell then has the manager fire the event and notify the pages.
    void SetStatus(GENERAL_FILE_DOWNLOAD_STATUS status);
    void SetStatusAndTell(GENERAL_FILE_DOWNLOAD_STATUS status, GeneralFileEvent event);
    void StartTransfer();
    bool TakeSlotOrWait();
    void PauseIfActive(const Attempt& attempt);
    void SetPaused();
    void OnInstallStart();
    void OnInstalling();
    void OnInstallComplete();
    void OnDownloadComplete();
    void OnDownloadSpeed();
    void OnDownloadErr(const DownloadError& error);

    // The properties.
    HRESULT GetSize(uint64_t base, uint64_t delta, uint64_t* out) const;
    bool IsMobileGameDownloaded();

    // The peer-to-peer proxy.
    bool CreateDownloadTask();
    bool PrepareExportPath();
    void StopOfflineTask();
    void AbandonTransfer();
    bool EndTransfer();
    void OnDownloadProgress(int64_t bytesPerSecond, int64_t downloaded, int64_t total) override;
    void OnDownloadFinished() override;
    void OnDownloadError(int module, int code) override;

    // Running what was downloaded.
    void InstallPcGame();
    void LaunchPcInstaller();
    void CheckInstallerThen(Step launch);
    void OnInstallerUncheckable(Step launch, const wchar_t* reason);
    void OnInstallerChecked(const std::optional<CStringW>& md5, Step launch);
    void AbandonInstallerCheck();

    // The way to a mobile game's package.
    bool StartMobileGame();
    bool StartTheTick();
    bool IsErxRootfsInstalled();
    bool IsNeedUpgradeEmulator();
    void OnDownloadPhoneGameDownloaderComplete();
    bool IsEmulatorInstallerDue();
    bool IsEmulatorInstallerRunning() const;
    void LaunchEmulatorInstaller();
    void OnInstallEmulatorComplete();
    void UpdateErxXml();
    bool CheckAndInstallOtherEngine();
    bool IsEngineInstallerRunning(const Engine& engine) const;
    bool MayLaunchHelper();
    void LaunchHelper(const wchar_t* program, const CStringW& parameters, TimerName uacCheck, const wchar_t* function);
    void FailDownload(const DownloadError& error);

    // What the host may ask of the package.
    void CreateEmulatorProcess();
    void CreateUnistProcess();
    bool LaunchLonvar(const CStringW& parameters);
    bool IsInstallApkComplete();

    // The helper processes.
    void CreateMessageWindow();
    void SendRequest(const HelperStream& stream, uint32_t request, UINT timeoutMs = kRequestTimeoutMs);
    void CancelHelperDownload(UINT timeoutMs, const wchar_t* function);
    void OnCopyData(HWND sender, const COPYDATASTRUCT* data);
    void OnHelperHeard(TimerName uacCheck);
    void OnOemEmulatorInstallerStart(const HelperCopyData& message);
    void OnOemEmulatorNeedDownloadNum(const HelperCopyData& message);
    void OnOemDownloadComponentSize(const HelperCopyData& message);
    void OnOemEmulatorDownloading(const HelperCopyData& message);
    void OnOemEmulatorDownloadEnd(const HelperCopyData& message);
    void OnOemEmulatorInstallEnd(const HelperCopyData& message);
    void OnOemUpdateInstallEmulatorCancel(const HelperCopyData& message);
    void OnOemUpdateErxXmlComplete(const HelperCopyData& message);
    void OnOemApkDownloadStart(const HelperCopyData& message);
    void OnOemDownloadApkSize(const HelperCopyData& message);
    void OnOemApkDownloading(const HelperCopyData& message);
    void OnOemApkDownloadEnd(const HelperCopyData& message);
    void OnOemApkInstallStart(const HelperCopyData& message);
    void OnOemApkInstalling(const HelperCopyData& message);
    void OnOemApkInstallEnd(const HelperCopyData& message);
    void OnUninstallComplete(const HelperCopyData& message);
    void OnPackageNameRequest(const HelperCopyData& message);

    // A mobile game's timers.
    void AdviseTimerEvent() { m_timer.Connect(); }
    bool StartTimer(TimerName name);  // False when the host gives no timer.
    void KillTimer(TimerName name) { m_timer.Kill(m_timerIds.*name); }
    void KillAllTimers();
    void KillDownloadTimers();
    void OnTimer(long timerId) override;
    void OnTick();
    void OnUnistEmulatorWhenApkDL();
    void OnInstallTimeout();

    static const Timer kTimers[];
    static const MessageRoute kMessageRoutes[];

    CGeneralFileDownloadManager* m_pManager = nullptr;  // Null once the task has left the list or the manager ended.
    const std::shared_ptr<CGeneralDownloadFileInfo> m_spFileInfo;
    GENERAL_FILE_DOWNLOAD_STATUS m_ulDownloadStatus = GENERAL_FILE_DOWNLOAD_STATUS_PAUSED;
    CComBSTR m_bstrErrorCodeStr = kNoErrorCode;
    CComBSTR m_bstrErrMsg = L"No Error!";
    TaskProgress m_progress;
    ULONG m_ulAddTimestamp = 0;
    long m_bPageBtnEnable = TRUE;
    long m_bDeleteFlag = FALSE;
    bool m_bRemoved = false;

    CAttempts m_attempts;   // Retired by each step to another state, and by a deletion.
    CAttempts m_transfers;  // Retired when the transfer has ended or is replaced, but not by a pause.
    CAttempts m_checks;     // Retired by a restart, a pause, a return to waiting and a deletion.

    std::shared_ptr<PxDownload::CHVDataTransportFactory> m_spDownloaderFactory;
    hvdlproxy::OfflineDownloadManager* m_spOfflineDownloadManager = nullptr;
    std::shared_ptr<GeneralFileProgressListener> m_spProgressListener;
    int m_lOfflineTaskId = 0;
    std::shared_ptr<CInstallerCheck> m_spInstallerCheck;  // From the start of a check to the end of its launch.

    EmulatorSettings m_settings;
    EmulatorNeeds m_needs;
    ULONG m_ulStageId = kNoStage;
    bool m_bInstallerAwaitsTurn = false;  // The emulator's installer arrived while the task could not run.
    bool m_bIsNeedTackleDownloadMsg = false;
    bool m_bErxXmlUpdated = false;
    Helpers::GUI::MessageWindow m_window;
    HWND m_hControlMsgWnd = nullptr;  // Of whichever helper spoke last.
    HelperCopyData m_CopyDataOut;     // Outlives a send that timed out.
    CHostTimer m_timer{*this, L"CGeneralFileDownloader"};
    TimerIds m_timerIds;
};

#undef PROPERTY
#undef WRITE_PROPERTY
#undef READ_PROPERTY
