#include "PemloxBase/Paths.h"

#include "com/Files.h"
#include "host/Core/Settings.h"

namespace base
{
namespace
{
constexpr wchar_t kSeparators[] = L"\\/";
}

CStringW GetModuleFolder(HMODULE module)
{
    return GetFolderOf(GetModulePath(module));
}

CStringW GetAppDataPath()
{
    return host::Home();
}

CStringW GetFileNameOfPath(const CStringW& path)
{
    return path.substr(path.find_last_of(kSeparators) + 1);
}

bool CheckFileExist(const CStringW& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool CreateAllDirectory(const CStringW& folder)
{
    if (IsDirectory(folder))
        return true;

    // A parent that cannot be made shows in the last step.
    for (size_t end = folder.find_first_of(kSeparators); end < folder.size() - 1;
         end = folder.find_first_of(kSeparators, end + 1))
        CreateDirectoryW(folder.substr(0, end).c_str(), nullptr);
    if (CreateDirectoryW(folder.c_str(), nullptr))
        return true;

    const DWORD error = GetLastError();
    const bool madeMeanwhile = IsDirectory(folder);
    SetLastError(error);
    return madeMeanwhile;
}

}  // namespace base
