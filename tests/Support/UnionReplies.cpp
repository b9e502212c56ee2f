#include "Support/UnionReplies.h"

#include "com/String.h"
#include "host/Core/Settings.h"

void UseRoad(VBarRoad road)
{
    // The plug-in is the default.
    if (road == VBarRoad::Http)
        host::SetNumber(host::Remote(L"pc_new_union_431_pb_request"), 0);
}

void PrintTo(VBarRoad road, std::ostream* out)
{
    *out << (road == VBarRoad::Plugin ? "Plugin" : "Http");
}

std::string XmlElement(const std::string& name, const std::string& content)
{
    return '<' + name + '>' + content + "</" + name + '>';
}

std::string UnionReplyOf(const std::string& results)
{
    return XmlElement("root", XmlElement("errorno", "0") + results);
}

std::string UnionResultOf(const std::string& id, const std::string& fields)
{
    return XmlElement("results", XmlElement("id", id) + XmlElement("retcode", "0") + XmlElement("fields", fields));
}

std::string VideoResultOf(const std::string& vid)
{
    return UnionResultOf(vid, XmlElement("vid", vid) + XmlElement("c_title_detail", "Episode " + vid) +
                                  XmlElement("pic160x90", "http://pictures/" + vid));
}

std::vector<std::string> NumberedIds(const std::string& prefix, int first, int last)
{
    std::vector<std::string> ids;
    for (int number = first; number <= last; ++number)
        ids.push_back(prefix + std::to_string(number));
    return ids;
}

void ScriptVBar(const std::string& id, const std::vector<std::string>& vids, const std::string& listName)
{
    std::string fields = XmlElement("title", "Series " + id) + XmlElement("cover_id", id);
    for (const std::string& vid : vids)
        fields += XmlElement(listName, vid);
    host::ScriptHttp("/union/vbar?ids=" + id, {.body = UnionReplyOf(UnionResultOf(id, fields))});
}

void ScriptVideoBatches()
{
    host::ScriptHttp("/union/video?ids=", [](const host::HttpRequest& request) {
        std::string results;
        for (const CStringW& vid : SplitNonEmpty(FromUtf8(request.url.substr(request.url.find('=') + 1)), L','))
            results.insert(0, VideoResultOf(ToUtf8(vid)));
        return host::HttpReply{.body = UnionReplyOf(results)};
    });
}
