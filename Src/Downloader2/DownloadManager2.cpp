#include "Downloader2/DownloadManager2.h"

#include "Brenmar/DownloadConfig.h"
#include "Brenmar/RemoteConfig.h"
#include "com/Registry.h"
#include "HostServices/SiblingModules.h"
#include "HostServices/UserData.h"
#include "Log/Log.h"
#include "Ostrel/Config.h"
#include "Ostrel/Folders.h"
#include "PemloxBase/System.h"

namespace
{
constexpr UINT kAutoStartDelayMs = 60'000;
constexpr UINT kCacheValidationDelayMs = 10'000;
constexpr UINT kTotalSpeedPeriodMs = 1000;
constexpr UINT kDefaultAutoSavePeriodMs = 5000;

UINT ReadAutoSavePeriod()
{
    return static_cast<UINT>(
        business::GetRemoteConfigInt64(L"pc_download_new_download_auto_save_interval", kDefaultAutoSavePeriodMs));
}
}  // namespace

HRESULT CDownloadManager2::FinalConstruct()
{
    if (business::IsCurrentModuleEqualToTipsModule())
        LOG_INFO_FMT(L"[{}]Tips模块不支持下载功能");
    else
        Init();
    return S_OK;
}

void CDownloadManager2::Init()
{
    m_host.Connect(L"CDownloadManager2::Init");
    m_login.Connect(FileCoCreateInstance<IPemloxAppLogin>(kAppLoginModule, CLSID_AppLogin));
    InitDownloadFolder();
    m_listFile.emplace(L"PxDownload.xml");
    LoadDownloadList();
    StartTimers();
    if (webinterface::IsVipUser())
        OpenVipSpeed();
}

// The shortcuts always lie below the proxy's cache, whatever folder was configured.
void CDownloadManager2::InitDownloadFolder()
{
    const CStringW configured = Zv_GetDownloadPath();
    CStringW folder = business::GetVODCacheDir();
    if (!folder.ends_with(L'\\'))
        folder += L'\\';
    folder += L"下载剧集快捷方式\\";
    Zv_GetUsableFolder(folder);

    if (folder != configured)
        WriteRegistryString(HKEY_CURRENT_USER, base::GetRegPemloxRootPath() + L"\\Download", L"path", folder);
}

void CDownloadManager2::StartTimers()
{
    if (GetConfigDword(L"Setup", L"AutoPreDownload", 1, PEMLOX_CONFIG_USER) != 0)
        StartTimer(AutoStartTimer, kAutoStartDelayMs);
    StartTimer(AutoSaveTimer, ReadAutoSavePeriod());
    StartTimer(CacheValidationTimer, kCacheValidationDelayMs);
    m_downloading.SetMaxSize(ReadMaxDownloadNumber());
    StartTimer(TotalSpeedTimer, kTotalSpeedPeriodMs);
}

void CDownloadManager2::OnModuleTerm(TermReason reason)
{
    if (reason == TermReason::Unload)
    {
        Destroy();
        return;
    }
    if (const std::unique_ptr<CListDocument> document = m_listFile ? BuildListDocument() : nullptr)
        m_listFile->SaveAtProcessExit(*document);
}

// The sinks hear the running tasks stop. Whatever they began from there would outlive the module, and so is refused.
void CDownloadManager2::Destroy()
{
    LOG_INFO(L"[%s] Enter.");

    m_vbarDownloader.reset();

    SaveDownloadList();
    m_bShutDown = true;
    LockDownload();
    m_downloading.Clear();
    for (const Task& task : m_tasks.TakeAll())
        task->CleanUp(false);

    m_host.DisconnectSettings();
    for (ULONG& id : m_timerIds)
        m_host.Timer().Kill(id);
    m_host.Timer().Disconnect();
    m_host.DisconnectCommand();
    m_login.Disconnect();
    DisconnectSinks();
}
