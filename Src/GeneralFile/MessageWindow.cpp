#include "GeneralFile/MessageWindow.h"

#include "com/Lifetime.h"

#include <utility>

namespace Helpers::GUI
{
namespace
{
constexpr wchar_t kClassName[] = L"{9A4D69C6-D57B-452c-B40D-45AA32580B1E}";

// The class is registered for the host's executable but its procedure is in this module, so it ends with the module.
class CWindowClass
{
public:
    explicit CWindowClass(WNDPROC procedure)
    {
        WNDCLASSEXW description{};
        description.cbSize = sizeof(description);
        description.style = CS_HREDRAW | CS_VREDRAW;
        description.lpfnWndProc = procedure;
        description.hInstance = m_hInstance;
        description.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        description.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        description.lpszClassName = kClassName;
        m_bRegistered = RegisterClassExW(&description) != 0;
    }
    CWindowClass(const CWindowClass&) = delete;
    CWindowClass& operator=(const CWindowClass&) = delete;
    ~CWindowClass()
    {
        if (m_bRegistered && !IsProcessExiting())
            UnregisterClassW(kClassName, m_hInstance);
    }

    HWND CreateMessageWindow(const wchar_t* name) const
    {
        return CreateWindowExW(0, kClassName, name, WS_POPUP, 0, 0, 0, 0, HWND_MESSAGE, nullptr, m_hInstance, nullptr);
    }

private:
    const HINSTANCE m_hInstance = GetModuleHandleW(nullptr);
    bool m_bRegistered = false;
};
}  // namespace

void Window::Destroy()
{
    const HWND window = std::exchange(m_hWnd, nullptr);
    if (!IsWindow(window))
        return;
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    DestroyWindow(window);
}

void Window::Attach(HWND window)
{
    m_hWnd = window;
    if (window)
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

LRESULT CALLBACK Window::Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto* self = reinterpret_cast<const Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self || !self->m_mapHandlers.contains(message))
        return DefWindowProcW(window, message, wParam, lParam);

    // A copy, as the object may be gone once a handler has run.
    for (const MessageHandler& handler : std::vector(self->m_mapHandlers.at(message)))
    {
        BOOL handled = TRUE;
        const LRESULT result = handler(message, wParam, lParam, handled);
        if (handled || !IsWindow(window))
            return result;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool MessageWindow::Create(const wchar_t* windowName)
{
    static const CWindowClass windowClass(Dispatch);
    if (!IsWindow(Handle()))
        Attach(windowClass.CreateMessageWindow(windowName));
    return IsWindow(Handle());
}

}  // namespace Helpers::GUI
