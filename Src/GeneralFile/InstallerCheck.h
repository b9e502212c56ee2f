#pragma once

#include "com/Handle.h"
#include "com/String.h"

#include <mutex>

// Compares a downloaded program with its MD5. From construction until TakeFile nobody can change, replace or delete the
// file, so what was checked is what runs.
class CInstallerCheck
{
public:
    CInstallerCheck(const CStringW& path, CStringW md5);

    // Reads the whole file, so it belongs on the work thread. A file that cannot be read to its end does not match.
    bool Matches();

    // Hands over the hold on the file, on any thread. A Matches under way gives up.
    UniqueHandle TakeFile();

private:
    const CStringW m_strMd5;
    std::mutex m_mutex;  // Guards the handle, for one read at a time.
    UniqueHandle m_file;
};
