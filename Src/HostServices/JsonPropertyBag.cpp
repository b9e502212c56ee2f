#include "HostServices/JsonPropertyBag.h"

#include <json/value.h>
#include <json/writer.h>

#include <type_traits>

namespace
{
template <class Value>
Json::Value ToJson(const Value& value)
{
    if constexpr (std::is_same_v<Value, JsonPropertyBag>)
        return value.ToJsonValue();
    else if constexpr (std::is_same_v<Value, CStringW>)
        return ToUtf8(value);
    else if constexpr (std::is_same_v<Value, ULONG>)
        return static_cast<Json::UInt>(value);
    else if constexpr (std::is_same_v<Value, std::monostate>)
        return Json::nullValue;
    else
        return value;
}

template <class Value>
void WriteMembers(Json::Value& object, const JsonPropertyBag::Members<Value>& members)
{
    for (const auto& [name, value] : members)
        object[name] = ToJson(value);
}

template <class List>
void WriteLists(Json::Value& object, const JsonPropertyBag::Members<List>& lists)
{
    for (const auto& [name, list] : lists)
    {
        Json::Value& array = object[name] = Json::nullValue;
        for (const auto& element : list)
            array.append(ToJson(element));
    }
}
}  // namespace

Json::Value JsonPropertyBag::ToJsonValue() const
{
    Json::Value object;
    WriteMembers(object, m_mapWString);
    WriteMembers(object, m_mapString);
    WriteMembers(object, m_mapInt);
    WriteMembers(object, m_mapUInt);
    WriteMembers(object, m_mapDouble);
    WriteMembers(object, m_mapBool);
    WriteMembers(object, m_mapULong);
    WriteMembers(object, m_mapObject);
    WriteMembers(object, m_mapNull);
    WriteLists(object, m_mapStringList);
    WriteLists(object, m_mapWStringSet);
    WriteLists(object, m_mapIntList);
    WriteLists(object, m_mapUIntList);
    WriteLists(object, m_mapObjectList);
    return object;
}

CComBSTR JsonPropertyBag::ToJsonBSTR() const
{
    Json::StreamWriterBuilder writer;
    writer["commentStyle"] = "None";
    writer["indentation"] = "";
    return CComBSTR(FromUtf8(Json::writeString(writer, ToJsonValue())));
}
