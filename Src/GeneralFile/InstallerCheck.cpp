#include "GeneralFile/InstallerCheck.h"

#include "com/Files.h"
#include "com/Md5.h"

CInstallerCheck::CInstallerCheck(const CStringW& path)
{
    const DWORD error = RetryWhileInUse([&]() -> DWORD {
        m_file = AdoptHandle(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                         FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
        return m_file ? ERROR_SUCCESS : GetLastError();
    });
    m_bHeldElsewhere = IsInUse(error);
}

CStringW CInstallerCheck::ComputeMd5()
{
    return FromUtf8(Md5OfStream([this](std::span<char> buffer) {
        const std::lock_guard lock(m_mutex);
        return m_file ? ReadSome(m_file.get(), buffer) : std::nullopt;
    }));
}

UniqueHandle CInstallerCheck::TakeFile()
{
    const std::lock_guard lock(m_mutex);
    return std::move(m_file);
}
