#include "com/Files.h"

#include "com/Handle.h"

#include <algorithm>
#include <array>

namespace
{
constexpr size_t kChunkSize = size_t{1} << 16;
constexpr size_t kLargestWrite = size_t{1} << 30;
}  // namespace

HMODULE GetCurrentModule()
{
    MEMORY_BASIC_INFORMATION memory{};
    VirtualQuery(&kChunkSize, &memory, sizeof(memory));
    return static_cast<HMODULE>(memory.AllocationBase);
}

CStringW GetModulePath(HMODULE module)
{
    std::array<wchar_t, MAX_PATH> path{};
    const DWORD length = GetModuleFileNameW(module, path.data(), MAX_PATH);
    return length < MAX_PATH ? path.data() : L"";
}

CStringW GetFolderOf(CStringView path)
{
    const size_t separator = path.rfind(L'\\');
    return separator == CStringView::npos ? CStringW() : CStringW(path.substr(0, separator + 1));
}

bool IsFile(const CStringW& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsDirectory(const CStringW& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsListedFile(const CStringW& path)
{
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(path.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;

    FindClose(search);
    return !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
           EqualsIgnoreCase(found.cFileName, CStringView(path).substr(GetFolderOf(path).size()));
}

std::optional<DWORD> ReadSome(HANDLE file, std::span<char> buffer)
{
    DWORD count = 0;
    if (!ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &count, nullptr))
        return std::nullopt;
    return count;
}

std::optional<std::string> ReadWholeFile(const CStringW& path)
{
    constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const UniqueHandle file =
        AdoptHandle(CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file)
        return std::nullopt;

    std::string bytes;
    for (DWORD read = 1; read != 0;)
    {
        const size_t filled = bytes.size();
        bytes.resize(filled + kChunkSize);
        if (!ReadFile(file.get(), bytes.data() + filled, kChunkSize, &read, nullptr))
            return std::nullopt;
        bytes.resize(filled + read);
    }
    return bytes;
}

DWORD WriteWholeFile(const CStringW& path, std::string_view bytes)
{
    const UniqueHandle file = AdoptHandle(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return GetLastError();

    while (!bytes.empty())
    {
        const auto size = static_cast<DWORD>(std::min(bytes.size(), kLargestWrite));
        DWORD written = 0;
        if (!WriteFile(file.get(), bytes.data(), size, &written, nullptr))
            return GetLastError();
        if (written == 0)
            return ERROR_WRITE_FAULT;
        bytes.remove_prefix(written);
    }
    return FlushFileBuffers(file.get()) ? ERROR_SUCCESS : GetLastError();
}

bool IsInUse(DWORD error)
{
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_ACCESS_DENIED;
}
