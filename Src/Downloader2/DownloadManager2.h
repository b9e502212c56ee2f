#pragma once

#include "com/Dispatch.h"
#include "Downloader2/DownloadingManager2.h"
#include "Downloader2/DownloadManagerEvents2.h"
#include "Downloader2/VBarTasks.h"
#include "Downloader2/VideoDownloader2.h"
#include "DownloadMgr.h"
#include "HostServices/MainThreadObject.h"
#include "Include/VBarInfoDownloader.h"
#include "TaskList/HostConnection.h"
#include "TaskList/ListFile.h"
#include "TaskList/TaskList.h"
#include "Wendrel/AppLogin.h"
#include "ZelPlayer/PxvCache.h"

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The process's one manager of video downloads. It keeps the list of tasks and its file, runs a bounded number of the
// tasks at once, and tells the host of every change. It belongs to the main thread.
//
// Its tasks and the host's event sources hold it, so it lives until the module ends. In the host's tips module it
// connects to nothing and has no file.
class CDownloadManager2 : public CProxy_IDownloadManagerEvents2,
                          public IDispatchImpl<IDownloadManager2>,
                          public CSetupShellEvent,
                          public CPemloxCommandEvent,
                          public CPemloxTimerEvent,
                          public CPemloxAppLoginEvent,
                          public PxPlayer::IPxvCache,
                          public IVBarInfoDownloaderCallback,
                          public CMainThreadObject
{
public:
    COM_MAP(IDownloadManager2, IConnectionPointContainer, PxPlayer::IPxvCache);

    HRESULT STDMETHODCALLTYPE LockDownload() override;
    HRESULT STDMETHODCALLTYPE UnLockDownload() override;
    HRESULT STDMETHODCALLTYPE StartDownload(BSTR vid, BSTR formatName) override;
    HRESULT STDMETHODCALLTYPE StopDownload(BSTR vid, BSTR formatName) override;
    HRESULT STDMETHODCALLTYPE EnumDownloadListItem(ULONG index, IVideoDownloader2** task) override;
    HRESULT STDMETHODCALLTYPE DeleteDownload(BSTR vid, BSTR formatName, long deleteLocalFile) override;
    HRESULT STDMETHODCALLTYPE AsynSaveDownloadList() override;
    HRESULT STDMETHODCALLTYPE DeleteDownloadByVid(BSTR vid, long deleteLocalFile) override;
    HRESULT STDMETHODCALLTYPE AddTasks(tagDOWN_TASK* records, ULONG count, ULONG* addedCount) override;
    HRESULT STDMETHODCALLTYPE GetDownloadStatusByVid(BSTR vid, DOWNLOAD_STATUS* status) override;
    HRESULT STDMETHODCALLTYPE StopAll() override;
    HRESULT STDMETHODCALLTYPE AddVBar(BSTR vbarId, BSTR vidList, BSTR formatName) override;
    HRESULT STDMETHODCALLTYPE GetDownloadCount(ULONG* count) override;
    HRESULT STDMETHODCALLTYPE GetIsDownloading(long* downloading) override;
    HRESULT STDMETHODCALLTYPE GetDownloadingList(ULONG* count, IVideoDownloader2*** tasks) override;
    HRESULT STDMETHODCALLTYPE StartVipFormatTask() override;
    HRESULT STDMETHODCALLTYPE StartAlreadyPaidTask() override;
    HRESULT STDMETHODCALLTYPE StopVipFormatTask() override;
    HRESULT STDMETHODCALLTYPE StopNeedPayTask() override;
    HRESULT STDMETHODCALLTYPE IsDownloadingVipFormatTask(long* downloading) override;
    HRESULT STDMETHODCALLTYPE IsDownloadingNeedPayTask(long* downloading) override;
    HRESULT STDMETHODCALLTYPE OpenVipSpeed() override;
    HRESULT STDMETHODCALLTYPE CloseVipSpeed() override;
    HRESULT STDMETHODCALLTYPE SaveDownloadList() override;
    HRESULT STDMETHODCALLTYPE GetVideoDownloader2(BSTR vid, BSTR formatName, IVideoDownloader2** task) override;

    HRESULT STDMETHODCALLTYPE GetLocalFile(BSTR vid, BSTR formatName, long reserved, BSTR* file) override;
    HRESULT STDMETHODCALLTYPE GetDownloadPlayInfo(BSTR vid, BSTR formatName, BSTR* playInfo) override;
    HRESULT STDMETHODCALLTYPE GetBestLocalFile(BSTR vid, BSTR* file, BSTR* formatName) override;

    void OnModuleTerm(TermReason reason) override;

    // For its tasks. While it is locked, a task that stops does not make way for a waiting one.
    bool IsLocked() const { return m_bLocked; }
    bool HoldsSlot(const CVideoDownloader2& task) const { return m_downloading.IsPresent(&task); }
    bool IsVipSpeedOpen() const { return m_bVipSpeedOpen; }
    void AddVipSize(ULONG bytes) { m_ulVipSize += bytes; }
    void StartAllWaitingTasks();
    void OnVideoDownloadComplete(CVideoDownloader2& task);
    void OnVideoDownloadError(CVideoDownloader2& task);

protected:
    HRESULT FinalConstruct() override;

private:
    using Task = CComPtr<CVideoDownloader2>;
    using TaskTest = std::function<bool(const CVideoDownloader2&)>;

    enum Timer
    {
        TotalSpeedTimer,
        AutoStartTimer,
        CacheValidationTimer,
        AutoSaveTimer,
        kTimerCount,
    };

    // Its life.
    void Init();
    static void InitDownloadFolder();
    void StartTimers();
    void StartTimer(Timer timer, UINT periodMs) { m_host.Timer().Start(m_timerIds[timer], periodMs); }
    void KillTimer(Timer timer) { m_host.Timer().Kill(m_timerIds[timer]); }
    void Destroy();

    // The list.
    Task FindTask(CStringView vid, CStringView formatName) const;
    HRESULT GetVideoDownloaderImpl(BSTR vid, BSTR formatName, Task* task) const;
    void ForEachTask(const std::function<void(CVideoDownloader2&)>& visit);
    Task CreateVideoDownloader(const tagDOWN_TASK& record);
    bool AddDownloadTask(const tagDOWN_TASK& record);
    bool RefuseIfListed(const tagDOWN_TASK& record) const;
    void RequestVidExtInfo(const Task& task);
    HRESULT InternalDeleteDownload(CStringView vid, std::optional<CStringView> formatName, long deleteLocalFile);
    void DeleteTask(CVideoDownloader2& task, bool deleteLocalFiles);

    // Whole V-bars, one at a time.
    bool IsVBarDownloaderIdle() const;
    void RequestVBarInfo(const VBarRequest& request);
    void StartWaitingVBarAddTask();
    void OnVBarInfoDownloadComplete(bool ok, std::shared_ptr<Union::UnionInfoNode> node) override;
    void AddVBarTasks(const Union::UnionInfoNode& vbar, const VBarRequest& request);

    // Its file.
    void LoadDownloadList();
    void ParseVideoNode(const tinyxml2::XMLElement& list);
    std::unique_ptr<CListDocument> BuildListDocument() const;
    HRESULT InternalSaveDownloadList(bool async);
    void PostSave(std::unique_ptr<CListDocument> document);

    // Which tasks run.
    static ULONG ReadMaxDownloadNumber();
    void Requeue(CVideoDownloader2& task);
    void StartWaitingTask(const Task& task);
    void StartAll();
    void SaveWhenScheduled();
    void RequeueVipOnlyTasks(const TaskTest& matches);
    void StopTasks(const TaskTest& matches, void (CVideoDownloader2::*stopWithoutSlot)());

    // The host's events.
    void OnSettingEvent1(BSTR key) override { OnMaxDownloadNumberChange(key); }
    void OnMaxDownloadNumberChange(CStringView key);
    void OnNetConnectionChanged(VARIANT_BOOL offline) override;
    void OnLoginStateChange(ULONG state, void* details) override;
    void OnVipStateChange(ULONG state) override;
    void OnTimer(long timerId) override;
    void OnTotalSpeedTimer();
    void OnAutoStartTimer();
    void OnCacheValidationTimer();
    void OnAutoSaveTimer();

    bool m_bShutDown = false;  // The closing save is done: nothing is added, started or saved any more.
    bool m_bLocked = false;
    bool m_bVipSpeedOpen = false;
    bool m_bSaveDue = false;
    CTaskList<CVideoDownloader2> m_tasks;
    CDownloadingManager2 m_downloading;
    std::optional<CListFile> m_listFile;
    CHostConnection m_host{*this, L"CDownloadManager2"};
    std::shared_ptr<PxDownload::CHVDataTransportFactory> m_spDownloaderFactory;  // Made for the first task.
    std::array<ULONG, kTimerCount> m_timerIds{};
    CSinkConnection<CPemloxAppLoginEvent, IPemloxAppLogin> m_login{*this, L"CDownloadManager2",
                                                                   L"CPemloxAppLoginEvent"};
    ULONG m_ulVipSize = 0;  // The VIP speeds of every tick since VIP speed was opened.
    std::optional<CVBarInfoDownloader> m_vbarDownloader{std::in_place, *this};  // Until the shut-down.
    VBarRequest m_currentVBar;
    std::vector<VBarRequest> m_vecWaitingVBars;
    bool m_bInVBarAnswer = false;
    std::atomic<bool> m_bAutoSaveBusy = false;  // The work thread clears it.
};
