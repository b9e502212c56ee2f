#include "Support/TestFiles.h"

#include "com/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;

namespace
{
// Leaves what cannot be removed. MinGW's remove_all never returns when it meets a file that is still open.
void RemoveTree(const fs::path& path)
{
    std::error_code ignored;
    for (fs::directory_iterator entry(path, ignored); entry != fs::directory_iterator(); entry.increment(ignored))
        RemoveTree(*entry);
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    fs::remove(path, ignored);
}

CStringW MakeEmptyFolder()
{
    static int count = 0;
    const fs::path path =
        fs::temp_directory_path() / FormatText(L"pemlox-%lu-%d", GetCurrentProcessId(), ++count).c_str();

    // A killed process with the same id may have left it behind.
    RemoveTree(path);
    fs::create_directories(path);
    return (path / L"").wstring();
}
}  // namespace

CTemporaryFolder::CTemporaryFolder(CStringW path) : m_strPath(path.empty() ? MakeEmptyFolder() : std::move(path)) {}

CTemporaryFolder::~CTemporaryFolder()
{
    RemoveTree(m_strPath.c_str());
}

CStringW BuiltFile(CStringView name)
{
    return GetFolderOf(GetModulePath(nullptr)).append(name);
}

void PutFile(const CStringW& path, std::string_view bytes)
{
    fs::create_directories(fs::path(path.c_str()).parent_path());
    EXPECT_EQ(WriteWholeFile(path, bytes), DWORD{ERROR_SUCCESS}) << "Cannot write " << ToUtf8(path);
}

std::string ContentOf(const CStringW& path)
{
    const std::optional<std::string> bytes = ReadWholeFile(path);
    EXPECT_TRUE(bytes) << "Cannot read " << ToUtf8(path);
    return bytes.value_or("");
}

std::vector<std::string> FilesBelow(const CStringW& folder)
{
    std::vector<std::string> files;
    if (!IsDirectory(folder))
        return files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.c_str()))
    {
        if (entry.is_regular_file())
            files.push_back(ToUtf8(entry.path().lexically_relative(folder.c_str()).wstring()));
    }
    std::ranges::sort(files);
    return files;
}

std::string SampleBytes(size_t count)
{
    std::minstd_rand random;
    std::string bytes(count, '\0');
    std::ranges::generate(bytes, [&] { return static_cast<char>(random()); });
    return bytes;
}
