/*
 * Writes the JSON request that asks about one video and finds the tip in the JSON reply.
 * ParseErrorTip goes down from the root to the response list, its first response and that one's
 * tip list. FindList checks both lists on the way and logs what is wrong, and the first matching
 * tip wins.
 */
#include "Downloader2/ErrorText.h"

#include "Config/ParseJson.h"
#include "Log/Log.h"

#include <json/writer.h>

namespace
{
constexpr int kCannotDownloadState = 2;
constexpr wchar_t kFunction[] = L"CVideoDownloader2::ParseVidExtInfo";

// A member that must be an array with something in it, and what to log when it is not.
struct RequiredList
{
    const char* name;
    const wchar_t* missingLine;
    const wchar_t* invalidLine;
};

constexpr RequiredList kResponses{"cache_response_list", L"[{}]cache_response_list is not member of root",
                                  L"[{}]rsp_list_obj is not valid"};
constexpr RequiredList kTips{"tip_list", L"[{}]tip_list is not member of rsp_item", L"[{}]tip_list_obj is not valid"};

// The result points into `parent` and is valid only as long as that lives.
const Json::Value* FindList(const Json::Value& parent, const RequiredList& required)
{
    // The type is checked first because isMember may only be asked of an object or a null value.
    if (!parent.isObject() || !parent.isMember(required.name))
        LOG_INFO_FMT_AS(kFunction, required.missingLine);
    else if (const Json::Value& list = parent[required.name]; !list.isArray() || list.empty())
        LOG_INFO_FMT_AS(kFunction, required.invalidLine);
    else
        return &list;
    return nullptr;
}
}  // namespace

std::string BuildErrorTextBody(CStringView vbarId, CStringView vid)
{
    Json::Value root;
    Json::Value& video = root["cache_request_list"].append(Json::objectValue);
    video["cid"] = ToUtf8(vbarId);
    video["vid"] = ToUtf8(vid);
    return Json::writeString(Json::StreamWriterBuilder(), root);
}

std::optional<CStringW> ParseErrorTip(std::string_view body)
{
    const std::optional<Json::Value> root = ParseJson(body);
    const Json::Value* responses = root ? FindList(*root, kResponses) : nullptr;
    // Element 0 exists, since FindList turns down an empty list.
    const Json::Value* tips = responses ? FindList((*responses)[0], kTips) : nullptr;
    if (!tips)
        return std::nullopt;

    for (const Json::Value& entry : *tips)
    {
        // A missing state reads as null, which converts to 0 and so does not match; a text there
        // makes asInt throw.
        if (entry["download_state"].asInt() == kCannotDownloadState && entry.isMember("tip"))
            return FromUtf8(entry["tip"].asString());
    }
    return CStringW();
}
