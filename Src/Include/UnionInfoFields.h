#pragma once

#include "com/String.h"
#include "KoDataPlugin/UnionInfoNode.h"

#include <tinyxml2.h>

#include <memory>
#include <string>
#include <vector>

namespace Union
{

// A list is one element per item, all with the field's name; items without text are left out.
enum class UnionFieldType
{
    Int = 1,
    IntList = 2,
    String = 3,
    StringList = 4,
    PlusSeparatedList = 5,  // One element, split at "+". Empty pieces stay.
};

// Which child of a "fields" element to read, and how.
struct UnionInfoField
{
    std::string name;
    UnionFieldType type = UnionFieldType::String;
};

using UnionInfoFields = std::vector<UnionInfoField>;
using UnionInfoNodes = std::vector<std::shared_ptr<UnionInfoNode>>;

// Gives the node an entry for each of the fields, also for those that the element lacks. A field of an unknown type
// ends the reading. Without an element the node stays as it is.
void ParseUnionInfoFields(UnionInfoNode& node, const tinyxml2::XMLElement* fieldsElement,
                          const UnionInfoFields& fields);

// A field that the node lacks reads as 0 or empty.
int GetIntField(const UnionInfoNode& node, const std::string& name);
CStringW GetStringField(const UnionInfoNode& node, const std::string& name);
std::vector<CStringW> GetStringListField(const UnionInfoNode& node, const std::string& name);

}  // namespace Union
