#pragma once

#include "com/ConnectionPoint.h"
#include "com/Dispatch.h"
#include "DownloadMgr.h"
#include "GeneralFile/GeneralFileDownloadingManager.h"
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
    HRESULT STDMETHODCALLTYPE StartDownload(BSTR keyId) override;
    HRESULT STDMETHODCALLTYPE StopDownload(BSTR keyId) override;
    HRESULT STDMETHODCALLTYPE DeleteDownload(BSTR keyId, long deleteLocalFile, long onlySetDeleteFlag) override;
    HRESULT STDMETHODCALLTYPE GetDownloadList(ULONG* count, IGeneralFileDownloader*** tasks) override;
    HRESULT STDMETHODCALLTYPE GetDownloadCount(ULONG* count) override;
    HRESULT STDMETHODCALLTYPE GetIsDownloading(long* downloading) override;
    HRESULT STDMETHODCALLTYPE GetDownloadingList(ULONG* count, IGeneralFileDownloader*** tasks) override;
    HRESULT STDMETHODCALLTYPE LockDownload() override;
    HRESULT STDMETHODCALLTYPE UnLockDownload() override;
    HRESULT STDMETHODCALLTYPE IsDownloadExist(BSTR keyId, long onlyForSearch, long* exists) override;
    HRESULT STDMETHODCALLTYPE GetDownloadStatus(BSTR keyId, GENERAL_FILE_DOWNLOAD_STATUS* status) override;
    HRESULT STDMETHODCALLTYPE SaveDownloadList() override;
    HRESULT STDMETHODCALLTYPE AddTask(tagFILE_DOWN_TASK* record, long* created) override;
    HRESULT STDMETHODCALLTYPE InstallDownloader(BSTR keyId) override;
    HRESULT STDMETHODCALLTYPE GetFileDownloadByKeyid(BSTR keyId, long onlyForSearch,
                                                     IGeneralFileDownloader** task) override;
    HRESULT STDMETHODCALLTYPE OpenDownloader(BSTR keyId, long* opened) override;
    HRESULT STDMETHODCALLTYPE IsInstallComplete(BSTR keyId, long* installed) override;
    HRESULT STDMETHODCALLTYPE GetNotDeletedDownloadList(ULONG* count, IGeneralFileDownloader*** tasks) override;
    HRESULT STDMETHODCALLTYPE RefreshTaskInfo(tagFILE_DOWN_TASK* record) override;
    HRESULT STDMETHODCALLTYPE DestroyAll() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE UnistGame(BSTR keyId) override;

    void OnModuleTerm(TermReason reason) override;

    // The rest is for the tasks.
    bool IsLocked() const { return m_bLocked; }
    bool HoldsSlot(const Task& task) const { return m_downloading.IsPresent(&task); }
    bool IsExportPathTaken(CStringView path) const;
    EmulatorGuards& Guards() { return m_guards; }

    void StartAllWaitingTasks();
    bool Admit(Task& task);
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
    void FireAndNotify(Task& task, GeneralFileEvent event, const auto&... arguments)
    {
        FireFor(task, event, arguments...);
        NotifyGameStatus(task);
    }

protected:
    CGeneralFileDownloadManager() : IConnectionPointContainerImpl(DIID__IGeneralFileDownloadManagerEvents) {}

    HRESULT FinalConstruct() override;

private:
    // Its life, and the host's events.
    void Init();
    void Uninit();
    void StartAutoDownloadTimer();
    void OnTimer(long timerId) override;
    void OnSettingEvent1(BSTR key) override { OnMaxDownloadNumberChange(key); }
    void OnMaxDownloadNumberChange(CStringView key);
    void OnNetConnectionChanged(VARIANT_BOOL offline) override;
    void FireTotalSpeed();

    // Adding, deleting and installing.
    bool AddDownloadTask(const tagFILE_DOWN_TASK& record);
    CComPtr<Task> CreateDownloader(const tagFILE_DOWN_TASK& record);
    CComPtr<Task> FindTaskToInstall(BSTR keyId, const wchar_t* function) const;
    void RefreshTaskInfoImpl(const tagFILE_DOWN_TASK& record);

    // Looking tasks up.
    bool FindDownloader(CStringView keyId, bool onlyForSearch) const;
    CComPtr<Task> FindTask(CStringView keyId, bool evenIfFlagged) const;
    std::vector<CComPtr<Task>> NotDeletedTasks() const;

    // The running set.
    void StartWaitingTask(const CComPtr<Task>& task);
    void ReclaimIdleSlots();

    // The list file.
    void LoadDownloadList();
    void ParseGeneralFileNode(const tinyxml2::XMLElement* list);
    std::unique_ptr<CListDocument> BuildListDocument() const;

    // Telling the web pages.
    static CStringW GetDownloaderKeyId(const Task& task) { return task.TaskKey(); }
    static void NotifyGameStatus(const Task& task);
    static void NotifyGameStatusByKeyId(const CStringW& keyId);
    static void NotifyGameStatusChanged(const CStringW& keyId, bool enable);

    CHostConnection m_host{*this, L"CDownloadManager"};
    std::shared_ptr<PxDownload::CHVDataTransportFactory> m_spDownloaderFactory;  // Made for the first task.
    CTaskList<Task> m_tasks;
    CGeneralFileDownloadingManager m_downloading;
    std::optional<CListFile> m_listFile;
    EmulatorGuards m_guards;
    ULONG m_lAutoDownloadTimer = 0;
    ULONG m_lGeneralTotalSpeedTimer = 0;
    bool m_bLocked = false;    // A pause starts no waiting task.
    bool m_bShutDown = false;  // The closing save is done: nothing is added, started or saved any more.
};
