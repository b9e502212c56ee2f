#pragma once

#include "com/ConnectionPoint.h"
#include "com/Dispatch.h"
#include "DownloadMgr.h"
#include "GeneralFile/DownloadingManager.h"
#include "TaskList/HostConnection.h"
#include "TaskList/ListFile.h"
#include "TaskList/TaskList.h"

#include <memory>
#include <optional>

// The process's one list of game downloads. It runs a bounded number of them at a time, keeps them in a file and tells
// of every change twice: to its COM sinks, and to the host's web pages.
//
// Main thread only. Sinks and pages may call any method from inside an event.
class CGeneralFileDownloadManager : public IConnectionPointContainerImpl,
                                    public IDispatchImpl<IGeneralFileDownloadManager>,
                                    public CPemloxTimerEvent,
                                    public CSetupShellEvent,
                                    public CPemloxCommandEvent,
                                    public CMainThreadObject
{
public:
    using Task = CGeneralFileDownloader;

    COM_MAP(IGeneralFileDownloadManager, IConnectionPointContainer);

    HRESULT STDMETHODCALLTYPE StartAll() override;
    HRESULT STDMETHODCALLTYPE StopAll() override;
    HRESULT STDMETHODCALLTYPE StartDownload(BSTR bstrKeyId) override;
    HRESULT STDMETHODCALLTYPE StopDownload(BSTR bstrKeyId) override;
    HRESULT STDMETHODCALLTYPE DeleteDownload(BSTR bstrKeyId, long bDeleteLocalFile, long bOnlySetDeleteFlag) override;
    HRESULT STDMETHODCALLTYPE GetDownloadList(ULONG* puTaskCount, IGeneralFileDownloader*** pppTaskList) override;
    HRESULT STDMETHODCALLTYPE GetDownloadCount(ULONG* pCount) override;
    HRESULT STDMETHODCALLTYPE GetIsDownloading(long* pb) override;
    HRESULT STDMETHODCALLTYPE GetDownloadingList(ULONG* puCount, IGeneralFileDownloader*** pppList) override;
    HRESULT STDMETHODCALLTYPE LockDownload() override;
    HRESULT STDMETHODCALLTYPE UnLockDownload() override;
    HRESULT STDMETHODCALLTYPE IsDownloadExist(BSTR bstrKeyId, long bOnlyForSearch, long* pb) override;
    HRESULT STDMETHODCALLTYPE GetDownloadStatus(BSTR bstrKeyId, GENERAL_FILE_DOWNLOAD_STATUS* pb) override;
    HRESULT STDMETHODCALLTYPE SaveDownloadList() override;
    HRESULT STDMETHODCALLTYPE AddTask(tagFILE_DOWN_TASK* pTaskList, long* pb) override;
    HRESULT STDMETHODCALLTYPE InstallDownloader(BSTR bstrKeyId) override;
    HRESULT STDMETHODCALLTYPE GetFileDownloadByKeyid(BSTR bstrKeyId, long bOnlyForSearch,
                                                     IGeneralFileDownloader** ppGeneralFileDownloader) override;
    HRESULT STDMETHODCALLTYPE OpenDownloader(BSTR bstrKeyId, long* pb) override;
    HRESULT STDMETHODCALLTYPE IsInstallComplete(BSTR bstrKeyId, long* pb) override;
    HRESULT STDMETHODCALLTYPE GetNotDeletedDownloadList(ULONG* puTaskCount,
                                                        IGeneralFileDownloader*** pppTaskList) override;
    HRESULT STDMETHODCALLTYPE RefreshTaskInfo(tagFILE_DOWN_TASK* pTaskList) override;
    HRESULT STDMETHODCALLTYPE DestroyAll() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE UnistGame(BSTR bstrKeyId) override;

    void OnModuleTerm(TermReason reason) override;

    // The rest is for the tasks.
    bool IsLocked() const { return m_bLocked; }
    bool IsRunning(const Task& task) const { return m_running.IsPresent(&task); }
    EmulatorGuards& Guards() { return m_guards; }

    void StartAllWaitingTasks();
    void ReleaseSlot(Task& task);
    void OnDownloadComplete(Task& task);
    void OnDownloadErr(Task& task);
    void OnTaskKeyChanged() { m_tasks.Reindex(); }

    // Nothing more is heard of a task once its deletion has ended.
    void FireFor(Task& task, GeneralFileEvent event, const auto&... arguments)
    {
        if (task.IsConnected())
            Fire(event, static_cast<IDispatch*>(&task), arguments...);
    }

    // The event, then the notification to the pages.
    void Announce(Task& task, GeneralFileEvent event, const auto&... arguments)
    {
        FireFor(task, event, arguments...);
        NotifyGameStatus(task);
    }

protected:
    CGeneralFileDownloadManager() : IConnectionPointContainerImpl(DIID__IGeneralFileDownloadManagerEvents) {}

    HRESULT FinalConstruct() override;

private:
    // DownloadManager.cpp: start, shut-down and the host's events.
    void Init();
    void Uninit();
    void StartAutoDownloadTimer();
    void OnTimer(long timerId) override;
    void OnSettingEvent1(BSTR key) override { OnMaxDownloadNumberChange(key); }
    void OnMaxDownloadNumberChange(CStringView key);
    void OnNetConnectionChanged(VARIANT_BOOL offline) override;
    void FireTotalSpeed();

    // DownloadManagerTasks.cpp: adding, deleting and installing.
    bool AddDownloadTask(const tagFILE_DOWN_TASK& record);
    CComPtr<Task> CreateDownloader(const tagFILE_DOWN_TASK& record);
    CComPtr<Task> FindTaskToInstall(BSTR keyId, const wchar_t* function) const;
    void RefreshTaskInfoImpl(const tagFILE_DOWN_TASK& record);

    // DownloadManagerQueries.cpp
    bool FindDownloader(CStringView keyId, bool onlyForSearch) const;
    CComPtr<Task> FindTask(CStringView keyId, bool evenIfFlagged) const;
    std::vector<CComPtr<Task>> NotDeletedTasks() const;

    // DownloadManagerSchedule.cpp
    void StartWaitingTask(const CComPtr<Task>& task);
    void ReclaimIdleSlots();

    // DownloadManagerList.cpp
    void LoadDownloadList();
    void ParseGeneralFileNode(const tinyxml2::XMLElement* list);
    std::unique_ptr<CListDocument> BuildListDocument() const;

    // DownloadManagerNotify.cpp
    static void NotifyGameStatus(const Task& task);
    static void NotifyGameStatusByKeyId(const CStringW& keyId);
    static void NotifyGameStatusChanged(const CStringW& keyId, bool enable);

    CHostConnection m_host{*this, L"CDownloadManager"};
    std::shared_ptr<PxDownload::CHVDataTransportFactory> m_spDownloaderFactory;  // Made for the first task.
    CTaskList<Task> m_tasks;
    CGeneralFileDownloadingManager m_running;
    std::optional<CListFile> m_listFile;
    EmulatorGuards m_guards;
    ULONG m_lAutoDownloadTimer = 0;
    ULONG m_lGeneralTotalSpeedTimer = 0;
    bool m_bLocked = false;    // A pause starts no waiting task.
    bool m_bShutDown = false;  // The closing save is done: nothing is added, started or saved any more.
};
