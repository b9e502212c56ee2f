#include "Support/HostTest.h"

#include "com/Registry.h"
#include "host/Brenmar/Control.h"
#include "host/Programs/Contract.h"
#include "Support/ProductFile.h"

namespace
{
constexpr wchar_t kHomeVariable[] = L"PEMLOX_HOME";

// Unlike PEMLOX_HOME, only a running test sets this.
constexpr wchar_t kTestHomeVariable[] = L"PEMLOX_TEST_HOME";

constexpr wchar_t kShellFoldersKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

constexpr host::Thread kAllThreads[] = {host::Thread::Main, host::Thread::Work, host::Thread::Reply,
                                        host::Thread::Background};

CStringW GetInheritedHome()
{
    wchar_t home[MAX_PATH] = {};
    GetEnvironmentVariableW(kTestHomeVariable, home, MAX_PATH);
    return home;
}
}  // namespace

CHostTest::CHostTest() : m_home(GetInheritedHome())
{
    EXPECT_HRESULT_SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    SetEnvironmentVariableW(kHomeVariable, HomePath().c_str());
    SetEnvironmentVariableW(kTestHomeVariable, HomePath().c_str());
    // The host's programs and those that the product starts take on the private registry too.
    SetEnvironmentVariableW(host::kUserKeyVariable, Registry().PathOf(HKEY_CURRENT_USER).c_str());
    SetEnvironmentVariableW(host::kMachineKeyVariable, Registry().PathOf(HKEY_LOCAL_MACHINE).c_str());
    EXPECT_HRESULT_SUCCEEDED(
        WriteRegistryString(HKEY_CURRENT_USER, kShellFoldersKey, L"AppData", HomePath(L"AppData")));
    host::TakeControl(HomePath());
}

CHostTest::~CHostTest()
{
    Unload();
    SetEnvironmentVariableW(kTestHomeVariable, nullptr);
    CoUninitialize();
}

CStringW CHostTest::HomePath(CStringView relative) const
{
    return CStringW(m_home.Path()).append(relative);
}

HMODULE CHostTest::Module()
{
    if (!m_module)
    {
        m_nHandoversAtLoad = host::ListenerHandovers();
        m_module.reset(LoadLibraryW(GetProductPath().c_str()));
    }
    EXPECT_TRUE(m_module) << "The DLL does not load; the error is " << GetLastError();
    return m_module.get();
}

void CHostTest::Unload()
{
    for (const host::Thread thread : kAllThreads)
    {
        host::RefusePosts(thread, false);
        host::ResumeThread(thread);
    }
    host::DropReplies();
    Settle();
    if (!m_module)
        return;
    m_module.reset();

    // Once the proxy has its listener, the DLL keeps itself loaded for good, because a real proxy may call at any time.
    // The stand-in calls only when the test says so, and the transfers stop as the DLL goes, so the test lets it go.
    if (host::ListenerHandovers() > m_nHandoversAtLoad)
        FreeLibrary(GetModuleHandleW(GetProductPath().c_str()));

    // A cache validation keeps the DLL until it is over.
    EXPECT_TRUE(host::PumpUntil([] { return !GetModuleHandleW(GetProductPath().c_str()); }))
        << "Something keeps the DLL loaded.";
    EXPECT_TRUE(host::IsIdle()) << "The DLL posted work while it was being unloaded.";
}

void CHostTest::Restart()
{
    Unload();
    Module();
}

void CHostTest::Settle()
{
    EXPECT_TRUE(host::Settle()) << "The host does not become idle.";
}

void CHostTest::PumpUntil(const std::function<bool()>& condition)
{
    EXPECT_TRUE(host::PumpUntil(condition)) << "What the test waits for does not happen.";
}

void CHostTest::Advance(UINT milliseconds)
{
    Settle();
    host::Advance(milliseconds, Settle);
}
