#pragma once

#include "com/String.h"

#include <json/value.h>

#include <optional>
#include <type_traits>

namespace webinterface
{

// The parameter text of one call, parsed.
//
// A page may send anything, and the JSON library throws when a value is read as a type that it cannot take. So a
// handler sees the values only inside a function that turns them into a request and does nothing else. If that function
// meets a wrong type there is no request, just as when the text does not parse, and nothing has been half done.
class CParameters
{
public:
    explicit CParameters(const CComBSTR& text);

    bool HadReader() const { return m_bHadReader; }
    bool IsJson() const { return m_root.has_value(); }
    bool IsArray() const { return m_root && m_root->isArray(); }

    // What `read` makes of the root; nothing unless the root is of the given type.
    template <class Reader, class Request = std::invoke_result_t<Reader, const Json::Value&>>
    std::optional<Request> Read(Reader read, Json::ValueType rootType = Json::objectValue) const
    {
        if (!m_root || m_root->type() != rootType)
            return std::nullopt;
        try
        {
            return read(*m_root);
        }
        catch (const Json::Exception&)
        {
            return std::nullopt;
        }
    }

private:
    bool m_bHadReader = false;
    std::optional<Json::Value> m_root;
};

// These are for use inside CParameters::Read.

// An absent member reads as empty, a number or a boolean as its text.
CStringW ReadText(const Json::Value& value);

// For a text that is passed on as it is. It must not hold a NUL, at which its receiver would cut it short.
CStringW ReadRawText(const Json::Value& value);

// For a text that is placed unencoded in a host command, where it must not be able to add a key.
CStringW ReadCommandValue(const Json::Value& value);

}  // namespace webinterface
