#include "host/PemloxHost/Console.h"

#include "com/String.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <optional>

namespace
{
constexpr size_t kBarWidth = 20;
constexpr double kBytesPerMB = 1024 * 1024;

// The line of each task that has a bar on the screen.
std::map<std::string, std::string> g_bars;

std::optional<CONSOLE_SCREEN_BUFFER_INFO> TerminalOf(DWORD stream)
{
    CONSOLE_SCREEN_BUFFER_INFO screen{};
    return GetConsoleScreenBufferInfo(GetStdHandle(stream), &screen) ? std::optional(screen) : std::nullopt;
}

void Write(DWORD stream, std::string_view line)
{
    const std::string text = std::string(line) + '\n';
    DWORD written = 0;
    if (TerminalOf(stream))
    {
        const CStringW wide = FromUtf8(text);
        WriteConsoleW(GetStdHandle(stream), wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    }
    else
        WriteFile(GetStdHandle(stream), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

// Takes the bars off the screen, lets `change` print or alter them, and draws them again below.
template <class Change>
void Redraw(const Change& change)
{
    const auto screen = TerminalOf(STD_OUTPUT_HANDLE);
    if (!screen)
        return change();

    if (const auto rows = static_cast<SHORT>(g_bars.size()); rows > 0)
    {
        const COORD top{0, static_cast<SHORT>(std::max(screen->dwCursorPosition.Y - rows, 0))};
        DWORD erased = 0;
        FillConsoleOutputCharacterW(GetStdHandle(STD_OUTPUT_HANDLE), L' ', rows * screen->dwSize.X, top, &erased);
        SetConsoleCursorPosition(GetStdHandle(STD_OUTPUT_HANDLE), top);
    }
    change();

    // A bar that wrapped would take more than the one row that is erased for it.
    for (const auto& [task, bar] : g_bars)
        Write(STD_OUTPUT_HANDLE, bar.substr(0, screen->dwSize.X - 1));
}

std::string Describe(std::string_view event, const std::string& task, std::string_view detail)
{
    return fmt::format("{:<11} {}  {}", event, task, detail);
}

double ToMB(uint64_t bytes)
{
    return static_cast<double>(bytes) / kBytesPerMB;
}
}  // namespace

void PrintLine(std::string_view line)
{
    Redraw([&] { Write(STD_OUTPUT_HANDLE, line); });
}

void PrintError(std::string_view line)
{
    Redraw([&] { Write(STD_ERROR_HANDLE, line); });
}

void PrintEvent(std::string_view event, const std::string& task, std::string_view detail)
{
    Redraw([&] {
        g_bars.erase(task);
        Write(STD_OUTPUT_HANDLE, Describe(event, task, detail));
    });
}

void PrintProgress(const std::string& task, uint64_t downloaded, uint64_t total, uint64_t bytesPerSecond)
{
    const double share = total == 0 ? 0 : std::min(ToMB(downloaded) / ToMB(total), 1.0);
    const std::string figures =
        fmt::format("{:3.0f}% of {:.1f} MB, {:.1f} MB/s", share * 100, ToMB(total), ToMB(bytesPerSecond));
    if (!TerminalOf(STD_OUTPUT_HANDLE))
        return PrintEvent("progress", task, figures);

    const std::string filled(static_cast<size_t>(share * kBarWidth), '#');
    Redraw([&] { g_bars[task] = Describe("progress", task, fmt::format("[{:.<{}}] {}", filled, kBarWidth, figures)); });
}
