#include "Log/LogManager.h"

#include "com/ClassFactory.h"
#include "com/Handle.h"
#include "com/Lifetime.h"
#include "Config/RemoteConfigCache.h"
#include "Log/LogExports.h"
#include "PemloxBase/Paths.h"
#include "PemloxBase/VexCacheFileReaderHelper.h"

#include <boost/core/null_deleter.hpp>
#include <boost/smart_ptr/atomic_shared_ptr.hpp>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace
{
using ManagerPointer = boost::shared_ptr<ILogManagerImpl>;

constexpr wchar_t kClientLogToggle[] = L"pc_Log_ClientDoLog";

enum UploadMode : unsigned
{
    kUploadMode2 = 2,
    kUploadMode3 = 3,
    kUploadMode4 = 4,
};

std::atomic<int> g_logSwitch = 1;
std::atomic<int> g_logReleased = 0;
std::atomic<DWORD> g_logStartTick = GetTickCount();

// Serialises loading, release and upload. The manager may log from inside any of them.
std::recursive_mutex g_loadLock;
HMODULE g_managerModule = nullptr;

// A shared pointer behind a spin lock. The manager itself is never released: another thread may still be writing.
struct ManagerHolder : boost::atomic_shared_ptr<ILogManagerImpl>
{
    // Statics that are destroyed later may still try to log.
    ~ManagerHolder() { g_logReleased = 1; }
} g_manager;

// At process exit Quillan.dll may be gone, and a killed thread may hold either lock.
bool IsLogOpen()
{
    return g_logSwitch != 0 && g_logReleased == 0 && !IsProcessExiting();
}

ManagerPointer CreateManager()
{
    if (!g_managerModule)
    {
        const CStringW path = base::GetModuleFolder() + kLogManagerModule;
        g_managerModule = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    }

    CComPtr<ILogManagerImpl> manager;
    if (FAILED(CreateFromModule(g_managerModule, CLSID_LogManager, __uuidof(ILogManagerImpl), manager.PutVoid())))
        return {};
    return {manager.Detach(), boost::null_deleter()};
}

// A failure is not remembered: the next call tries again.
bool _LoadLogManagerDLL()
{
    if (!IsLogOpen())
        return false;
    if (g_manager.load())
        return true;

    // The line that causes the load may be about to report the last error.
    const ScopeExit keepLastError([error = GetLastError()] { SetLastError(error); });
    const std::lock_guard lock(g_loadLock);
    if (g_logReleased)
        return false;
    if (g_manager.load())
        return true;

    const ManagerPointer manager = CreateManager();
    if (!manager)
        return false;
    g_logStartTick = GetTickCount();
    g_manager.store(manager);
    ReloadLogConfig();
    manager->Start();
    return true;
}

int ReadClientSwitch(const CStringW& iniPath)
{
    constexpr int kNotSet = -1;
    if (base::CheckFileExist(iniPath))
    {
        const auto set =
            static_cast<int>(GetPrivateProfileIntW(L"Log", L"ClientDoLogNew1016", kNotSet, iniPath.c_str()));
        if (set != kNotSet)
            return set;
    }

    const VexCacheFileReaderHelper& reader = VexCacheFileReaderHelper::GetInstance();
    if (reader.isVexCacheOpt())
        return reader.GetToggle(kClientLogToggle, true);
    return RemoteConfigCache().GetToggle(kClientLogToggle, true);
}
}  // namespace

boost::shared_ptr<ILogManagerImpl> logging::GetManager()
{
    return g_manager.load();
}

DWORD logging::ElapsedMs()
{
    const DWORD start = g_logStartTick;
    return GetTickCount() - start;
}

int InitLogModule()
{
    return _LoadLogManagerDLL() && IsLogOpen();
}

int AsyncLoadLogModule(const wchar_t* text)
{
    _LoadLogManagerDLL();
    const ManagerPointer manager = IsProcessExiting() ? nullptr : g_manager.load();
    if (!manager)
        return 0;
    manager->AsyncLoad(CComBSTR(text).Get());
    return 1;
}

int ReloadLogConfig()
{
    const CStringW folder = base::GetAppDataPath();
    base::CreateAllDirectory(folder + L"Log\\");
    g_logSwitch = ReadClientSwitch(folder + L"user.ini");
    return 1;
}

int OpenLogManager(int enable, const wchar_t* /*name*/)
{
    g_logSwitch = enable;
    return 1;
}

int ZvLogUpload(unsigned mode, int value)
{
    if (!InitLogModule())
        return 0;

    const std::lock_guard lock(g_loadLock);
    const ManagerPointer manager = g_manager.load();
    if (g_logReleased || !manager)
        return 0;

    switch (mode)
    {
    case kUploadMode2:
        manager->UploadMode2(value);
        return 1;
    case kUploadMode3:
        manager->UploadMode3(value);
        return 1;
    case kUploadMode4:
        manager->UploadMode4(std::abs(std::max(value, -INT_MAX)));
        return 1;
    default:
        return 0;
    }
}

int ReleaseLogManager()
{
    if (IsProcessExiting())
        return 1;

    const std::lock_guard lock(g_loadLock);
    g_logReleased = 1;
    if (const ManagerPointer manager = g_manager.load())
    {
        manager->Stop();
        g_manager.store({});
    }
    return 1;
}

int ReleaseLogManagerTimeoutKill(unsigned exitCode, unsigned long timeoutMs)
{
    if (IsProcessExiting())
        return 1;

    UniqueHandle released(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!released)
        return 0;

    std::jthread watchdog([&] {
        if (WaitForSingleObject(released.get(), timeoutMs) == WAIT_TIMEOUT)
            TerminateProcess(GetCurrentProcess(), exitCode);
    });
    ReleaseLogManager();
    SetEvent(released.get());
    watchdog.join();
    return CloseNow(released);
}
