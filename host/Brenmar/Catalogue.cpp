#include "host/Brenmar/Catalogue.h"

#include "com/Files.h"
#include "com/Md5.h"
#include "host/Brenmar/Control.h"
#include "host/Brenmar/Routes.h"
#include "host/Core/Backend.h"
#include "host/Programs/Contract.h"
#include "PemloxBase/Paths.h"

#include <fmt/format.h>
#include <json/json.h>

#include <algorithm>
#include <random>

#include <winhttp.h>

namespace
{
using host::HttpReply;
using host::HttpRequest;

struct Episode
{
    std::string_view id;
    std::string_view title;
    std::string_view subtitle;
    int seconds;
};

struct Format
{
    std::string_view id;
    int bytesPerSecond;
};

constexpr std::string_view kSeriesTitle = "山海小记";
constexpr Episode kEpisodes[] = {
    {"shanhai01", "山海小记 第1集", "出发", 100},
    {"shanhai02", "山海小记 第2集", "过海", 50},
    {"shanhai03", "山海小记 第3集", "归来", 40},
};
constexpr Format kFormats[] = {{"sd", 30'000}, {"hd", 60'000}, {"shd", 120'000}, {"fhd", 240'000}};

constexpr wchar_t kInstaller[] = L"SampleInstaller.exe";
constexpr char kInstallerRoute[] = "/games/installer.exe";

constexpr int kNoSuchVideo = 1300080;
constexpr int kTipApplies = 2;

template <class Entry, size_t kCount>
const Entry* Find(const Entry (&table)[kCount], std::string_view id)
{
    const Entry* found = std::ranges::find(table, id, &Entry::id);
    return found == std::end(table) ? nullptr : found;
}

// The same bytes every time for the video that a URL asks for; nothing when there is no such video.
std::optional<std::string> GenerateMedia(const std::string& url)
{
    const Episode* episode = Find(kEpisodes, host::QueryValue(url, L"vid"));
    const Format* format = Find(kFormats, host::QueryValue(url, L"defn"));
    if (!episode || !format)
        return std::nullopt;

    const int size = episode->seconds * format->bytesPerSecond;
    std::string bytes(size, '\0');
    std::ranges::generate(bytes, [random = std::minstd_rand(size)]() mutable { return static_cast<char>(random()); });
    return bytes;
}

std::optional<std::string> ReadInstaller()
{
    return ReadWholeFile(base::GetModuleFolder(GetCurrentModule()) + kInstaller);
}

HttpReply ServeBytes(std::optional<std::string> bytes)
{
    return bytes ? HttpReply{.body = std::move(*bytes)} : HttpReply{.status = HTTP_STATUS_NOT_FOUND};
}

HttpReply ServeVinfo(const HttpRequest& request)
{
    const std::optional<std::string> media = GenerateMedia(request.url);
    if (!media)
    {
        ZelProto::ErrorInfo error;
        error.set_error_code(kNoSuchVideo);
        return {.status = HTTP_STATUS_NOT_FOUND, .body = error.SerializeAsString()};
    }

    ZelProto::VodVideoInfo info = host::MakeVinfo(host::QueryValue(request.url, L"vid"),
                                                  host::QueryValue(request.url, L"defn"), std::ssize(*media));
    info.mutable_clips_info(0)->set_cmd5(Md5Of(*media));
    return {.body = info.SerializeAsString()};
}

// Nothing that the catalogue knows needs escaping in XML.
std::string Element(std::string_view name, std::string_view content)
{
    return fmt::format("<{0}>{1}</{0}>", name, content);
}

// `fieldsOf` answers the empty text for an id that it does not know, which is then left out of the reply.
HttpReply ServeUnion(const HttpRequest& request, std::string (*fieldsOf)(const std::string& id))
{
    std::string results;
    for (const CStringW& wideId : SplitNonEmpty(FromUtf8(host::QueryValue(request.url, L"ids")), L','))
    {
        const std::string id = ToUtf8(wideId);
        if (const std::string fields = fieldsOf(id); !fields.empty())
            results += Element("results", Element("id", id) + Element("retcode", "0") + Element("fields", fields));
    }
    return {.body = Element("root", Element("errorno", "0") + results)};
}

std::string VideoFields(const std::string& id)
{
    const Episode* episode = Find(kEpisodes, id);
    if (!episode)
        return {};
    return Element("vid", id) + Element("c_title_detail", episode->title) + Element("second_title", episode->subtitle) +
           Element("duration", std::to_string(episode->seconds));
}

std::string VBarFields(const std::string& id)
{
    if (id != ToUtf8(host::kSampleSeries))
        return {};

    std::string fields = Element("cover_id", id) + Element("title", kSeriesTitle);
    for (const Episode& episode : kEpisodes)
        fields += Element("video_ids", episode.id);
    return fields;
}

// The catalogue has a tip only for the videos that it lacks.
HttpReply ServeErrorText(const HttpRequest& request)
{
    const bool known = std::ranges::any_of(kEpisodes, [&](const Episode& episode) {
        return request.body.find(fmt::format("\"{}\"", episode.id)) != std::string::npos;
    });

    Json::Value root;
    Json::Value& tip = root["cache_response_list"][0]["tip_list"][0];
    tip["download_state"] = known ? 0 : kTipApplies;
    tip["tip"] = "视频不存在或已下架";
    return {.body = root.toStyledString()};
}

struct Route
{
    std::string_view id;
    HttpReply (*serve)(const HttpRequest& request);
};

constexpr Route kRoutes[] = {
    {"/vinfo", ServeVinfo},
    {"/media", [](const HttpRequest& request) { return ServeBytes(GenerateMedia(request.url)); }},
    {"/union/video", [](const HttpRequest& request) { return ServeUnion(request, VideoFields); }},
    {"/union/vbar", [](const HttpRequest& request) { return ServeUnion(request, VBarFields); }},
    {"/download-text", ServeErrorText},
    {kInstallerRoute, [](const HttpRequest&) { return ServeBytes(ReadInstaller()); }},
};

HttpReply Serve(const HttpRequest& request)
{
    const std::optional<host::UrlParts> url = host::SplitUrl(request.url);
    const Route* route = url ? Find(kRoutes, url->path) : nullptr;
    return route ? route->serve(request) : HttpReply{.status = HTTP_STATUS_NOT_FOUND};
}

// The host needs no set-up call, so the catalogue joins it when this library is loaded.
[[maybe_unused]] const bool g_joined = (host::SetCatalogue(Serve), true);
}  // namespace

host::GameOffer host::SampleGame()
{
    const CStringW keyId = L"xingtu";
    return {.keyId = keyId,
            .name = L"星途",
            .url = FromUtf8(ServerUrl() + kInstallerRoute),
            .md5 = FromUtf8(Md5Of(ReadInstaller().value_or(""))),
            .registryKey = kSampleGamesKey + keyId,
            .registryValue = kSampleGameValue};
}
