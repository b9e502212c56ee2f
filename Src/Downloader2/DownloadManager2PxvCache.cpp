#include "Downloader2/DownloadManager2.h"

#include "Log/Log.h"

#include <algorithm>

namespace
{
constexpr std::wstring_view kFormatsBestFirst[] = {L"uhd", L"hdr10", L"fhd", L"sshd", L"shd", L"hd", L"sd"};

// Null when no task has a known format.
const CBaseVideoInfo* FindBestFormat(const std::vector<CComPtr<CVideoDownloader2>>& tasks)
{
    for (const std::wstring_view formatName : kFormatsBestFirst)
    {
        const auto best =
            std::ranges::find_if(tasks, [&](const auto& task) { return task->Record().m_strFormatName == formatName; });
        if (best != tasks.end())
            return &(*best)->Record();
    }
    return nullptr;
}
}  // namespace

HRESULT CDownloadManager2::GetLocalFile(BSTR vid, BSTR formatName, long /*reserved*/, BSTR* file)
{
    if (!file)
        return E_FAIL;
    *file = nullptr;

    Task task;
    if (FAILED(GetVideoDownloaderImpl(vid, formatName, &task)) || !task->Record().HasLocalFile())
        return S_FALSE;
    return CopyToBstr(task->Record().m_strLocalFile, file);
}

HRESULT CDownloadManager2::GetDownloadPlayInfo(BSTR /*vid*/, BSTR /*formatName*/, BSTR* /*playInfo*/)
{
    LOG_ERROR_UTF8("[{}]Unsupported.");
    return E_NOTIMPL;
}

HRESULT CDownloadManager2::GetBestLocalFile(BSTR vid, BSTR* file, BSTR* formatName)
{
    // A lesser format does not step in when the best one has no file.
    const CBaseVideoInfo* best = vid ? FindBestFormat(m_tasks.FindAll(vid)) : nullptr;
    if (!best || !best->HasLocalFile())
        return E_FAIL;

    CopyToBstr(best->m_strLocalFile, file);
    CopyToBstr(best->m_strFormatName, formatName);
    return S_OK;
}
