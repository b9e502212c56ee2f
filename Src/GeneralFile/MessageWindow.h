#pragma once

#include "com/Windows.h"

#include <functional>
#include <map>
#include <vector>

namespace Helpers::GUI
{

// `handled` arrives as TRUE; a handler clears it to pass the message on.
using MessageHandler = std::function<LRESULT(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled)>;

// Routes a window's messages to the handlers of their id, in the order in which those were added. It belongs to the
// thread that created the window. A handler may destroy the window, and this object too.
class Window
{
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window() { Destroy(); }

    // Null while there is no window.
    HWND Handle() const { return m_hWnd; }

    void AddHandler(UINT message, MessageHandler handler) { m_mapHandlers[message].push_back(std::move(handler)); }
    void Destroy();

protected:
    void Attach(HWND window);
    static LRESULT CALLBACK Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    HWND m_hWnd = nullptr;
    std::map<UINT, std::vector<MessageHandler>> m_mapHandlers;
};

// A window that is never shown and only receives messages. None may be left when this module is unloaded.
class MessageWindow : public Window
{
public:
    // Keeps a window that exists already, and tells whether there is one afterwards.
    bool Create(const wchar_t* windowName = L"");
};

}  // namespace Helpers::GUI
