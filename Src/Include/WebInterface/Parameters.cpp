#include "Include/WebInterface/Parameters.h"

#include "Config/ParseJson.h"
#include "HostServices/OutsideText.h"

namespace webinterface
{

CParameters::CParameters(const CComBSTR& text)
{
    const std::unique_ptr<Json::CharReader> reader = MakeJsonReader();
    m_bHadReader = reader != nullptr;
    if (reader)
        m_root = ParseJson(*reader, ToUtf8(text));
}

CStringW ReadText(const Json::Value& value)
{
    return FromUtf8(value.asString());
}

CStringW ReadRawText(const Json::Value& value)
{
    CStringW text = ReadText(value);
    if (text.find(L'\0') != CStringW::npos)
        throw Json::LogicError("the text holds a NUL");
    return text;
}

CStringW ReadCommandValue(const Json::Value& value)
{
    return EscapeCommandValue(ReadText(value));
}

}  // namespace webinterface
