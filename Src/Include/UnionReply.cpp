#include "Include/UnionReply.h"

#include <cstdlib>

namespace
{

constexpr int kDecimal = 10;

const tinyxml2::XMLElement* FindChild(const tinyxml2::XMLElement* element, const char* name)
{
    return element ? element->FirstChildElement(name) : nullptr;
}

// Null when the element is missing or its text is empty.
const char* FindText(const tinyxml2::XMLElement* element)
{
    const char* text = element ? element->GetText() : nullptr;
    return text && *text ? text : nullptr;
}

}  // namespace

HRESULT GetChildElementText(const tinyxml2::XMLElement* element, const char* name, BSTR* out)
{
    if (!element || !out)
        return E_INVALIDARG;
    const char* text = FindText(FindChild(element, name));
    return text ? CopyToBstr(FromUtf8(text), out) : S_FALSE;
}

CStringW ReadChildText(const tinyxml2::XMLElement* element, const char* name)
{
    CComBSTR text;
    GetChildElementText(element, name, text.Put());
    return text;
}

std::optional<int> ReadInt(const tinyxml2::XMLElement* element)
{
    static_assert(sizeof(long) == sizeof(int), "strtol saturates at the limits of int");
    const char* text = FindText(element);
    if (!text)
        return std::nullopt;
    return std::strtol(text, nullptr, kDecimal);
}

std::optional<int> ReadChildInt(const tinyxml2::XMLElement* element, const char* name)
{
    return ReadInt(FindChild(element, name));
}

std::optional<unsigned long> ReadChildUnsigned(const tinyxml2::XMLElement* element, const char* name)
{
    const char* text = FindText(FindChild(element, name));
    if (!text)
        return std::nullopt;
    return std::strtoul(text, nullptr, kDecimal);
}

namespace Union
{

CUnionReply::CUnionReply(std::string_view body)
{
    m_document.Parse(body.data(), body.size());
}

std::optional<int> CUnionReply::ErrorNumber() const
{
    return ReadChildInt(Root(), "errorno");
}

CStringW CUnionReply::ErrorText() const
{
    return ReadChildText(Root(), "errormsg");
}

std::vector<UnionReplyResult> CUnionReply::Results() const
{
    std::vector<UnionReplyResult> results;
    for (auto* result = FindChild(Root(), "results"); result; result = result->NextSiblingElement("results"))
        results.push_back({ReadChildText(result, "id"), ReadChildInt(result, "retcode"), FindChild(result, "fields")});
    return results;
}

const tinyxml2::XMLElement* CUnionReply::Root() const
{
    return IsXml() ? m_document.RootElement() : nullptr;
}

}  // namespace Union
