#include "Faults/Mutator.h"

#include <fmt/core.h>

#include <algorithm>
#include <climits>
#include <functional>

using namespace std::string_view_literals;

namespace
{
constexpr char kMark = '`';

// clang-format off
constexpr std::string_view kHostileTexts[] = {
    "", " ", ".", "..", ".. ", "...", "\\", "/", R"(..\)", "../", R"(\..\..\out)", "/../../out", R"(..\..\..\out)",
    R"(C:\out)", "C:", R"(\\?\C:\out)", R"(\\.\NUL)", ":stream", "NUL", "con.", "COM1 ", "*", "?", "|", ".exe", "..＼",
    "%s%s%n", "%", "%%", "%00", "%2e%2e%5c", "%zz", "{}", "{", "{0:999999999}", "&", "=", "&vid=x", "&name=", "&img_url=",
    "\"", "'", "\\\"", " -uninstall ", "<", ">", "]]>", "<!--", "&#0;", "&#xD800;", "&#x110000;", "&amp;", "[", "}", ",",
    "\0"sv, "\r", "\n", "\r\n", "\n\r", "\t", "\x01", "\x7F", "\xFF", "\xC0\xAF", "\xED\xA0\x80", "\xE4\xB8",
    "\xEF\xBB\xBF", "\u00AD", "\u0301", "\uFFFF", "\U0001F600", "剧集", "1e999", "0x10", "-", "true",
};
// clang-format on

constexpr int64_t kHostileNumbers[] = {
    0, 1, -1, 2, 3, 8, 1000, 1001, INT_MAX, INT_MIN, UINT_MAX, UINT_MAX + 1LL, INT64_MAX, INT64_MIN};

constexpr std::string_view kJsonValues[] = {
    "null",        "true",        "[]", "{}", "[[1]]", R"({"a":{}})", "0.5", "1e308", "18446744073709551615",
    R"("\ud800")", R"("\udc00")",
};

constexpr size_t kLongestRepeat = 1100;  // Above MAX_PATH, and deeper than either parser nests.
constexpr size_t kLongestPiece = 40;

std::string Escape(std::string_view text, CMutator::Syntax syntax)
{
    const bool json = syntax == CMutator::Syntax::Json;
    std::string escaped;
    for (const char unit : text)
    {
        const bool special = (unit >= 0 && unit < ' ') || (json ? R"("\)"sv : R"("<&)"sv).find(unit) != text.npos;
        if (!special || syntax == CMutator::Syntax::Plain)
            escaped += unit;
        else
            escaped += json ? fmt::format("\\u{:04X}", int{unit}) : fmt::format("&#{};", int{unit});
    }
    return json ? '"' + escaped + '"' : escaped;
}
}  // namespace

std::string Unmarked(std::string_view sample)
{
    std::string text(sample);
    std::erase(text, kMark);
    return text;
}

std::string CMutator::Mutate(std::string_view sample, Syntax syntax)
{
    const size_t values = std::ranges::count(sample, kMark) / 2;
    const size_t rarity = 1 + m_trial.Below(values + 1);

    std::string text;
    for (std::string_view rest = sample; !rest.empty();)
    {
        const size_t begin = rest.find(kMark);
        text += rest.substr(0, begin);
        if (begin == rest.npos)
            break;
        const size_t end = rest.find(kMark, begin + 1);
        const std::string_view value = rest.substr(begin + 1, end - begin - 1);
        text += m_trial.OneIn(rarity + 1) ? HostileValue(value, syntax) : std::string(value);
        rest.remove_prefix(end + 1);
    }

    while (text == Unmarked(sample) || m_trial.OneIn(5))
        Damage(text);
    m_trial.Note(text);
    return text;
}

std::string CMutator::HostileValue(std::string_view value, Syntax syntax)
{
    if (m_trial.OneIn(value.find_first_not_of("0123456789") == value.npos ? 2 : 10))
        return std::to_string(HostileNumber());
    if (syntax == Syntax::Json && m_trial.OneIn(6))
        return std::string(m_trial.Pick(kJsonValues));
    if (syntax == Syntax::Json && value.starts_with('"'))
        value = value.substr(1, value.size() - 2);
    return Escape(HostileText(std::string(value)), syntax);
}

std::string CMutator::HostileText(std::string value)
{
    if (m_trial.OneIn(2))
        value.clear();
    do
    {
        const size_t place = m_trial.Pick({size_t{0}, value.size(), m_trial.Below(value.size() + 1)});
        const std::string_view text = m_trial.Pick(kHostileTexts);
        for (size_t count = m_trial.OneIn(20) ? m_trial.Below(kLongestRepeat) : 1; count > 0; --count)
            value.insert(place, text);
    } while (m_trial.OneIn(3));
    return value;
}

int64_t CMutator::HostileNumber()
{
    return m_trial.Pick(kHostileNumbers);
}

void CMutator::Damage(std::string& bytes)
{
    const size_t place = m_trial.Below(bytes.size() + 1);
    const size_t length = 1 + m_trial.Below(kLongestPiece);
    const std::function<void()> damages[] = {
        [&] { bytes.replace(place, 1, 1, static_cast<char>(m_trial.Below(UCHAR_MAX + 1))); },
        [&] { bytes.erase(place, length); },
        [&] { bytes.resize(place); },
        [&] { bytes.insert(place, HostileText({})); },
        [&] { bytes.insert(m_trial.Below(bytes.size() + 1), bytes.substr(place, length)); },
    };
    m_trial.Pick(damages)();
}
