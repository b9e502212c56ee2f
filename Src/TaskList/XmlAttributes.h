#pragma once

#include "com/String.h"

#include <tinyxml2.h>

#include <array>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <optional>

// Reads the attributes of one element, which may be null. Each search goes on from the previous find, so reading them
// in the order in which they were written takes one pass.
//
// Numbers are decimal and read as the C runtime does: up to the first character that is no digit, 0 without any.
class CAttributeReader
{
public:
    explicit CAttributeReader(const tinyxml2::XMLElement* element);

    // Null when the attribute is missing.
    const char* Find(const char* name);

    // Empty when the attribute is missing.
    CStringW Text(const char* name) { return FromUtf8(Find(name)); }

    std::optional<uint64_t> UInt64(const char* name);
    std::optional<ULONG> ULong(const char* name);
    std::optional<long> Long(const char* name);

    // For a timestamp or a flag: 0 when the attribute is missing or holds the largest value, as "-1" does.
    ULONG ULongOrZero(const char* name);

private:
    const tinyxml2::XMLAttribute* m_pFirst;
    const tinyxml2::XMLAttribute* m_pNext;
};

inline void WriteAttribute(tinyxml2::XMLElement& element, const char* name, CStringView text)
{
    element.SetAttribute(name, ToUtf8(text).c_str());
}

// Signed or unsigned as its type is.
void WriteAttribute(tinyxml2::XMLElement& element, const char* name, std::integral auto number)
{
    std::array<char, sizeof("-18446744073709551615")> digits{};
    std::to_chars(digits.data(), &digits.back(), number);
    element.SetAttribute(name, digits.data());
}
