/*
 * Writes the program's lines and keeps the progress bars in one terminal row beneath them.
 * PrintProgress stores a task's state in g_bars and redraws; every other line blanks that row, is
 * written in its place and has the remaining bars drawn again below it. Without a terminal g_bars
 * stays empty and progress becomes ordinary lines.
 */
#include "host/PemloxHost/Console.h"

#include "com/String.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace
{
constexpr size_t kWideBar = 20;
constexpr size_t kNarrowBar = 6;
constexpr double kBytesPerMB = 1024 * 1024;

struct Progress
{
    // From 0 to 1. A larger share would make the unsigned subtraction in Bar wrap.
    double share = 0;
    std::string figures;
};

// The tasks that have a bar on the screen.
std::map<std::string, Progress> g_bars;

// 0 when the stream is not a terminal.
size_t ColumnsOf(DWORD stream)
{
    CONSOLE_SCREEN_BUFFER_INFO screen{};
    return GetConsoleScreenBufferInfo(GetStdHandle(stream), &screen) ? screen.dwSize.X : 0;
}

void Write(DWORD stream, std::string_view text)
{
    DWORD written = 0;
    // A terminal gets UTF-16, so its code page does not matter; a file or pipe gets the UTF-8
    // bytes unchanged.
    if (ColumnsOf(stream) > 0)
    {
        const CStringW wide = FromUtf8(text);
        WriteConsoleW(GetStdHandle(stream), wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    }
    else
        WriteFile(GetStdHandle(stream), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

std::string Describe(std::string_view event, const std::string& task, std::string_view detail)
{
    return fmt::format("{:<11} {}  {}", event, task, detail);
}

std::string Bar(const Progress& progress, size_t width)
{
    // Rounds down, so the bar is full only at a share of 1: 0.99 of 20 cells is 19.8 and fills 19.
    const auto filled = static_cast<size_t>(progress.share * static_cast<double>(width));
    return '[' + std::string(filled, '#') + std::string(width - filled, '.') + ']';
}

// All bars share the last row, and leave its last column free. Wine does not know which row of the terminal it is on,
// so the cursor must never have to go up.
void DrawRow(std::string row)
{
    // Padding wipes what a longer row left behind, and cutting keeps the row from wrapping. This
    // needs a terminal, since 0 columns minus 1 would wrap; callers see to it by drawing only
    // while g_bars has entries.
    row.resize(ColumnsOf(STD_OUTPUT_HANDLE) - 1, ' ');
    Write(STD_OUTPUT_HANDLE, row + '\r');
}

void DrawBars()
{
    std::string row;
    for (const auto& [task, progress] : g_bars)
    {
        row += g_bars.size() == 1 ? Describe("progress", task, Bar(progress, kWideBar) + ' ' + progress.figures)
                                  : task + ' ' + Bar(progress, kNarrowBar) + "  ";
    }
    DrawRow(row);
}

// The row is blanked before the ended task is erased, so that even the last bar disappears. The
// bars stay on standard output when the line itself goes to the error stream.
void PrintAboveBars(DWORD stream, std::string_view line, const std::string& endedTask = {})
{
    if (!g_bars.empty())
        DrawRow({});
    Write(stream, std::string(line) + '\n');

    g_bars.erase(endedTask);
    if (!g_bars.empty())
        DrawBars();
}

double ToMB(uint64_t bytes)
{
    return static_cast<double>(bytes) / kBytesPerMB;
}
}  // namespace

void PrintLine(std::string_view line)
{
    PrintAboveBars(STD_OUTPUT_HANDLE, line);
}

void PrintError(std::string_view line)
{
    PrintAboveBars(STD_ERROR_HANDLE, line);
}

void PrintEvent(std::string_view event, const std::string& task, std::string_view detail)
{
    PrintAboveBars(STD_OUTPUT_HANDLE, Describe(event, task, detail), task);
}

void PrintProgress(const std::string& task, uint64_t downloaded, uint64_t total, uint64_t bytesPerSecond)
{
    // A total of 0 counts as no progress instead of dividing by zero. 3 MB of 4 MB gives 0.75,
    // shown as 75%.
    const double share = total == 0 ? 0 : std::min(ToMB(downloaded) / ToMB(total), 1.0);
    const std::string figures =
        fmt::format("{:3.0f}% of {:.1f} MB, {:.1f} MB/s", share * 100, ToMB(total), ToMB(bytesPerSecond));
    if (ColumnsOf(STD_OUTPUT_HANDLE) == 0)
        return PrintEvent("progress", task, figures);

    g_bars[task] = {share, figures};
    DrawBars();
}
