#include "Include/WebInterface/Handlers.h"

#include "Brenmar/RemoteConfig.h"
#include "Include/WebInterface/Answers.h"
#include "Include/WebInterface/HostCommand.h"
#include "Include/WebInterface/Parameters.h"
#include "PemloxBase/UrlCoding.h"

namespace webinterface
{
namespace
{

// Makes a host command of a call's parameters. An empty command stands for none.
using CommandBuilder = CStringW (*)(const Json::Value& params);

CStringW ReadValueIfString(const Json::Value& value)
{
    return value.isString() ? ReadCommandValue(value) : CStringW();
}

int ReadIfInt(const Json::Value& value)
{
    return value.isInt() ? value.asInt() : 0;
}

CStringW PairUnlessEmpty(const CStringW& key, const CStringW& value)
{
    return value.empty() ? CStringW() : CStringW(key + value);
}

CStringW MiniPayPair(const Json::Value& params)
{
    return PairUnlessEmpty(L"&minipayurl=", ReadValueIfString(params["minipayurl"]));
}

CStringW LoginCommand(const Json::Value& params)
{
    return FormatText(L"pemlox://sso/login=1&parent=%s", ReadCommandValue(params["parent"])) + MiniPayPair(params);
}

CStringW LogoutCommand(const Json::Value& params)
{
    return FormatText(L"pemlox://sso/logout=1&parent=%s", ReadCommandValue(params["parent"]));
}

CStringW SwitchAccountCommand(const Json::Value& params)
{
    const CStringW command =
        FormatText(L"pemlox://sso/changeaccount=1&parent=%s&silentlogout=%d&hidephone=%d",
                   ReadValueIfString(params["parent"]), ReadIfInt(params["silent"]), ReadIfInt(params["hidephone"]));
    return command + MiniPayPair(params);
}

CStringW SearchCommand(const Json::Value& params)
{
    return FormatText(L"pemlox://openSearchPage/keyword=%s&qs=%s", ReadCommandValue(params["keyword"]),
                      base::FormUrlEncode(ReadText(params["qs"])));
}

// "expansion" and "sourceUrl" are passed whole, so a page may add any launch key through them.
CStringW PlayCommand(const Json::Value& params)
{
    const CStringW expansion = ReadRawText(params["expansion"]);
    const CStringW lid = ReadCommandValue(params["lid"]);
    const CStringW cid = ReadCommandValue(params["cid"]);
    const CStringW vid = ReadCommandValue(params["vid"]);
    const auto startTime = static_cast<unsigned>(params["startTime"].asInt());
    if (!cid.empty() || !vid.empty())
    {
        return FormatText(L"pemlox://sso/%s&start=%u", expansion, startTime) + PairUnlessEmpty(L"&lid=", lid) +
               PairUnlessEmpty(L"&cid=", cid) + PairUnlessEmpty(L"&vid=", vid);
    }

    const CStringW pid = ReadCommandValue(params["pid"]);
    const CStringW mid = ReadCommandValue(params["mid"]);
    const CStringW streamId = ReadCommandValue(params["streamid"]);
    const CStringW definition = ReadCommandValue(params["defn"]);
    if (!streamId.empty())
        return FormatText(L"pemlox://sso/%s&pid=%s&mid=%s&sid=%s&defn=%s", expansion, pid, mid, streamId, definition);

    const CStringW sourceUrl = ReadRawText(params["sourceUrl"]);
    return sourceUrl.empty() ? CStringW() : FormatText(L"pemloxex://openportal/%s&portalurl=%s", expansion, sourceUrl);
}

CComBSTR Run(const CStringW& command)
{
    if (!command.empty())
        ExecuteHostCommand(command.c_str());
    return PlainAnswer();
}

CComBSTR RunIfReadable(const CParameters& params, CommandBuilder build)
{
    return Run(params.Read(build).value_or(CStringW()));
}

// Parameters that cannot be read count as none.
CComBSTR RunAlways(const CParameters& params, CommandBuilder build)
{
    return Run(params.Read(build).value_or(build(Json::objectValue)));
}

}  // namespace

CComBSTR login(const CComBSTR& params)
{
    return RunAlways(CParameters(params), LoginCommand);
}

CComBSTR logout(const CComBSTR& params)
{
    return RunAlways(CParameters(params), LogoutCommand);
}

CComBSTR switchAccount(const CComBSTR& params)
{
    return RunAlways(CParameters(params), SwitchAccountCommand);
}

CComBSTR vipPurchase(const CComBSTR& /*params*/)
{
    if (business::GetRemoteConfigBoolean(L"pc_enable_minipay_url_new", true))
        OpenMiniPayNew();
    else
        OpenMiniPay();
    return PlainAnswer();
}

CComBSTR search(const CComBSTR& params)
{
    if (!params.Get())
        return MakeResult(-1, L"param error").ToJsonBSTR();

    const CParameters parsed(params);
    if (!parsed.HadReader())
    {
        LOG_TEXT(L"reader is nullpter");
        return L"";
    }
    return RunIfReadable(parsed, SearchCommand);
}

CComBSTR play(const CComBSTR& params)
{
    if (!params.Get())
        return PlainAnswer();

    const CParameters parsed(params);
    if (!parsed.HadReader())
    {
        LOG_TEXT(L"reader is nullptr");
        return L"";
    }
    return RunIfReadable(parsed, PlayCommand);
}

}  // namespace webinterface
