/*
 * Downloads a single video or a whole V-bar through the video manager and prints its events. Both
 * ways put their tasks into m_vecFollowed through Follow and then share AwaitFollowed, which
 * waits, stops the manager and judges the result by the tasks' statuses. A V-bar takes an extra
 * step: its tasks are known only when OnAddDownload answers the request, and m_strVBarId, emptied
 * by that answer or by an error, is the signal between the two.
 */
#include "host/PemloxHost/VideoClient.h"

#include "host/PemloxHost/Console.h"

#include <fmt/format.h>

#include <algorithm>

namespace
{
using Video = IVideoDownloader2;

CComPtr<Video> AsVideo(IDispatch* task)
{
    return CComPtr(task).As<Video>();
}

// Includes the format because tasks are looked up by both. Events and progress must use the same
// label, since it is what finds the bar to remove.
std::string LabelOf(Video& video)
{
    return Get(video, &Video::get_Vid) + ' ' + Get(video, &Video::get_FormatName);
}

void PrintTitled(std::string_view event, Video& video)
{
    PrintEvent(event, LabelOf(video), Get(video, &Video::get_Name));
}

bool IsComplete(const CComPtr<Video>& video)
{
    return Get(*video, &Video::get_DownloadStatus) == DOWNLOAD_STATUS_COMPLETED;
}

// Any other status counts as ended, so a stopped or failed task does not hold up the wait.
bool IsUnderWay(const CComPtr<Video>& video)
{
    const DOWNLOAD_STATUS status = Get(*video, &Video::get_DownloadStatus);
    return status == DOWNLOAD_STATUS_WAITING || status == DOWNLOAD_STATUS_DOWNLOADING;
}
}  // namespace

const IDispEventSimpleImpl::Event CVideoClient::kEvents[] = {
    On<&CVideoClient::OnDownloadStart>(1),    On<&CVideoClient::OnDownloadStop>(2),
    On<&CVideoClient::OnDownloadComplete>(3), On<&CVideoClient::OnDownloadErr>(5),
    On<&CVideoClient::OnAddDownload>(6),      On<&CVideoClient::OnDownloadSpeed>(7),
    On<&CVideoClient::OnAddDownloadErr>(12),
};

CVideoClient::CVideoClient() : IDispEventSimpleImpl(DIID__IDownloadManagerEvents2, kEvents)
{
    DispEventAdvise(m_spManager.Get());
}

CVideoClient::~CVideoClient()
{
    DispEventUnadvise(m_spManager.Get());
}

bool CVideoClient::DownloadVideo(const CComBSTR& vid, const CComBSTR& format)
{
    CComPtr<Video> video;
    // Only a task that the manager does not have yet is added; a saved one is resumed by Follow.
    if (FAILED(m_spManager->GetVideoDownloader2(vid.Get(), format.Get(), video.Put())))
    {
        tagDOWN_TASK record{};
        record.Vid = vid.Get();
        // No title is known at this point, so the id stands in for it.
        record.Name = vid.Get();
        record.FormatName = format.Get();
        m_spManager->AddTasks(&record, 1, nullptr);
        m_spManager->GetVideoDownloader2(vid.Get(), format.Get(), video.Put());
    }
    // If the task could not be added, nothing is followed and AwaitFollowed returns false.
    if (video)
        Follow(video);
    return AwaitFollowed();
}

bool CVideoClient::DownloadVBar(const CComBSTR& vbarId, const CComBSTR& format)
{
    // Set before the request, because the answer is recognised by this id.
    m_strVBarId = ToUtf8(vbarId);
    m_strVBarFormat = ToUtf8(format);
    // A refused request is not waited for, as its answer might never come to empty the id.
    if (SUCCEEDED(m_spManager->AddVBar(vbarId.Get(), nullptr, format.Get())))
        PumpUntil([this] { return m_strVBarId.empty(); });
    return AwaitFollowed();
}

void CVideoClient::Follow(const CComPtr<Video>& video)
{
    // Complete tasks are kept too: they count towards the result, and an empty list would mean
    // failure.
    m_vecFollowed.push_back(video);
    if (IsComplete(video))
        PrintTitled("up to date", *video);
    else if (!IsUnderWay(video))
        m_spManager->StartDownload(CComBSTR(FromUtf8(Get(*video, &Video::get_Vid))).Get(),
                                   CComBSTR(FromUtf8(Get(*video, &Video::get_FormatName))).Get());
}

bool CVideoClient::AwaitFollowed()
{
    // A task that waits while nothing runs would wait for ever: the host is offline, or allows no download.
    PumpUntil([this] {
        // With nothing followed, none_of is true at once and the wait ends.
        return std::ranges::none_of(m_vecFollowed, IsUnderWay) ||
               !Get(*m_spManager, &IDownloadManager2::GetIsDownloading);
    });

    // After a minute the manager resumes the rest of its list, which nobody here asked for.
    m_spManager->StopAll();
    // Lets the events caused by stopping be handled before the statuses are read.
    PumpUntilDone();
    // all_of is true for an empty list, so that case has to be ruled out first.
    return !m_vecFollowed.empty() && std::ranges::all_of(m_vecFollowed, IsComplete);
}

void CVideoClient::OnDownloadStart(IDispatch* task)
{
    PrintTitled("started", *AsVideo(task));
}

void CVideoClient::OnDownloadStop(IDispatch* task)
{
    PrintTitled("stopped", *AsVideo(task));
}

void CVideoClient::OnDownloadComplete(IDispatch* task)
{
    PrintTitled("completed", *AsVideo(task));
}

void CVideoClient::OnDownloadErr(IDispatch* task)
{
    const CComPtr<Video> video = AsVideo(task);
    VIDEO_DOWNLOAD_ERROR code{};
    CComBSTR message;
    video->GetErrorInfo(&code, message.Put());
    PrintEvent("failed", LabelOf(*video), fmt::format("{} {}", static_cast<int>(code), ToUtf8(message)));
}

// The V-bar's tasks are picked here, before any has started and been given another format by the server.
void CVideoClient::OnAddDownload(ULONG count, BSTR title)
{
    // Taking the id ends the wait in DownloadVBar. An event that comes while no V-bar is awaited
    // finds it empty and is ignored.
    const std::string vbarId = std::exchange(m_strVBarId, {});
    if (vbarId.empty())
        return;

    PrintEvent("added", vbarId, fmt::format("{}, {} new", ToUtf8(title), count));
    // Goes through the whole list and not just the new tasks, so that saved ones are resumed. If
    // all three videos of a V-bar are saved already, the count is 0 and yet all three are
    // followed.
    for (const CComPtr<Video>& video : VideosOf(*m_spManager))
    {
        if (Get(*video, &Video::get_VBarID) == vbarId && Get(*video, &Video::get_FormatName) == m_strVBarFormat)
            Follow(video);
    }
}

void CVideoClient::OnDownloadSpeed(IDispatch* task, ULONG speed)
{
    const CComPtr<Video> video = AsVideo(task);
    PrintProgress(LabelOf(*video), Get(*video, &Video::get_DownloadSize), Get(*video, &Video::get_FileSize), speed);
}

void CVideoClient::OnAddDownloadErr(BSTR vbarId, BSTR /*vid*/, BSTR message)
{
    // Ends the wait in DownloadVBar; as this answer adds nothing to follow, a fresh client then
    // reports failure.
    m_strVBarId.clear();
    PrintEvent("failed", ToUtf8(vbarId), ToUtf8(message));
}
