#pragma once

#include "com/String.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

// The DLL or program that this code is linked into.
HMODULE GetCurrentModule();

// A module's full path; null asks for the program's. Empty when it takes MAX_PATH characters or more.
CStringW GetModulePath(HMODULE module);

// A path up to and including its last backslash; empty when it has none.
CStringW GetFolderOf(CStringView path);

bool IsFile(const CStringW& path);
bool IsDirectory(const CStringW& path);

// Whether the folder lists a file under the path's very name, in any case. A file system also opens a file by its short
// name, or by a name longer than it allows, which it cuts.
bool IsListedFile(const CStringW& path);

// Reads on from the file's position and answers with the count: 0 at the end, nothing on failure.
std::optional<DWORD> ReadSome(HANDLE file, std::span<char> buffer);

// Nothing when the file cannot be opened or read to its end.
std::optional<std::string> ReadWholeFile(const CStringW& path);

// Creates or truncates the file, and succeeds only once every byte is on the disk. Answers with a Windows error code.
[[nodiscard]] DWORD WriteWholeFile(const CStringW& path, std::string_view bytes);

// A virus scanner or an indexer may have the file open for a moment. Replacing an open file is reported as a denial.
bool IsInUse(DWORD error);

// Takes the step, which answers with a Windows error code, again while that says that the file is in use, for 180 ms at
// most. The thread waits meanwhile.
template <class Step>
DWORD RetryWhileInUse(Step step)
{
    constexpr int kTries = 10;
    constexpr DWORD kRetryDelayMs = 20;
    DWORD error = step();
    for (int tries = 1; tries < kTries && IsInUse(error); ++tries)
    {
        Sleep(kRetryDelayMs);
        error = step();
    }
    return error;
}
