#include "Downloader2/ExtendedInfo.h"

#include "HostServices/HostIdentity.h"
#include "HostServices/OutsideText.h"
#include "Include/UnionReply.h"
#include "InternalInclude/KoDataPlugin/KoUrlManagerProxyBindReport.h"
#include "Log/Log.h"
#include "Ostrel/Config.h"

using namespace UtilKo::Network;

namespace
{
constexpr int kMissingCode = 1;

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

void HandleReply(const UrlReply& reply, const wchar_t* owner, const std::function<bool()>& isAwaited,
                 const std::function<void(const VidExtInfo&)>& store)
{
    if (!isAwaited())
        return;

    const CStringW function = FormatText(L"%s::RequestVidExtInfo::<lambda_1>::operator ()", owner);
    if (reply.failed)
    {
        LOG_INFO_FMT_AS(function, L"[{}]RequestVidExtInfo failed");
        return;
    }

    try
    {
        const std::optional<VidExtInfo> info = ParseVidExtInfo(reply.body, owner);
        if (info)
            store(*info);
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
    KoUrlRequestSimpleGenerator request(
        FillUrlTemplate(GetLiveServerUrl(L"CGI_GET_UNION_VIDEO_INFO_2001"), PercentEncode(vid)));
    request.AddHeader(std::string("Referer: ") + kSiteDomain);
    request.AddHeader(std::string("origin: ") + kSiteDomain);
    request.AddHeader("Content-Type: application/json");
    KoUrlManagerProxyBindReport::BeginRequest(
        request, CallbackScheduler::MainThread,
        [owner, isAwaited = std::move(isAwaited), store = std::move(store)](IUrlTask* task) {
            HandleReply(ReadReply(task), owner, isAwaited, store);
        });
}
