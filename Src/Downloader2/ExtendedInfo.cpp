#include "Downloader2/ExtendedInfo.h"

#include "com/Lifetime.h"
#include "HostServices/HostIdentity.h"
#include "HostServices/OutsideText.h"
#include "Include/UnionReply.h"
#include "InternalInclude/KoDataPlugin/KoUrlManagerProxyBindReport.h"
#include "Log/Log.h"
#include "Ostrel/Config.h"

#include <algorithm>
#include <deque>

using namespace UtilKo::Network;

namespace
{
constexpr int kMissingCode = 1;

// A list that loads asks once for each record that lacks its extended information. Sent all at once, the requests of
// a long list would make its start pay for every one of them, so only these many are out at a time, and the rest go
// in the order asked for as answers come or their time runs out.
constexpr size_t kMostRequestsOut = 16;

// A server that never answers would otherwise keep the places for good.
constexpr uint64_t kTimeOutTicks = 30;

VidExtInfo ReadFields(const tinyxml2::XMLElement* fields)
{
    VidExtInfo info{ReadChildUnsigned(fields, "duration"), std::nullopt};
    if (fields->FirstChildElement("second_title"))
        info.secondTitle = ReadChildText(fields, "second_title");  // An empty one too.
    return info;
}

std::optional<VidExtInfo> ReadFirstUsableResult(const Union::CUnionReply& reply, const CStringW& function)
{
    for (const Union::UnionReplyResult& result : reply.Results())
    {
        if (result.id.empty())
            LOG_INFO_FMT_AS(function, L"[{}]id empty");
        else if (const int retcode = result.retcode.value_or(kMissingCode); retcode != 0)
            LOG_INFO_FMT_AS(function, L"[{}][error]id={},retcode={}！", result.id, retcode);
        else if (result.fields)
            return ReadFields(result.fields);
    }
    return std::nullopt;
}

struct ExtInfoRequest
{
    CStringW vid;
    const wchar_t* owner;
    std::function<bool()> isAwaited;
    std::function<void(const VidExtInfo&)> store;
};

void HandleReply(const UrlReply& reply, const ExtInfoRequest& request);

// Main thread only.
class CRequestQueue
{
public:
    CRequestQueue() = default;
    CRequestQueue(const CRequestQueue&) = delete;
    CRequestQueue& operator=(const CRequestQueue&) = delete;
    ~CRequestQueue() { LeaveAloneAtProcessExit(m_waiting); }

    void Add(ExtInfoRequest request)
    {
        m_waiting.push_back(std::move(request));
        StartWhatFits();
    }

    void Tick()
    {
        ++m_ulTicks;
        for (; !m_out.empty() && m_out.front().deadline <= m_ulTicks; m_out.pop_front())
        {
            const Place& place = m_out.front();
            LOG_INFO_FMT_AS(FormatText(L"%s::RequestVidExtInfo", place.owner),
                            L"[{}]RequestVidExtInfo timed out, vid={}", place.vid);
        }
        StartWhatFits();
    }

private:
    // A place among those out, which a request holds until its answer comes or its time runs out.
    struct Place
    {
        uint64_t serial;
        uint64_t deadline;  // In ticks.
        CStringW vid;
        const wchar_t* owner;
    };

    void StartWhatFits()
    {
        while (m_out.size() < kMostRequestsOut && !m_waiting.empty())
        {
            ExtInfoRequest request = std::move(m_waiting.front());
            m_waiting.pop_front();
            // One that nobody awaits any more is not sent.
            if (request.isAwaited())
                Begin(std::move(request));
        }
    }

    void Begin(ExtInfoRequest request)
    {
        KoUrlRequestSimpleGenerator url(
            FillUrlTemplate(GetLiveServerUrl(L"CGI_GET_UNION_VIDEO_INFO_2001"), PercentEncode(request.vid)));
        url.AddHeader(std::string("Referer: ") + kSiteDomain);
        url.AddHeader(std::string("origin: ") + kSiteDomain);
        url.AddHeader("Content-Type: application/json");

        Place place{++m_ulSerial, m_ulTicks + kTimeOutTicks, request.vid, request.owner};
        const bool started = KoUrlManagerProxyBindReport::BeginRequest(
                                 url, CallbackScheduler::MainThread,
                                 [this, serial = place.serial, request = std::move(request)](IUrlTask* task) {
                                     if (FreePlace(serial))
                                         StartWhatFits();
                                     HandleReply(ReadReply(task), request);
                                 })
                                 .IsStarted();
        // The answer comes later on this thread, if at all.
        if (started)
            m_out.push_back(std::move(place));
    }

    // False when the place was given up already.
    bool FreePlace(uint64_t serial)
    {
        const auto place = std::ranges::find(m_out, serial, &Place::serial);
        if (place == m_out.end())
            return false;
        m_out.erase(place);
        return true;
    }

    std::deque<ExtInfoRequest> m_waiting;
    std::deque<Place> m_out;  // In the order sent, and so of their deadlines.
    uint64_t m_ulSerial = 0;
    uint64_t m_ulTicks = 0;
};

CRequestQueue g_requests;

void HandleReply(const UrlReply& reply, const ExtInfoRequest& request)
{
    if (!request.isAwaited())
        return;

    const CStringW function = FormatText(L"%s::RequestVidExtInfo::<lambda_1>::operator ()", request.owner);
    if (reply.failed)
    {
        LOG_INFO_FMT_AS(function, L"[{}]RequestVidExtInfo failed");
        return;
    }

    try
    {
        const std::optional<VidExtInfo> info = ParseVidExtInfo(reply.body, request.owner);
        if (info)
            request.store(*info);
        LOG_INFO_FMT_AS(function, info ? L"[{}]ParseVidExtInfo success" : L"[{}]ParseVidExtInfo failed");
    }
    catch (const std::exception&)
    {
        LOG_INFO_FMT_AS(function, L"[{}]ParseVidExtInfo exception");
    }
}
}  // namespace

std::optional<VidExtInfo> ParseVidExtInfo(std::string_view body, const wchar_t* owner)
{
    if (body.empty())
        return std::nullopt;

    const CStringW function = FormatText(L"%s::ParseVidExtInfo", owner);
    const Union::CUnionReply reply(body);
    if (!reply.IsXml())
        LOG_INFO_FMT_AS(function, L"[{}]LoadXML fail");
    else if (!reply.HasRoot())
        LOG_INFO_FMT_AS(function, L"[{}]pElemRoot empty");
    else if (const int error = reply.ErrorNumber().value_or(kMissingCode); error != 0)
        LOG_INFO_FMT_AS(function, L"[{}]errormsg={},errorno={}", reply.ErrorText(), error);
    else
        return ReadFirstUsableResult(reply, function);
    return std::nullopt;
}

void RequestVidExtInfo(CStringView vid, const wchar_t* owner, std::function<bool()> isAwaited,
                       std::function<void(const VidExtInfo&)> store)
{
    g_requests.Add({CStringW(vid), owner, std::move(isAwaited), std::move(store)});
}

void TickVidExtInfoRequests()
{
    g_requests.Tick();
}
