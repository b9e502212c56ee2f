#pragma once

#include "com/Handle.h"

#include <iterator>
#include <vector>

// The message-only windows of the system's STATIC class that this thread has. Those of every program on the desktop
// are listed together in one snapshot, and the others are left out.
inline std::vector<HWND> StaticMessageWindowsHere()
{
    // Its parent is that of every message-only window.
    const UniqueResource<HWND, DestroyWindow> probe(
        CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
    struct Search
    {
        HWND probe;
        std::vector<HWND> found;
    } search{probe.get(), {}};
    if (!probe)
        return search.found;
    EnumChildWindows(
        GetAncestor(probe.get(), GA_PARENT),
        [](HWND window, LPARAM lParam) -> BOOL {
            Search& seen = *reinterpret_cast<Search*>(lParam);
            wchar_t className[8] = {};
            if (window != seen.probe && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId() &&
                GetClassNameW(window, className, std::size(className)) && _wcsicmp(className, L"STATIC") == 0)
                seen.found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}
