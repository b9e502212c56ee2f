#pragma once

#include <tinyxml2.h>

#include <memory>
#include <string>

// A download list as XML: a root, one "list" in it, and there one "item" per task, whose child "l" is the task's
// record. It belongs to one thread at a time.
class CListDocument
{
public:
    // A list without items. Null, and logged under the name `function`, should its fixed text not parse.
    static std::unique_ptr<CListDocument> CreateEmpty(const wchar_t* function);

    tinyxml2::XMLError Load(FILE* file) { return m_document.LoadFile(file); }

    // Null when the document is not a list. The root's name does not matter.
    tinyxml2::XMLElement* List();

    struct Item
    {
        tinyxml2::XMLElement& item;
        tinyxml2::XMLElement& record;
    };

    Item AppendItem();

    // The file's bytes.
    std::string Print() const;

private:
    tinyxml2::XMLDocument m_document;
};

// Calls `visit(item, record)` for each item in document order. `record` is null for an item without one.
template <class Visit>
void ForEachListItem(const tinyxml2::XMLElement& list, Visit visit)
{
    for (const auto* item = list.FirstChildElement("item"); item; item = item->NextSiblingElement("item"))
        visit(*item, item->FirstChildElement("l"));
}
