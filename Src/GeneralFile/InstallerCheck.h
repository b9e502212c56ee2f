#pragma once

#include "com/Handle.h"
#include "com/String.h"

#include <mutex>

// Finds the MD5 of a downloaded program. From construction until TakeFile nobody can change, replace or delete the
// file, so what was checked is what runs.
class CInstallerCheck
{
public:
    // Waits a moment for a file that another program has open.
    explicit CInstallerCheck(const CStringW& path);

    // Whether another program still had the file open. Then nothing is held, and nothing can be checked.
    bool IsHeldElsewhere() const { return m_bHeldElsewhere; }

    // Reads the whole file, so it belongs on the work thread. Empty when the file cannot be read to its end.
    CStringW ComputeMd5();

    // Hands over the hold on the file, on any thread. A ComputeMd5 under way gives up.
    UniqueHandle TakeFile();

private:
    std::mutex m_mutex;  // Guards the handle, for one read at a time.
    UniqueHandle m_file;
    bool m_bHeldElsewhere = false;
};
