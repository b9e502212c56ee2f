#include "GeneralFile/EmulatorTest.h"

#include "com/Registry.h"
#include "host/Programs/Contract.h"
#include "host/Programs/TaskLink.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

using host::Payload;

namespace
{
constexpr wchar_t kTaskWindowClass[] = L"{9A4D69C6-D57B-452c-B40D-45AA32580B1E}";

// A search of the desktop would depend on the windows of other tests, which come and go.
std::set<HWND> g_createdWindows;

LRESULT CALLBACK NoteWindow(int code, WPARAM window, LPARAM details)
{
    if (code == HCBT_CREATEWND)
        g_createdWindows.insert(reinterpret_cast<HWND>(window));
    return CallNextHookEx(nullptr, code, window, details);
}
}  // namespace

CEmulatorTest::CEmulatorTest()
    : m_window(CreateWindowExW(0, L"Message", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)),
      m_hook(SetWindowsHookExW(WH_CBT, NoteWindow, nullptr, GetCurrentThreadId()))
{
    SetWindowLongPtrW(m_window.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(m_window.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Receive));
    host::SetNumber({L"Setup", L"AutoPreDownloadGame"}, 0);
}

void CEmulatorTest::HoldProgramsAt(uint32_t messageId)
{
    SetEnvironmentVariableW(host::kHoldVariable, std::to_wstring(messageId).c_str());
}

void CEmulatorTest::PutEmulator()
{
    PutFile(EmulatorPath(L"Lonvar.exe"), m_program);
    PutFile(EmulatorPath(L"Trisk.exe"), m_program);
    PutFile(EmulatorPath(L"ErxGame.xml"), R"(<games><game name="com.sample.game"/></games>)");
    for (const wchar_t* part : {L"UI", L"Lonvar", L"ERX_Rootfs_0"})
        WriteRegistryString(HKEY_LOCAL_MACHINE, EmulatorKey(part), L"InstallPath", EmulatorPath(L""));
    const DWORD done = 1;
    RegSetKeyValueW(HKEY_LOCAL_MACHINE, EmulatorKey(L"ERX_Rootfs_0").c_str(), L"InstallDone", REG_DWORD, &done,
                    sizeof(done));
}

std::vector<HWND> CEmulatorTest::TaskWindows()
{
    std::vector<HWND> windows;
    std::ranges::copy_if(g_createdWindows, std::back_inserter(windows), [](HWND window) {
        wchar_t className[MAX_PATH] = {};
        return GetClassNameW(window, className, MAX_PATH) && EqualsIgnoreCase(className, kTaskWindowClass) &&
               GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
    });
    return windows;
}

void CEmulatorTest::Send(uint32_t id, uint32_t first, uint32_t second)
{
    Payload payload{id, L"", first, second};
    SendPayload(&payload, sizeof(payload));
}

void CEmulatorTest::SendPayload(void* payload, DWORD size)
{
    const std::vector<HWND> windows = TaskWindows();
    ASSERT_EQ(windows.size(), 1u);
    COPYDATASTRUCT data{0, size, payload};
    SendMessageW(windows[0], WM_COPYDATA, reinterpret_cast<WPARAM>(m_window.get()), reinterpret_cast<LPARAM>(&data));
}

CEmulatorTest::Texts CEmulatorTest::Commands()
{
    WaitForPrograms();
    Texts lines = Journal();
    for (const HWND window : TaskWindows())
    {
        const std::string argument = fmt::format("-msgwnd {} ", HandleToLong(window));
        for (std::string& line : lines)
        {
            if (const size_t found = line.find(argument); found != std::string::npos)
                line.replace(found, argument.size(), "-msgwnd W ");
        }
    }
    return lines;
}

void CEmulatorTest::FinishStep()
{
    WaitForPrograms();
    Advance(1000);
}

void CEmulatorTest::PumpUntilStage(CStringView keyId, ULONG stage)
{
    PumpUntil([&] { return Get(keyId, &Task::get_StageId) == stage; });
}

LRESULT CALLBACK CEmulatorTest::Receive(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_COPYDATA)
        return DefWindowProcW(window, message, wParam, lParam);

    const auto& data = *reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    const auto& payload = *static_cast<const Payload*>(data.lpData);
    auto& self = *reinterpret_cast<CEmulatorTest*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    EXPECT_EQ(data.cbData, 532u);
    EXPECT_THAT(TaskWindows(), testing::Contains(reinterpret_cast<HWND>(wParam)));
    self.m_requests.push_back(fmt::format("{} {} {}", data.dwData, payload.id, ToUtf8(payload.name)));
    if (const auto action = std::exchange(self.m_duringRequest, {}))
        action();
    return TRUE;
}
