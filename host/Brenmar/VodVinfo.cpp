#include "Brenmar/VodVinfo.h"

#include "host/Brenmar/Control.h"
#include "host/Brenmar/Routes.h"
#include "host/Core/Backend.h"
#include "host/Core/Modules.h"
#include "host/Core/Records.h"
#include "host/Core/Replies.h"

#include <winhttp.h>

struct business::VodVinfoRequest
{
    std::string url;
};

namespace
{
constexpr char kRoute[] = "/vinfo";

// The "14" is what marks a network error.
constexpr int kNetworkError = 1400001;

constexpr int kPlainFile = 1;
constexpr int kPlayableVideo = 2;
constexpr int64_t kMadeUpDurationMs = 60'000;

void Answer(const host::HttpReply& reply, business::IVodVinfoListener& listener)
{
    const bool arrived = reply.error == ERROR_SUCCESS;
    if (ZelProto::VodVideoInfo info; arrived && reply.status == HTTP_STATUS_OK && info.ParseFromString(reply.body))
        return listener.OnVinfoReceived(info);

    ZelProto::ErrorInfo error;
    if (!arrived || reply.status == HTTP_STATUS_OK || !error.ParseFromString(reply.body))
    {
        error.Clear();
        error.set_error_code(kNetworkError);
        error.set_sub_error_code(arrived ? reply.status : static_cast<int>(reply.error));
    }
    listener.OnVinfoFailed(error);
}

class CVinfoService final : public business::IVodVinfoRequester, public business::IVodVInfoDispatcher
{
public:
    std::shared_ptr<business::VodVinfoRequest> CreateRequest(const business::VodVinfoRequestParams& params) override
    {
        if (params.extInfo)
            host::RecordCall("CreateVinfoRequest", params.vid, params.cid, params.formatName, params.extInfo);
        else
            host::RecordCall("CreateVinfoRequest", params.vid, params.cid, params.formatName);
        if (!host::IsAvailable(L"CreateVinfoRequest"))
            return nullptr;

        const std::string query = host::VideoQuery(ToUtf8(params.vid), ToUtf8(params.formatName));
        return std::make_shared<business::VodVinfoRequest>(
            business::VodVinfoRequest{host::ServerUrl() + kRoute + query});
    }

    void Dispatch(std::shared_ptr<business::VodVinfoRequest> request,
                  std::shared_ptr<business::IVodVinfoListener> listener) override
    {
        host::PostReply(request->url, [url = request->url, listener = std::move(listener)] {
            Answer(host::Fetch({.url = url}), *listener);
        });
    }
};

CVinfoService g_service;

std::string RouteOf(const std::string& vid)
{
    return kRoute + host::VideoQuery(vid, {});
}
}  // namespace

namespace business
{

IVodVinfoRequester& GetVodVinfoRequester()
{
    return g_service;
}

IVodVInfoDispatcher& GetVodVInfoDispatcher()
{
    return g_service;
}

std::string GenerateExtInfo2(const std::string& link, const std::string& formatId)
{
    return "link=" + link + ";format=" + formatId;
}

}  // namespace business

namespace host
{

ZelProto::VodVideoInfo MakeVinfo(const std::string& vid, const std::string& format, int64_t size)
{
    ZelProto::VodVideoInfo info;
    info.set_vid(vid);
    info.set_link(vid);
    info.set_keyid(vid + '.' + format);
    info.set_media_format(kPlainFile);
    info.set_video_state(kPlayableVideo);
    info.set_duration_ms(kMadeUpDurationMs);
    info.set_file_size(size);
    info.mutable_current_format()->set_format_id(format);
    info.mutable_current_format()->set_name(format);
    info.mutable_current_format()->set_file_size(size);
    info.add_clips_info()->set_main_url(ServerUrl() + "/media" + VideoQuery(vid, format));
    return info;
}

void ScriptVinfo(const std::string& vid, const ZelProto::VodVideoInfo& info)
{
    ScriptHttp(RouteOf(vid), HttpReply{.body = info.SerializeAsString()});
}

void ScriptVinfo(const std::string& vid, const ZelProto::ErrorInfo& error)
{
    ScriptHttp(RouteOf(vid), HttpReply{.status = HTTP_STATUS_NOT_FOUND, .body = error.SerializeAsString()});
}

void ScriptEveryVinfo(int64_t size)
{
    ScriptHttp(kRoute, [size](const HttpRequest& request) {
        const auto info = MakeVinfo(QueryValue(request.url, L"vid"), QueryValue(request.url, L"defn"), size);
        return HttpReply{.body = info.SerializeAsString()};
    });
}

}  // namespace host
