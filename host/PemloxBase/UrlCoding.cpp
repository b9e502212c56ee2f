#include "PemloxBase/UrlCoding.h"

#include <optional>

namespace base
{
namespace
{
constexpr std::wstring_view kHexDigits = L"0123456789ABCDEF";
constexpr std::string_view kUnreserved = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.~";
constexpr size_t kEscapeLength = 3;

CStringW Encode(const CStringW& text, UINT codePage, std::wstring_view blank)
{
    CStringW encoded;
    for (const char character : ToCodePage(text, codePage))
    {
        const auto byte = static_cast<unsigned char>(character);
        if (kUnreserved.find(character) != std::string_view::npos)
            encoded += byte;
        else if (character == ' ')
            encoded += blank;
        else
            encoded += {L'%', kHexDigits[byte / kHexDigits.size()], kHexDigits[byte % kHexDigits.size()]};
    }
    return encoded;
}

// The byte of the escape that the text begins with.
std::optional<char> ReadEscape(std::wstring_view text)
{
    if (text.size() < kEscapeLength || text[0] != L'%')
        return std::nullopt;
    const size_t high = kHexDigits.find(towupper(text[1]));
    const size_t low = kHexDigits.find(towupper(text[2]));
    if (high == std::wstring_view::npos || low == std::wstring_view::npos)
        return std::nullopt;
    return static_cast<char>(high * kHexDigits.size() + low);
}
}  // namespace

CStringW UrlEncode(const CStringW& text, UINT codePage)
{
    return Encode(text, codePage, L"%20");
}

CStringW FormUrlEncode(const CStringW& text, UINT codePage)
{
    return Encode(text, codePage, L"+");
}

CStringW UrlDecode(const CStringW& text, UINT codePage)
{
    // ASCII joins the escaped bytes, since the second byte of a character may be left unescaped.
    constexpr wchar_t kLastAscii = 0x7F;
    CStringW decoded;
    std::string bytes;
    for (std::wstring_view rest = text; !rest.empty();)
    {
        const std::optional<char> escaped = ReadEscape(rest);
        if (escaped)
            bytes += *escaped;
        else if (rest[0] <= kLastAscii)
            bytes += rest[0] == L'+' ? ' ' : static_cast<char>(rest[0]);
        else
            decoded += FromCodePage(std::exchange(bytes, {}), codePage) + rest[0];
        rest.remove_prefix(escaped ? kEscapeLength : 1);
    }
    return decoded + FromCodePage(bytes, codePage);
}

}  // namespace base
