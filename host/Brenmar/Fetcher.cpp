/*
 * Downloads one transfer into a partial file, checks it and moves it to its final name. Run drives
 * Download, which opens the partial file and goes through the URLs; Request feeds the received
 * bytes to Begin and Append, and Verify compares the MD5. The steps that touch the file or call
 * the listener run through UnlessCancelled, under the mutex that Cancel takes, while waiting for a
 * server happens outside it. The position in the file, m_nSize, carries over from one URL to the
 * next, which is what makes resuming work.
 */
#include "host/Brenmar/Fetcher.h"

#include "com/Files.h"
#include "com/Md5.h"
#include "host/Brenmar/Cache.h"
#include "host/Control.h"
#include "PemloxBase/Paths.h"

#include <algorithm>
#include <thread>

#include <winhttp.h>

namespace
{
constexpr size_t kSliceSize = size_t{1} << 16;
constexpr double kBytesPerKB = 1024;
// Also the shortest time span that a speed is computed over.
constexpr auto kReportInterval = std::chrono::milliseconds(200);

// The catalogue has no network to slow it down, so its bytes are paced for the eye to follow.
constexpr auto kCatalogueSliceTime = std::chrono::milliseconds(15);

constexpr int kModule = 0;
constexpr int kVideoDiskFull = 1510029;
constexpr int kFileDiskFull = 1001;
constexpr int kUnreachable = 1510001;
constexpr int kWrongBytes = 1510002;
constexpr int kDiskError = 1510003;

constexpr char kGeneralFileType[] = "10";
}  // namespace

namespace host
{

CFetcher::CFetcher(Transfer transfer, hvdlproxy::IHVDataTransportOfflineTaskListener& listener)
    : m_transfer(std::move(transfer)), m_listener(listener), m_strPartialFile(PartialFileOf(m_transfer.PlayKey()))
{
}

void CFetcher::Run()
{
    const Outcome outcome = Download();
    UnlessCancelled([&] {
        // The handle was opened without delete sharing, so the file has to be closed before
        // Publish can move it.
        m_file.reset();
        // A failed move replaces the outcome, so the listener hears of the disk failure and not of
        // a finished transfer.
        ReportEnd(outcome == Outcome::Done ? Publish() : outcome);
        return outcome;
    });
}

void CFetcher::Cancel()
{
    // Waits for a step in progress to end. The flag is never cleared, so later steps are skipped.
    const std::lock_guard lock(m_mutex);
    m_bCancelled = true;
    m_file.reset();
}

CFetcher::Outcome CFetcher::LastDiskFailure()
{
    // Has to be called straight after the failed call, before anything else can overwrite the
    // thread's last error.
    const DWORD error = GetLastError();
    return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL ? Outcome::DiskFull : Outcome::DiskError;
}

CFetcher::Outcome CFetcher::UnlessCancelled(const std::function<Outcome()>& step)
{
    const std::lock_guard lock(m_mutex);
    return m_bCancelled ? Outcome::Cancelled : step();
}

CFetcher::Outcome CFetcher::Download()
{
    if (const Outcome opened = UnlessCancelled([this] { return OpenPartialFile(); }); opened != Outcome::Done)
        return opened;

    // Also the result when the transfer has no URLs.
    Outcome outcome = Outcome::Unreachable;
    for (const std::string& url : m_transfer.urls)
    {
        // When the result is wrong, the bytes from before may be to blame, so the URL gets a second try without them.
        const bool resumed = m_nSize > 0;
        outcome = DownloadFrom(url);
        if (resumed && outcome == Outcome::WrongBytes)
            outcome = DownloadFrom(url);
        // Only a failure that another URL might avoid leads to the next one; success, disk trouble
        // and cancellation end the loop.
        if (outcome != Outcome::Unreachable && outcome != Outcome::WrongBytes)
            break;
    }
    return outcome;
}

CFetcher::Outcome CFetcher::DownloadFrom(const std::string& url)
{
    // Not under the lock as a whole, so that Cancel need not wait for a slow server.
    const Outcome received = Request(url);
    return UnlessCancelled([&] {
        const Outcome outcome = received == Outcome::Done ? Verify() : received;
        if (outcome != Outcome::WrongBytes)
            return outcome;
        // Wrong bytes are dropped at once, so the next attempt starts at 0 instead of appending to
        // them.
        return Truncate() == Outcome::Done ? outcome : Outcome::DiskError;
    });
}

CFetcher::Outcome CFetcher::Request(const std::string& url)
{
    const bool paced = !IsUnderControl() && GetText(kServer).empty() && url.starts_with(ServerUrl());
    std::optional<Outcome> outcome;
    // Handles each piece of the body as it arrives. The head is examined only on the first call,
    // and the first step that fails makes this call and the later ones return false.
    const auto receive = [&](const HttpReply& head, std::string_view bytes) {
        if (!outcome)
            outcome = UnlessCancelled([&] { return Begin(head); });
        while (outcome == Outcome::Done && !bytes.empty())
        {
            const std::string_view slice = bytes.substr(0, kSliceSize);
            bytes.remove_prefix(slice.size());
            // Sleeps outside the lock, so Cancel is not held up by the pacing.
            if (paced)
                std::this_thread::sleep_for(kCatalogueSliceTime);
            outcome = UnlessCancelled([&] { return Append(slice); });
        }
        return outcome == Outcome::Done;
    };

    // Asks for the rest only: with 500 bytes in the partial file, the range starts at offset 500,
    // the first byte not yet stored.
    const HttpReply reply = Fetch({.url = url, .rangeStart = static_cast<uint64_t>(m_nSize)}, receive);
    receive(reply, {});  // A reply without a body has not been looked at yet.
    // A total of 0 stands for an unknown length, which can never count as too short; only the
    // reply's error tells then.
    const bool brokenOff = reply.error != ERROR_SUCCESS || m_nSize < m_nTotal;
    // The bytes of a broken-off reply stay in the file, and the next URL continues after them. The
    // call above has made sure that outcome holds a value.
    return outcome == Outcome::Done && brokenOff ? Outcome::Unreachable : *outcome;
}

CFetcher::Outcome CFetcher::OpenPartialFile()
{
    base::CreateAllDirectory(GetFolderOf(m_strPartialFile));
    // OPEN_ALWAYS keeps the contents of an existing partial file, which is what a later run
    // resumes from.
    m_file = AdoptHandle(CreateFileW(m_strPartialFile.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                     OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER end{};
    // Seeking to the end gives the size so far and also puts the write position where Append has
    // to continue.
    if (!m_file || !SetFilePointerEx(m_file.get(), {}, &end, FILE_END))
        return LastDiskFailure();
    m_nSize = end.QuadPart;
    return Outcome::Done;
}

CFetcher::Outcome CFetcher::Truncate()
{
    m_nSize = 0;
    const bool emptied = SetFilePointerEx(m_file.get(), {}, nullptr, FILE_BEGIN) && SetEndOfFile(m_file.get());
    return emptied ? Outcome::Done : LastDiskFailure();
}

CFetcher::Outcome CFetcher::Begin(const HttpReply& head)
{
    // The server has nothing from that offset on, so the partial file cannot be a proper beginning
    // of its file. As wrong bytes it gets emptied and fetched anew.
    if (head.status == kRangeNotSatisfiable)
        return Outcome::WrongBytes;
    if (head.status != HTTP_STATUS_OK && head.status != HTTP_STATUS_PARTIAL_CONTENT)
        return Outcome::Unreachable;

    // A server that ignores the range sends everything again.
    const Outcome outcome = head.status == HTTP_STATUS_OK && m_nSize > 0 ? Truncate() : Outcome::Done;
    // The content length covers only what this reply sends: 500 bytes stored and 1000 announced
    // make a total of 1500. After a full reply Truncate has already set m_nSize to 0, so this has
    // to come after it.
    m_nTotal = head.contentLength ? static_cast<int64_t>(*head.contentLength + m_nSize) : 0;
    return outcome;
}

CFetcher::Outcome CFetcher::Append(std::string_view bytes)
{
    DWORD written = 0;
    // A slice has at most 65536 bytes, so the cast to DWORD loses nothing.
    if (!WriteFile(m_file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr))
        return LastDiskFailure();
    if (written < bytes.size())
        return Outcome::DiskFull;

    m_nSize += written;
    m_nReceived += written;
    // Comes last because the listener may cancel the transfer from within the report, which closes
    // m_file. m_nextReport starts at the clock's epoch, so the first slice is reported at once.
    if (Clock::now() >= m_nextReport)
        ReportProgress();
    return Outcome::Done;
}

CFetcher::Outcome CFetcher::Verify()
{
    const CStringW expected = FromUtf8(m_transfer.Param("dl_param_file_md5"));
    // Without an expected MD5 any contents pass.
    const bool matches = expected.empty() || EqualsIgnoreCase(expected, FromUtf8(Md5OfFile(m_file.get())));
    return matches ? Outcome::Done : Outcome::WrongBytes;
}

CFetcher::Outcome CFetcher::Publish()
{
    const CStringW destination = DestinationOf(m_transfer);
    // The copy flag lets the move work when the destination is on another volume.
    if (!MoveFileExW(m_strPartialFile.c_str(), destination.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED))
        return LastDiskFailure();

    // The length may have been unknown until now; this makes the last report show the transfer as
    // complete.
    m_nTotal = m_nSize;
    ReportProgress();
    return Outcome::Done;
}

void CFetcher::ReportProgress()
{
    const Clock::time_point now = Clock::now();
    m_nextReport = now + kReportInterval;
    // Counting at least 200 ms keeps an early report from showing an absurd speed: 51200 bytes
    // after 50 ms are 50 KB / 0.2 s = 250 KB/s. The speed is the average since construction and
    // leaves out bytes found in the partial file.
    const std::chrono::duration<double> elapsed = std::max<Clock::duration>(now - m_started, kReportInterval);
    const auto speedKBps = static_cast<int>(static_cast<double>(m_nReceived) / kBytesPerKB / elapsed.count());
    m_listener.OnDownloadProgressUpdate(m_transfer.id, 0, speedKBps, m_nSize, m_nTotal, "");
}

// Cancelled never gets here, because Run calls this only while the transfer is not cancelled, so
// the last branch stands for DiskError. A full disk has two codes, chosen by the type of file.
void CFetcher::ReportEnd(Outcome outcome)
{
    const auto fail = [this](int code, const char* text) {
        m_listener.OnDownloadError(m_transfer.id, kModule, code, text);
    };

    if (outcome == Outcome::Done)
        m_listener.OnDownloadFinished(m_transfer.id);
    else if (outcome == Outcome::Unreachable)
        fail(kUnreachable, "no URL delivered the file");
    else if (outcome == Outcome::WrongBytes)
        fail(kWrongBytes, "the file is not the expected one");
    else if (outcome == Outcome::DiskFull)
        fail(m_transfer.Param("task_file_type") == kGeneralFileType ? kFileDiskFull : kVideoDiskFull, "disk full");
    else
        fail(kDiskError, "the file cannot be written");
}

}  // namespace host
