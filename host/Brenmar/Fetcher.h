#pragma once

#include "Brenmar/DataTransport.h"
#include "com/Handle.h"
#include "host/Brenmar/Control.h"
#include "host/Core/Backend.h"

#include <chrono>
#include <mutex>

namespace host
{

// Moves the bytes of one transfer. It tries the URLs in turn, each from where the partial file ends, and gives the file
// its name once it is whole and has the right MD5.
class CFetcher
{
public:
    CFetcher(Transfer transfer, hvdlproxy::IHVDataTransportOfflineTaskListener& listener);

    // Blocks until the transfer has ended, and tells the listener how.
    void Run();

    // Any thread. Once this returns, neither the disk nor the listener is touched again, although Run may still be
    // waiting for a server.
    void Cancel();

private:
    using Clock = std::chrono::steady_clock;

    // Of a step, or of the whole transfer.
    enum class Outcome
    {
        Done,
        Unreachable,
        WrongBytes,
        DiskFull,
        DiskError,
        Cancelled,
    };

    static Outcome LastDiskFailure();

    // Runs a step that touches the disk or the listener, unless the transfer has been cancelled.
    Outcome UnlessCancelled(const std::function<Outcome()>& step);

    Outcome Download();
    Outcome DownloadFrom(const std::string& url);
    Outcome Request(const std::string& url);
    Outcome OpenPartialFile();
    Outcome Truncate();
    Outcome Begin(const HttpReply& head);
    Outcome Append(std::string_view bytes);
    Outcome Verify();
    Outcome Publish();
    void ReportProgress();
    void ReportEnd(Outcome outcome);

    const Transfer m_transfer;
    hvdlproxy::IHVDataTransportOfflineTaskListener& m_listener;
    const CStringW m_strPartialFile;

    // Recursive, because the listener may stop the transfer.
    std::recursive_mutex m_mutex;
    bool m_bCancelled = false;
    UniqueHandle m_file;

    int64_t m_nSize = 0;
    int64_t m_nTotal = 0;
    int64_t m_nReceived = 0;
    const Clock::time_point m_started = Clock::now();
    Clock::time_point m_nextReport;
};

}  // namespace host
