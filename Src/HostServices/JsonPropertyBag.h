#pragma once

#include "com/Bstr.h"
#include "com/String.h"

#include <json/forwards.h>

#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

// Builds a JSON object from typed maps, which its owner fills directly. Names and narrow texts are UTF-8. Every new
// bag holds "code" = 0; an owner that does not want it erases it.
struct JsonPropertyBag
{
    template <class Value>
    using Members = std::map<std::string, Value>;

    // An empty list is written as null. A name that is in several maps keeps the value of the one written last: they
    // are written in the order below, except that the nulls come before the lists.
    Json::Value ToJsonValue() const;

    // One line without blanks, members sorted by name.
    CComBSTR ToJsonBSTR() const;

    Members<CStringW> m_mapWString;
    Members<std::string> m_mapString;
    Members<int> m_mapInt{{"code", 0}};
    Members<unsigned> m_mapUInt;
    Members<double> m_mapDouble;
    Members<bool> m_mapBool;
    Members<ULONG> m_mapULong;
    Members<JsonPropertyBag> m_mapObject;
    Members<std::vector<std::string>> m_mapStringList;
    Members<std::set<CStringW>> m_mapWStringSet;
    Members<std::vector<int>> m_mapIntList;
    Members<std::vector<unsigned>> m_mapUIntList;
    Members<std::vector<JsonPropertyBag>> m_mapObjectList;
    Members<std::monostate> m_mapNull;
};
