#include "KoDataPlugin/UnionInfoRequest.h"

#include "host/Core/Backend.h"
#include "host/Core/Modules.h"
#include "host/Core/Records.h"
#include "host/Core/Replies.h"
#include "host/Core/Settings.h"
#include "PemloxBase/UrlCoding.h"

#include <tinyxml2.h>

namespace
{

using Callback = PxKoLogic::IKoUnionExtraDataFillUnionInfoCallback;
using Nodes = std::vector<std::shared_ptr<Union::UnionInfoNode>>;

constexpr int kRefused = 0;
constexpr int kNoUsableReply = -1;

struct Answer
{
    int errorCode = kNoUsableReply;
    Nodes nodes;
};

int ReadCode(const tinyxml2::XMLElement& parent, const char* name)
{
    const tinyxml2::XMLElement* code = parent.FirstChildElement(name);
    return code ? code->IntText(kNoUsableReply) : kNoUsableReply;
}

// The plug-in is not told which fields are wanted, so it offers each one both as a text and as a list.
std::shared_ptr<Union::UnionInfoNode> ReadNode(const tinyxml2::XMLElement& id, const tinyxml2::XMLElement& fields)
{
    auto node = std::make_shared<Union::UnionInfoNode>();
    node->id = FromUtf8(id.GetText());
    for (const auto* field = fields.FirstChildElement(); field; field = field->NextSiblingElement())
    {
        const CStringW text = FromUtf8(field->GetText());
        node->stringFields.try_emplace(field->Name(), text);
        if (!text.empty())
            node->stringListFields[field->Name()].push_back(text);
    }
    return node;
}

// Only the ids that the server knows get a node.
Answer ReadAnswer(const std::string& body)
{
    tinyxml2::XMLDocument document;
    if (document.Parse(body.data(), body.size()) != tinyxml2::XML_SUCCESS || !document.RootElement())
        return {};
    const tinyxml2::XMLElement& root = *document.RootElement();
    Answer answer{ReadCode(root, "errorno"), {}};
    if (answer.errorCode != 0)
        return answer;

    for (const auto* result = root.FirstChildElement("results"); result; result = result->NextSiblingElement("results"))
    {
        const tinyxml2::XMLElement* id = result->FirstChildElement("id");
        const tinyxml2::XMLElement* fields = result->FirstChildElement("fields");
        if (id && fields && ReadCode(*result, "retcode") == 0)
            answer.nodes.push_back(ReadNode(*id, *fields));
    }
    return answer;
}

std::string JoinForUrl(const std::vector<CStringW>& ids)
{
    std::string list;
    for (const CStringW& id : ids)
        list += (list.empty() ? "" : ",") + ToUtf8(base::UrlEncode(id, CP_UTF8));
    return list;
}

// Reads the back end's union routes. A test steers it by URL, as it does any request: it scripts the route, holds the
// reply, or has it refused through kRefusedUrls.
class CUnionInfoRequest final : public PxKoLogic::IKoUnionExtraDataFillUnionInfoRequest
{
public:
    int RequestByCids(const std::vector<CStringW>& cids, int) override { return Request("/union/vbar", cids); }
    int RequestByVids(const std::vector<CStringW>& vids, int) override { return Request("/union/video", vids); }
    void SetCallback(Callback* callback) override { m_pCallback = callback; }

private:
    int Request(const std::string& route, const std::vector<CStringW>& ids)
    {
        const std::string query = route + "?ids=" + JoinForUrl(ids);
        host::RecordCall("RequestUnionInfo", query);
        const std::string url = host::ServerUrl() + query;
        if (host::MatchesList(host::kRefusedUrls, url))
            return kRefused;

        static int lastRequestId = 0;
        const int requestId = ++lastRequestId;
        host::PostReply(url, [this, url, requestId, alive = std::weak_ptr(m_spAlive)] {
            host::Post(host::Thread::Main, [this, requestId, alive, answer = ReadAnswer(host::Fetch({url}).body)] {
                if (!alive.expired())
                    Deliver(requestId, answer);
            });
        });
        return requestId;
    }

    // As a plug-in may, it keeps the answer in the request until the callback has returned. So a callback that
    // destroys the request leaves it writing to freed memory, which the checked build finds.
    void Deliver(int requestId, const Answer& answer)
    {
        m_answer = answer;
        if (m_pCallback)
            m_pCallback->OnUnionExtraDataFillUnionInfoRequestFinish(requestId, m_answer.errorCode, m_answer.nodes);
        m_answer = {};
    }

    Callback* m_pCallback = nullptr;
    Answer m_answer;

    // Outstanding answers are dropped once the request is gone. It is destroyed, and they arrive, on the main thread.
    const std::shared_ptr<int> m_spAlive = std::make_shared<int>();
};

}  // namespace

PxKoLogic::IKoUnionExtraDataFillUnionInfoRequest* CreateKoUnionExtraDataFillUnionInfoRequest()
{
    return host::IsAvailable(kDataPluginModule) ? new CUnionInfoRequest : nullptr;
}

void DestroyKoUnionExtraDataFillUnionInfoRequest(PxKoLogic::IKoUnionExtraDataFillUnionInfoRequest* request)
{
    delete request;
}
