#include "Include/WebInterface/Handlers.h"

#include "Brenmar/Client.h"
#include "com/Lifetime.h"
#include "HostServices/SiblingModules.h"
#include "HostServices/UserData.h"
#include "Include/WebInterface/Answers.h"
#include "Include/WebInterface/Parameters.h"
#include "Wendrel/AppLogin.h"

namespace webinterface
{
namespace
{

constexpr int kEventReportRate = 100;

struct ReportedEvent
{
    CStringW name;
    std::map<std::string, std::string> params;
};

bool IsLoggedIn()
{
    static CModuleStatic<IPemloxAppLogin> loginObject;
    if (!loginObject)
        loginObject = CreateComObjectFromDll<IPemloxAppLogin>(kAppLoginModule, CLSID_AppLogin);

    long state = 0;
    if (loginObject)
        loginObject->GetLoginState(&state);
    return state == kLoginStateLoggedIn;
}

// Parameters that are not strings are left out.
std::optional<ReportedEvent> ReadEvent(const Json::Value& root)
{
    if (!root["event"].isString())
        return std::nullopt;

    ReportedEvent event{ReadText(root["event"]), {}};
    if (const Json::Value& params = root["params"]; params.isObject())
    {
        for (const std::string& name : params.getMemberNames())
        {
            if (params[name].isString())
                event.params[name] = params[name].asString();
        }
    }
    return event;
}

}  // namespace

CComBSTR getLoginStatus(const CComBSTR& /*params*/)
{
    JsonPropertyBag bag;
    bag.m_mapInt["status"] = IsLoggedIn() ? 1 : -1;
    return bag.ToJsonBSTR();
}

CComBSTR getUserType(const CComBSTR& /*params*/)
{
    JsonPropertyBag bag;
    bag.m_mapInt["vip"] = IsVipUser() ? 1 : 0;
    return bag.ToJsonBSTR();
}

CComBSTR getSession(const CComBSTR& /*params*/)
{
    CComBSTR session;
    business::GetNetBarSession(session.Put());
    return session;
}

CComBSTR GetUSKeyInfo(const CComBSTR& /*params*/)
{
    const auto [uniqueId, usKey] = business::GetUSKeyInfo();

    JsonPropertyBag bag;
    bag.m_mapWString["uniqueid"] = FromUtf8(uniqueId);
    LOG_ANSWER(bag.ToJsonBSTR());  // The key is a secret, and is added only now.
    bag.m_mapWString["uskey"] = FromUtf8(usKey);
    return bag.ToJsonBSTR();
}

CComBSTR reportFerrelEvent(const CComBSTR& params)
{
    if (auto event = CParameters(params).Read(ReadEvent).value_or(std::nullopt))
        business::VideoReportEventSafety(event->name, std::move(event->params), kEventReportRate);
    return L"";
}

}  // namespace webinterface
