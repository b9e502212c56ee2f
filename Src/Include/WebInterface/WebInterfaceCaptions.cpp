#include "Include/WebInterface/Handlers.h"

#include "HostServices/SiblingModules.h"
#include "Include/WebInterface/Answers.h"
#include "Include/WebInterface/Parameters.h"
#include "Solvane/DataManager.h"

#include <vector>

namespace webinterface
{
namespace
{

enum CaptionError : int
{
    kEmptyParams = -1,
    kNoReader = -2,
    kInvalidJson = -3,
    kRootIsNotArray = -4,
};

// Owns the texts that a CaptionEntry points to.
struct Caption
{
    CStringW name;
    int64_t id = 0;
    int64_t startTime = 0;
    int64_t endTime = 0;
    CStringW targetText;
    CStringW originText;

    CaptionEntry Entry() const
    {
        return {name.c_str(), id, startTime, endTime, targetText.c_str(), originText.c_str()};
    }
};

Caption ReadCaption(const std::string& name, const Json::Value& caption)
{
    return {
        .name = FromUtf8(name),
        .id = caption["id"].asInt64(),
        .startTime = caption["start_time"].asInt64(),
        .endTime = caption["end_time"].asInt64(),
        .targetText = ReadText(caption["target_text"]),
        .originText = ReadText(caption["origin_text"]),
    };
}

// Each element of the root is an object whose members are captions. Whatever is not an object is skipped.
std::vector<Caption> ReadCaptions(const Json::Value& root)
{
    std::vector<Caption> captions;
    for (const Json::Value& element : root)
    {
        if (!element.isObject())
            continue;
        for (const std::string& name : element.getMemberNames())
        {
            if (const Json::Value& caption = element[name]; caption.isObject())
                captions.push_back(ReadCaption(name, caption));
        }
    }
    return captions;
}

void PushCaptions(const std::vector<Caption>& captions)
{
    const auto receiver = FileCoCreateInstance<ILiveCaption>(kDataManagerModule, CLSID_LiveCaption);
    if (!receiver)
        return;

    std::vector<CaptionEntry> entries;
    entries.reserve(captions.size());
    for (const Caption& caption : captions)
        entries.push_back(caption.Entry());
    receiver->Push(static_cast<int>(entries.size()), entries.empty() ? nullptr : entries.data());
}

}  // namespace

CComBSTR LiveCaptionPush(const CComBSTR& params)
{
    if (params.IsEmpty())
        return MakeResult(kEmptyParams, L"empty params").ToJsonBSTR();

    const CParameters parsed(params);
    if (!parsed.HadReader())
        return MakeResult(kNoReader, L"reader is nullptr").ToJsonBSTR();
    if (parsed.IsJson() && !parsed.IsArray())
        return MakeResult(kRootIsNotArray, L"root is not array").ToJsonBSTR();

    const auto captions = parsed.Read(ReadCaptions, Json::arrayValue);
    if (!captions)
        return MakeResult(kInvalidJson, L"invalid json format").ToJsonBSTR();

    PushCaptions(*captions);
    return PlainAnswer();
}

}  // namespace webinterface
