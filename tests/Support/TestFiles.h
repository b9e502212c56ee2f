#pragma once

#include "com/String.h"

#include <string>
#include <string_view>
#include <vector>

// A folder that is removed, with all it holds, when this goes.
class CTemporaryFolder
{
public:
    // Takes over the given folder, or else makes an empty one.
    explicit CTemporaryFolder(CStringW path = {});
    CTemporaryFolder(const CTemporaryFolder&) = delete;
    CTemporaryFolder& operator=(const CTemporaryFolder&) = delete;
    ~CTemporaryFolder();

    // Ends in a backslash.
    const CStringW& Path() const { return m_strPath; }

private:
    CStringW m_strPath;
};

// A file that was built beside the test program.
CStringW BuiltFile(CStringView name);

// Creates the missing folders too. Both fail the test when they cannot do their work.
void PutFile(const CStringW& path, std::string_view bytes = {});
std::string ContentOf(const CStringW& path);

// Every file below the folder, relative to it and sorted, as UTF-8.
std::vector<std::string> FilesBelow(const CStringW& folder);

// Bytes without a period, so that a misplaced piece shows.
std::string SampleBytes(size_t count);
