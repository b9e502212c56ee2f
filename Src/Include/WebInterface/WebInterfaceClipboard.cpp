#include "Include/WebInterface/Handlers.h"

#include "com/Handle.h"
#include "Include/WebInterface/Parameters.h"
#include "Log/Log.h"

#include <cstring>

namespace webinterface
{
namespace
{

// Nothing unless it is a string that the clipboard can hold whole.
std::optional<CStringW> ReadClipboardText(const Json::Value& params)
{
    if (const Json::Value& text = params["text"]; text.isString())
        return ReadRawText(text);
    return std::nullopt;
}

UniqueGlobal CopyToGlobalBlock(const CStringW& text)
{
    const size_t size = (text.size() + 1) * sizeof(wchar_t);
    UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE, size));
    void* const bytes = block ? GlobalLock(block.get()) : nullptr;
    if (!bytes)
        return nullptr;
    std::memcpy(bytes, text.c_str(), size);
    GlobalUnlock(block.get());
    return block;
}

bool SetClipboardText(const CStringW& text)
{
    if (!OpenClipboard(nullptr))
        return false;
    const ScopeExit close([] { CloseClipboard(); });
    EmptyClipboard();

    UniqueGlobal block = CopyToGlobalBlock(text);
    if (!block || !SetClipboardData(CF_UNICODETEXT, block.get()))
        return false;
    std::ignore = block.release();  // The clipboard owns it now.
    return true;
}

}  // namespace

CComBSTR writeClipboard(const CComBSTR& params)
try
{
    if (!params.Get())
        return L"";
    LOG_TEXT(L"writeClipboard param = %s", params);

    const auto request = CParameters(params).Read(ReadClipboardText);
    if (!request)
    {
        LOG_TEXT(L"failed to parse json, json = %s", params);
        return L"";
    }

    const std::optional<CStringW>& text = *request;
    if (!text)
    {
        LOG_TEXT(L"invalid text field, json = %s", params);
        return L"";
    }
    return SetClipboardText(*text) ? CComBSTR(*text) : L"";
}
catch (const std::exception&)
{
    return L"";
}

}  // namespace webinterface
