#pragma once

#include "com/Handle.h"
#include "com/String.h"

#include <cstdint>

namespace host
{

// What each message carries, in either direction.
struct Payload
{
    uint32_t id;
    wchar_t name[MAX_PATH];
    uint32_t first;
    uint32_t second;
};

// A helper's end of the WM_COPYDATA conversation with a download task. Each request that it receives goes into the
// journal as "request ID".
class CTaskLink
{
public:
    explicit CTaskLink(HWND task);
    CTaskLink(const CTaskLink&) = delete;
    CTaskLink& operator=(const CTaskLink&) = delete;

    // Returns once the task has handled the message, or for the held message once the task has resumed the helper. A
    // cancelled helper says nothing more.
    void Send(uint32_t id, uint32_t first = 0, uint32_t second = 0);

    // Also true once the task's window is gone.
    bool IsCancelled() const { return m_bCancelled || !IsWindow(m_hTask); }

private:
    static LRESULT CALLBACK Receive(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void OnRequest(uint32_t id);
    void WaitForResume();

    const HWND m_hTask;
    UniqueResource<HWND, DestroyWindow> m_window;
    bool m_bResumed = false;
    bool m_bCancelled = false;
};

}  // namespace host
