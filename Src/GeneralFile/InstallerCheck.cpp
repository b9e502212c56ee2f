#include "GeneralFile/InstallerCheck.h"

#include "com/Files.h"
#include "com/Md5.h"

CInstallerCheck::CInstallerCheck(const CStringW& path)
{
    m_dwOpenError = RetryWhileInUse([&]() -> DWORD {
        m_file = AdoptHandle(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                         FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
        return m_file ? ERROR_SUCCESS : GetLastError();
    });
}

const wchar_t* CInstallerCheck::OpenFailure() const
{
    if (m_dwOpenError == ERROR_SUCCESS)
        return nullptr;
    return IsInUse(m_dwOpenError) ? L"another program holds it" : L"it cannot be opened";
}

std::optional<CStringW> CInstallerCheck::ComputeMd5()
{
    const std::string md5 = Md5OfStream([this](std::span<char> buffer) {
        const std::lock_guard lock(m_mutex);
        return m_file ? ReadSome(m_file.get(), buffer) : std::nullopt;
    });
    if (md5.empty())
        return std::nullopt;
    return FromUtf8(md5);
}

UniqueHandle CInstallerCheck::TakeFile()
{
    const std::lock_guard lock(m_mutex);
    return std::move(m_file);
}
