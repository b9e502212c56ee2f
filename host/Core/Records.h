#pragma once

#include "Brenmar/HttpReport.h"
#include "com/String.h"
#include "host/Core/Api.h"
#include "host/Core/Backend.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// What the host was asked to do, in order. Nothing is kept unless a test has taken control. Narrow texts are UTF-8.
namespace host
{

struct LogLine
{
    std::string module;
    std::string line;
    int level = 0;
    std::string file;
    int lineNumber = 0;
};

struct Notification
{
    std::string event;
    std::string param;

    bool operator==(const Notification&) const = default;
};

// A request that the URL manager started, with its network options.
struct StartedRequest : HttpRequest
{
    bool httpDns = false;
    int httpVersion = 0;
    bool multiConnection = false;
};

struct Records
{
    std::vector<std::string> calls;     // Such as "UploadMode4(7)".
    std::vector<std::string> commands;  // The URL-scheme commands.
    std::vector<LogLine> log;
    std::vector<std::string> reports;  // The queries of the statistics reports.
    std::vector<Notification> notifications;
    std::vector<StartedRequest> requests;
    std::vector<business::CgiHttpRequestStatusInfo> requestStatuses;
};

// A copy of all records.
HOST_API Records Recorded();

// The calls that begin with the prefix, and the log lines that contain the text.
HOST_API std::vector<std::string> Calls(std::string_view prefix = {});
HOST_API std::vector<std::string> LoggedLines(std::string_view text = {});

HOST_API void ClearRecords();

// A long test may switch recording off.
HOST_API void SetRecording(bool recording);

// CheckAdvise calls less CheckUnadvise calls, for each sink where that is not 0. Clearing the records or switching them
// off does not affect it.
HOST_API std::map<std::string, int> AdviseBalance();

// For the libraries. While recording, runs the writer under the records' lock; otherwise does nothing.
HOST_API void Record(const std::function<void(Records&)>& write);
HOST_API void CountAdvise(CStringView sink, int change);

template <class T>
std::string DescribeArgument(const T& argument)
{
    if constexpr (std::is_arithmetic_v<T>)
        return std::to_string(argument);
    else if constexpr (std::is_convertible_v<T, std::string_view>)
        return std::string(argument);
    else
        return ToUtf8(argument);
}

// Records "name(first, second)" from numbers and from narrow or wide texts.
template <class... Arguments>
void RecordCall(std::string_view name, const Arguments&... arguments)
{
    Record([&](Records& records) {
        std::string list;
        [[maybe_unused]] const char* separator = "";
        ((list += std::exchange(separator, ", ") + DescribeArgument(arguments)), ...);
        records.calls.push_back(std::string(name) + '(' + list + ')');
    });
}

}  // namespace host
