#pragma once

#include "com/String.h"

#include <tinyxml2.h>

#include <optional>
#include <string_view>
#include <vector>

// Gives the text of the first child element called `name`, decoded from UTF-8. Answers E_INVALIDARG for a null
// `element` or `out`, and S_FALSE when there is no such child or it has no text; `out` is written only with S_OK.
HRESULT GetChildElementText(const tinyxml2::XMLElement* element, const char* name, BSTR* out);

// The same text as a string, empty when there is none.
CStringW ReadChildText(const tinyxml2::XMLElement* element, const char* name);

// The decimal number that a text starts with: 0 when it starts with none, the nearest limit when it is out of range.
// There is no value when the element or its text is missing.
std::optional<int> ReadInt(const tinyxml2::XMLElement* element);
std::optional<int> ReadChildInt(const tinyxml2::XMLElement* element, const char* name);
std::optional<unsigned long> ReadChildUnsigned(const tinyxml2::XMLElement* element, const char* name);

namespace Union
{

// What a reply says about one id.
struct UnionReplyResult
{
    CStringW id;
    std::optional<int> retcode;
    const tinyxml2::XMLElement* fields = nullptr;  // Null when missing. It lives as long as the reply.
};

// A reply of the union-information services:
//
//     <root>
//         <errorno>0</errorno> <errormsg>...</errormsg>
//         <results> <id>...</id> <retcode>0</retcode> <fields>...</fields> </results>
//         <results> ...
//
// It reports what is there and judges nothing: what a missing code means, and what to log, is each caller's rule.
class CUnionReply
{
public:
    explicit CUnionReply(std::string_view body);

    // False for an empty or malformed body, which then has no root either.
    bool IsXml() const { return !m_document.Error(); }
    bool HasRoot() const { return Root() != nullptr; }

    std::optional<int> ErrorNumber() const;
    CStringW ErrorText() const;

    // In document order, those with an empty id included.
    std::vector<UnionReplyResult> Results() const;

private:
    const tinyxml2::XMLElement* Root() const;

    tinyxml2::XMLDocument m_document;
};

}  // namespace Union
