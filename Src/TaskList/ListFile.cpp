#include "TaskList/ListFile.h"

#include "com/Files.h"
#include "com/Handle.h"
#include "Log/Log.h"
#include "Ostrel/Folders.h"
#include "PemloxBase/Paths.h"

#include <cerrno>

namespace
{
DWORD MoveOver(const CStringW& source, const CStringW& target)
{
    return RetryWhileInUse([&]() -> DWORD {
        const bool moved =
            MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        return moved ? ERROR_SUCCESS : GetLastError();
    });
}
}  // namespace

CStringW GetListFolder()
{
    return GetAppDataPath() + L"xml\\0\\";
}

CListFile::CListFile(CStringView fileName) : m_strPath(GetListFolder().append(fileName))
{
    base::CreateAllDirectory(GetFolderOf(m_strPath));
}

CListFile::LoadResult CListFile::Load(const wchar_t* function)
{
    if (!base::CheckFileExist(m_strPath))
        return {};

    m_bDamaged = true;
    const UniqueFile file(_wfopen(m_strPath.c_str(), L"rb"));
    if (const int openError = errno; !file)
    {
        LOG_ERROR_FMT_AS(function, L"[{}]!file, operenResult = {}.", openError);
        return {};
    }

    auto document = std::make_unique<CListDocument>();
    const tinyxml2::XMLError parseError = document->Load(file.get());
    if (parseError != tinyxml2::XML_SUCCESS || !document->List())
        return {nullptr, parseError};

    m_bDamaged = false;
    return {std::move(document)};
}

DWORD CListFile::Save(const CListDocument& snapshot)
{
    const std::lock_guard lock(m_writeMutex);
    ExchangeQueued(nullptr);
    return Replace(snapshot, L".tmp");
}

void CListFile::Queue(std::unique_ptr<CListDocument> snapshot)
{
    ExchangeQueued(std::move(snapshot));
}

DWORD CListFile::SaveQueued()
{
    const std::lock_guard lock(m_writeMutex);
    const std::unique_ptr<CListDocument> snapshot = ExchangeQueued(nullptr);
    return snapshot ? Replace(*snapshot, L".tmp") : ERROR_SUCCESS;
}

DWORD CListFile::SaveAtProcessExit(const CListDocument& snapshot)
{
    // A killed thread may still have the usual temporary file open.
    return Replace(snapshot, L".exit.tmp");
}

std::unique_ptr<CListDocument> CListFile::ExchangeQueued(std::unique_ptr<CListDocument> snapshot)
{
    const std::lock_guard lock(m_queueMutex);
    return std::exchange(m_spQueued, std::move(snapshot));
}

DWORD CListFile::Replace(const CListDocument& snapshot, const wchar_t* temporarySuffix)
{
    const CStringW temporary = m_strPath + temporarySuffix;
    const std::string bytes = snapshot.Print();

    DWORD error = RetryWhileInUse([&] { return WriteWholeFile(temporary, bytes); });
    if (error == ERROR_SUCCESS)
        error = SetDamagedFileAside();
    if (error == ERROR_SUCCESS)
        error = MoveOver(temporary, m_strPath);
    if (error != ERROR_SUCCESS)
        DeleteFileW(temporary.c_str());
    return error;
}

DWORD CListFile::SetDamagedFileAside()
{
    if (!m_bDamaged)
        return ERROR_SUCCESS;
    const DWORD error = MoveOver(m_strPath, m_strPath + L".bad");
    if (error != ERROR_SUCCESS && error != ERROR_FILE_NOT_FOUND)
        return error;
    m_bDamaged = false;
    return ERROR_SUCCESS;
}
