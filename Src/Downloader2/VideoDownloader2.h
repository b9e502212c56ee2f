#pragma once

#include "Brenmar/ResolutionAuthentication.h"
#include "Brenmar/VodVinfo.h"
#include "com/Dispatch.h"
#include "com/Handle.h"
#include "Downloader2/BaseVideoInfo.h"
#include "Downloader2/LocalFiles.h"
#include "DownloadMgr.h"
#include "HostServices/Attempt.h"
#include "HostServices/MainThreadObject.h"
#include "OfflineTask/OfflineTaskBuilder.h"
#include "TaskList/HostTimer.h"

#include <boost/variant2/variant.hpp>

#include <functional>
#include <memory>
#include <random>

class CDownloadManager2;
class CVideoDownloader2;
class ProgressListener2;

namespace UtilKo::Network
{
struct UrlReply;
}

// The private interface through which an IVideoDownloader2 leads back to its object.
__CRT_UUID_DECL(CVideoDownloader2, 0x4F881486, 0x32BC, 0x4647, 0x94, 0xFC, 0xBF, 0x53, 0x0A, 0xBE, 0x09, 0x93)

// One video task and its road: authentication, playback information, the transfer in the proxy, and a tick that follows
// the transfer to its end. It belongs to the main thread, except where a method says otherwise.
//
// Whatever changes its status fires events, and a sink may restart or delete the task from there. So the caller of such
// a method holds a reference, and code that goes on after an event first asks an Attempt whether it still should.
//
// One that was made through the class object has neither record nor manager, and only answers IVideoDownloader2.
class CVideoDownloader2 : public IDispatchImpl<IVideoDownloader2>,
                          public CPemloxTimerEvent,
                          public business::IDownloadResolutionAuthenticationCallback,
                          public CMainThreadObject
{
public:
    COM_MAP(IVideoDownloader2, CVideoDownloader2);

    struct CacheSnapshot;
    struct ConditionVariableContext;

    HRESULT STDMETHODCALLTYPE get_Vid(BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_Name(BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_VBarID(BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_VBarName(BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_LocalFile(BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_FileSize(uint64_t* value) override;
    HRESULT STDMETHODCALLTYPE get_DownloadSize(uint64_t* value) override;
    HRESULT STDMETHODCALLTYPE get_DownloadStatus(DOWNLOAD_STATUS* value) override;
    HRESULT STDMETHODCALLTYPE get_PicUrl(BSTR* value) override;
    HRESULT STDMETHODCALLTYPE IsVipFormatTask(long* value) override;
    HRESULT STDMETHODCALLTYPE IsUserPaidTask(long* value) override;
    HRESULT STDMETHODCALLTYPE GetErrorInfo(VIDEO_DOWNLOAD_ERROR* code, BSTR* message) override;
    HRESULT STDMETHODCALLTYPE GetIndexInVBar(ULONG* value) override;
    HRESULT STDMETHODCALLTYPE get_FormatName(BSTR* value) override;
    HRESULT STDMETHODCALLTYPE GetPlaySSO(BSTR* command) override;
    HRESULT STDMETHODCALLTYPE get_secondtitle(BSTR* value) override;
    HRESULT STDMETHODCALLTYPE put_secondtitle(BSTR value) override;
    HRESULT STDMETHODCALLTYPE get_AddTimestamp(ULONG* value) override;
    HRESULT STDMETHODCALLTYPE put_AddTimestamp(ULONG value) override;
    HRESULT STDMETHODCALLTYPE get_ShortCutFile(BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_duration(ULONG* value) override;
    HRESULT STDMETHODCALLTYPE put_duration(ULONG value) override;

    // False when the proxy is missing. The task is usable all the same, and fails when it is started.
    bool Init(const tagDOWN_TASK& task, CDownloadManager2& manager,
              std::shared_ptr<PxDownload::CHVDataTransportFactory> factory);

    // A blank one for a task that has none.
    const CBaseVideoInfo& Record() const;
    const CStringW& TaskKey() const { return Record().m_strVid; }
    DOWNLOAD_STATUS Status() const { return m_status; }
    VIDEO_DOWNLOAD_ERROR ErrorCode() const { return m_errorCode; }
    ULONG Speed() const { return m_ulSpeed; }
    bool IsDeleted() const { return !m_spManager; }
    bool IsWaiting() const { return m_status == DOWNLOAD_STATUS_WAITING && !IsDeleted(); }
    bool IsNeedPayTask() const { return Record().m_bNeedPay; }

    // Whether Stop and Pause would change its status.
    bool IsActive() const;

    void Start();
    void Stop() { Halt(L"CVideoDownloader2::Stop"); }
    void Pause() { Halt(L"CVideoDownloader2::Pause"); }
    void Wait();
    void OnNetConnectionChange(bool offline);

    // Asks for the error text again: for a failed task after a VIP change, for any unfinished one after a logout.
    void get_DownloadErrMsg(bool vipChanged);

    void SetExtendedInfo(const VidExtInfo& info) { m_spBaseVideoInfo->SetExtendedInfo(info); }

    // Nothing that was asked for until now will be acted on.
    void DropAnswers();

    // The task has left the list, though the host may still hold it: its answers are dropped, and what its record asked
    // of the server is no longer wanted.
    void LeaveList();

    // Ends the task's life in its manager. It lets go of the host and the manager, and fires nothing from now on.
    void CleanUp(bool deleteLocalFiles);

    void SaveToElement(tinyxml2::XMLElement& element) const;
    void LoadFromElement(const tinyxml2::XMLElement& element);

    CacheSnapshot TakeCacheSnapshot();

    // Runs on the validation run's thread, which holds the context's mutex and is woken when the verification has
    // ended.
    void VerifyCache(const CacheSnapshot& snapshot, const std::shared_ptr<ConditionVariableContext>& context);

protected:
    CVideoDownloader2();
    ~CVideoDownloader2() override;

private:
    using VinfoResult =
        boost::variant2::variant<boost::variant2::monostate, ZelProto::VodVideoInfo, ZelProto::ErrorInfo>;
    using AuthenticationRequest = UniqueResource<business::IDownloadResolutionAuthenticationRequest*,
                                                 business::DestroyDownloadResolutionAuthenticationRequest>;
    class OnVinfoListener;

    enum class TransferEnd
    {
        Finished = 1,
        Failed = 2,
    };

    const CStringW& Name() const { return Record().m_strFullName; }
    CStringW LocalPath(LocalFileKind kind) const;

    // Stopping and deleting.
    void Halt(const wchar_t* function);
    void KillTimer() { m_timer.Kill(m_ulTimerId); }
    void AnnounceStop();
    void DeleteLocalFiles();

    // Starting.
    bool CheckDownloadDir();
    void RequestAuthentication();
    void OnDownloadResolutionAuthenticationCompleted(int code, int state) override;
    void HandleAuthentication(int code, int state);
    void AfterPreAuth();
    static std::shared_ptr<business::VodVinfoRequest> CreateVinfoRequest(const CBaseVideoInfo& record);
    static bool RequestVinfo(const CBaseVideoInfo& record, std::function<void(const VinfoResult&)> handle);
    void HandleVinfoResult(const VinfoResult& result, const Attempt& attempt);
    void PostIfCurrent(const Attempt& attempt, std::function<void()> action);
    void StartWithVinfo(const ZelProto::VodVideoInfo& info);
    bool HasDiskSpace() const;
    bool HasRoomForLocalFiles() const;
    void AnnounceStart();

    // The transfer.
    PxDownload::CreateResult CreateDownloadTask(const ZelProto::VodVideoInfo& info);
    void StopOfflineTask();
    void RemoveOldCache(const CStringW& playKey);

    // Following it.
    void OnTimer(long timerId) override;
    void CalculateSpeed();
    std::mt19937& RandomEngine();
    void UpdateDownloadSize();
    void OnDownloadStatus(TransferEnd end, int code);
    CStringW BuildShortcutPath() const { return LocalPath(LocalFileKind::Shortcut); }
    void CreateShortcut();
    void OnDownloadComplete();

    // Failing.
    void OnDownloadErr(VIDEO_DOWNLOAD_ERROR code, const CStringW& message);
    bool StopAndFail(VIDEO_DOWNLOAD_ERROR code, const CStringW& message);
    void RefuseAsVipOnly();
    void RequestErrorText(const CStringW& defaultText);
    void OnErrorTextReply(const UtilKo::Network::UrlReply& reply, const CStringW& defaultText);
    CStringW ReadErrorTip(const UtilKo::Network::UrlReply& reply) const;

    // The cached data.
    struct Verification;
    void HandleVerifyVinfoResult(const VinfoResult& result, const Attempt& run, const Verification& verification);
    void VerifyCacheImpl(const CacheSnapshot& snapshot, const Verification& verification);
    void CheckValidSize(const CacheSnapshot& snapshot);
    void OnCacheBroken(uint64_t validSize, const Attempt& run);
    void OnSaveRealFileSize();

    std::shared_ptr<CBaseVideoInfo> m_spBaseVideoInfo;
    CComPtr<CDownloadManager2> m_spManager;
    CHostTimer m_timer{*this, L"CVideoDownloader2"};
    AuthenticationRequest m_spAuthentication;
    std::shared_ptr<ProgressListener2> m_spListener;
    std::shared_ptr<PxDownload::CHVDataTransportFactory> m_spDownloaderFactory;
    hvdlproxy::OfflineDownloadManager* m_pOfflineManager = nullptr;
    ULONG m_ulTimerId = 0;
    CStringW m_strErrorMessage;
    DOWNLOAD_STATUS m_status = DOWNLOAD_STATUS_PAUSED;
    VIDEO_DOWNLOAD_ERROR m_errorCode = VIDEO_DOWNLOAD_ERROR_NONE;
    ULONG m_ulSpeed = 0;
    std::optional<ULONG> m_vipSpeed;  // Its share of the speed, while VIP speed is open.
    int m_nOfflineTaskId = 0;
    uint64_t m_ullDownloadSize = 0;
    ULONG m_ulAddTimestamp = 0;
    uint64_t m_ullRealSize = 0;  // The valid cached bytes at completion; 0 when unknown.
    bool m_bRealSizeOptimize = false;
    std::unique_ptr<std::mt19937> m_spRandomEngine;  // Made on first use: it is larger than the rest of the task.

    // A run lasts until the task is set waiting, started again or deleted. An attempt ends then too, and also when the
    // task is paused, goes offline, fails or completes.
    CAttempts m_runs;
    CAttempts m_attempts;

    // Authentication answers carry no id, so only the last outstanding one is taken as the answer to this attempt.
    Attempt m_authenticationAttempt;
    unsigned m_nAwaitedAuthentications = 0;

    Attempt m_errorTextAttempt;  // Current while a request for the error text is in flight.
};
