// A module that a test loads last, as a host may load one of its own. As the process ends it detaches first, destroys
// the message-only STATIC windows of the thread that ends the process, and writes to standard error how many it
// destroyed and how many stood again afterwards: "destroyed 1, then found 0".
#include "Support/MessageWindows.h"

#include <string>

BOOL WINAPI DllMain(HINSTANCE /*module*/, DWORD reason, void* reserved)
{
    if (reason != DLL_PROCESS_DETACH || !reserved)
        return TRUE;
    const std::vector<HWND> windows = StaticMessageWindowsHere();
    for (const HWND window : windows)
        DestroyWindow(window);
    const std::string line = "destroyed " + std::to_string(windows.size()) + ", then found " +
                             std::to_string(StaticMessageWindowsHere().size()) + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    return TRUE;
}
