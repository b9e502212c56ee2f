#include "Include/UnionInfoFields.h"

#include "Include/UnionReply.h"
#include "PemloxBase/Text.h"

namespace Union
{
namespace
{

std::vector<int> ReadIntList(const tinyxml2::XMLElement& parent, const char* name)
{
    std::vector<int> list;
    for (const auto* item = parent.FirstChildElement(name); item; item = item->NextSiblingElement(name))
    {
        if (const std::optional<int> number = ReadInt(item))
            list.push_back(*number);
    }
    return list;
}

std::vector<CStringW> ReadStringList(const tinyxml2::XMLElement& parent, const char* name)
{
    std::vector<CStringW> list;
    for (const auto* item = parent.FirstChildElement(name); item; item = item->NextSiblingElement(name))
    {
        if (CStringW text = FromUtf8(item->GetText()); !text.empty())
            list.push_back(std::move(text));
    }
    return list;
}

// False for a field of an unknown type.
bool ReadField(UnionInfoNode& node, const tinyxml2::XMLElement& parent, const UnionInfoField& field)
{
    const char* name = field.name.c_str();
    switch (field.type)
    {
    case UnionFieldType::Int:
        node.intFields[field.name] = ReadChildInt(&parent, name).value_or(0);
        return true;
    case UnionFieldType::IntList:
        node.intListFields[field.name] = ReadIntList(parent, name);
        return true;
    case UnionFieldType::String:
        node.stringFields[field.name] = ReadChildText(&parent, name);
        return true;
    case UnionFieldType::StringList:
        node.stringListFields[field.name] = ReadStringList(parent, name);
        return true;
    case UnionFieldType::PlusSeparatedList:
        node.stringListFields[field.name] = base::split(ReadChildText(&parent, name), L'+');
        return true;
    }
    return false;
}

template <class Value>
Value ValueOrDefault(const std::map<std::string, Value>& values, const std::string& name)
{
    const auto found = values.find(name);
    return found == values.end() ? Value() : found->second;
}

}  // namespace

void ParseUnionInfoFields(UnionInfoNode& node, const tinyxml2::XMLElement* fieldsElement, const UnionInfoFields& fields)
{
    if (!fieldsElement)
        return;
    for (const UnionInfoField& field : fields)
    {
        if (!ReadField(node, *fieldsElement, field))
            return;
    }
}

int GetIntField(const UnionInfoNode& node, const std::string& name)
{
    return ValueOrDefault(node.intFields, name);
}

CStringW GetStringField(const UnionInfoNode& node, const std::string& name)
{
    return ValueOrDefault(node.stringFields, name);
}

std::vector<CStringW> GetStringListField(const UnionInfoNode& node, const std::string& name)
{
    return ValueOrDefault(node.stringListFields, name);
}

}  // namespace Union
