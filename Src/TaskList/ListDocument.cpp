#include "TaskList/ListDocument.h"

#include "Log/Log.h"

#include <string_view>

namespace
{
constexpr char kSkeleton[] = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n"
                             "<pemlox name=\"\" version=\"110\">\r\n"
                             "<list parent=\"4\">\r\n"
                             "</list>\r\n"
                             "</pemlox>\r\n";
}  // namespace

std::unique_ptr<CListDocument> CListDocument::CreateEmpty(const wchar_t* function)
{
    auto list = std::make_unique<CListDocument>();
    list->m_document.Parse(kSkeleton);
    if (!list->m_document.RootElement())
        LOG_INFO_AS(function, L"[%s] parse %s fail！", FromUtf8(kSkeleton));
    else if (!list->List())
        LOG_INFO_AS(function, L"[%s] parse list element fail.");
    else
        return list;
    return nullptr;
}

tinyxml2::XMLElement* CListDocument::List()
{
    tinyxml2::XMLElement* root = m_document.RootElement();
    return root ? root->FirstChildElement("list") : nullptr;
}

CListDocument::Item CListDocument::AppendItem()
{
    tinyxml2::XMLElement* item = List()->InsertNewChildElement("item");
    return {*item, *item->InsertNewChildElement("l")};
}

std::string CListDocument::Print() const
{
    tinyxml2::XMLPrinter printer;
    m_document.Print(&printer);

    // The printer ends its own lines with a line feed, so a carriage return is part of some value. Written as it is,
    // it would read back as a line feed.
    std::string bytes;
    std::string_view rest(printer.CStr(), printer.CStrSize() - 1);
    for (size_t end = rest.find('\r'); end != std::string_view::npos; end = rest.find('\r'))
    {
        bytes.append(rest.substr(0, end)).append("&#13;");
        rest.remove_prefix(end + 1);
    }
    bytes.append(rest);
    return bytes;
}
