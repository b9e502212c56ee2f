/*
 * Talks to a task window over WM_COPYDATA, and takes its requests on a message-only window of its
 * own. Receive passes each request to OnRequest, which only ever sets the two flags. Send reads
 * them to fall silent or to end its wait.
 */
#include "host/Programs/TaskLink.h"

#include "host/Programs/Contract.h"
#include "host/Programs/Program.h"

namespace host
{
namespace
{
constexpr uint32_t kResumeComponent = 2227;
constexpr uint32_t kCancelComponent = 2228;
constexpr uint32_t kResumeApk = 2246;
constexpr uint32_t kCancelApk = 2247;

constexpr DWORD kLookForTaskMs = 20;
}  // namespace

CTaskLink::CTaskLink(HWND task)
    : m_hTask(task),
      m_window(CreateWindowExW(0, L"Message", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr))
{
    // The pointer goes in before the procedure, so Receive never finds it missing.
    SetWindowLongPtrW(m_window.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(m_window.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Receive));
}

void CTaskLink::Send(uint32_t id, uint32_t first, uint32_t second)
{
    if (IsCancelled())
        return;
    Payload payload{id, L"", first, second};
    COPYDATASTRUCT data{0, sizeof(payload), &payload};
    // Blocks until the receiver has handled the message, so the payload can live on this stack.
    SendMessageW(m_hTask, WM_COPYDATA, reinterpret_cast<WPARAM>(m_window.get()), reinterpret_cast<LPARAM>(&data));
    if (GetVariable(kHoldVariable) == std::to_wstring(id))
        WaitForResume();
}

LRESULT CALLBACK CTaskLink::Receive(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_COPYDATA)
        return DefWindowProcW(window, message, wParam, lParam);
    const auto& data = *reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    auto& self = *reinterpret_cast<CTaskLink*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (data.cbData == sizeof(Payload))
        self.OnRequest(static_cast<const Payload*>(data.lpData)->id);
    return TRUE;
}

void CTaskLink::OnRequest(uint32_t id)
{
    AddToJournal(L"request " + std::to_wstring(id));
    // A resume that comes before the wait still counts, since nothing clears the flag.
    m_bResumed |= id == kResumeComponent || id == kResumeApk;
    m_bCancelled |= id == kCancelComponent || id == kCancelApk;
}

void CTaskLink::WaitForResume()
{
    while (!m_bResumed && !IsCancelled())
    {
        // The timeout matters when the task's window vanishes: no message announces that, so
        // IsCancelled has to be asked again.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kLookForTaskMs, QS_SENDMESSAGE);
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);  // Delivers what was sent.
    }
}

}  // namespace host
