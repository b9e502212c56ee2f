#include "TaskList/XmlAttributes.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr int kDecimal = 10;

template <class Number>
std::optional<Number> Parse(const char* text, Number (*parse)(const char*, char**, int))
{
    return text ? std::optional(parse(text, nullptr, kDecimal)) : std::nullopt;
}

const tinyxml2::XMLAttribute* FindBetween(const tinyxml2::XMLAttribute* begin, const tinyxml2::XMLAttribute* end,
                                          const char* name)
{
    for (const tinyxml2::XMLAttribute* attribute = begin; attribute != end; attribute = attribute->Next())
    {
        if (std::strcmp(attribute->Name(), name) == 0)
            return attribute;
    }
    return nullptr;
}
}  // namespace

CAttributeReader::CAttributeReader(const tinyxml2::XMLElement* element)
    : m_pFirst(element ? element->FirstAttribute() : nullptr), m_pNext(m_pFirst)
{
}

const char* CAttributeReader::Find(const char* name)
{
    const tinyxml2::XMLAttribute* found = FindBetween(m_pNext, nullptr, name);
    if (!found)
        found = FindBetween(m_pFirst, m_pNext, name);
    if (!found)
        return nullptr;
    m_pNext = found->Next();
    return found->Value();
}

std::optional<uint64_t> CAttributeReader::UInt64(const char* name)
{
    return Parse(Find(name), _strtoui64);
}

std::optional<ULONG> CAttributeReader::ULong(const char* name)
{
    return Parse(Find(name), std::strtoul);
}

std::optional<long> CAttributeReader::Long(const char* name)
{
    return Parse(Find(name), std::strtol);
}

ULONG CAttributeReader::ULongOrZero(const char* name)
{
    const ULONG value = ULong(name).value_or(0);
    return value == ULONG_MAX ? 0 : value;
}
