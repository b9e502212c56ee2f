#pragma once

#include "com/Handle.h"
#include "com/String.h"

#include <mutex>
#include <optional>

// Finds the MD5 of a downloaded program. From construction until TakeFile nobody can change, replace or delete the
// file, so what was checked is what runs.
class CInstallerCheck
{
public:
    // Waits a moment for a file that another program has open.
    explicit CInstallerCheck(const CStringW& path);

    // Why the file could not be opened, as when another program still had it open; null when it is held. Then nothing
    // can be checked.
    const wchar_t* OpenFailure() const;

    // Reads the whole file, so it belongs on the work thread. Nothing when the file cannot be read to its end.
    std::optional<CStringW> ComputeMd5();

    // Hands over the hold on the file, on any thread. A ComputeMd5 under way gives up.
    UniqueHandle TakeFile();

private:
    std::mutex m_mutex;  // Guards the handle, for one read at a time.
    UniqueHandle m_file;
    DWORD m_dwOpenError = ERROR_SUCCESS;
};
