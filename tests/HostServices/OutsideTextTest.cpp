#include "HostServices/OutsideText.h"

#include <gtest/gtest.h>

namespace
{
using namespace std::string_literals;

struct Rewrite
{
    std::wstring text;
    std::wstring expected;
};

TEST(OutsideText, ACommandValueCannotAddAKey)
{
    const Rewrite cases[] = {
        {L"第1集 100% 好看?#+", L"第1集 100% 好看?#+"},
        {L"a&vid=evil", L"a%26vid%3Devil"},
        {L"a\r\n\0\x7F"s, L"a%0D%0A%00%7F"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(EscapeCommandValue(text), expected);
}

TEST(OutsideText, AnIdStaysOneValueOfItsUrl)
{
    const Rewrite cases[] = {
        {L"Az09-._~", L"Az09-._~"},
        {L"a&b=c/d?e#f %s,", L"a%26b%3Dc%2Fd%3Fe%23f%20%25s%2C"},
        {L"剧\U0001F600", L"%E5%89%A7%F0%9F%98%80"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(PercentEncode(text), expected);
}

TEST(OutsideText, AUrlTemplateKnowsOnlyItsPlaceholderAndTheDoubledPercentSign)
{
    const Rewrite cases[] = {
        {L"http://h/?ids=%s&x=1", L"http://h/?ids=a%s%%&x=1"},
        {L"%%s%%%s", L"%s%a%s%%"},
        {L"%n%2C%d%", L"%n%2C%d%"},
    };
    for (const auto& [urlTemplate, expected] : cases)
        EXPECT_EQ(FillUrlTemplate(urlTemplate, L"a%s%%"), expected);
}

TEST(OutsideText, OrdinaryNamesAreLeftAlone)
{
    for (const std::wstring name : {L"game_01", L"第1集 高清.mp4", L"Wait...", L".hidden", L"a..b", L"NULL", L"com10",
                                    L"console.txt", L"a.nul", L"1"})
    {
        EXPECT_EQ(MakePathComponent(name), name);
        EXPECT_TRUE(IsPlainFileName(name)) << name;
    }
}

TEST(OutsideText, NamesThatWouldLeaveTheirFolderAreMadeHarmless)
{
    const Rewrite cases[] = {
        {L"", L""},
        {L".", L"_"},
        {L"..", L"__"},
        {L".. .", L"____"},
        {L" ", L"_"},
        {L"..\\../x", L".._.._x"},
        {L"C:x:stream", L"C_x_stream"},
        {L"a\0b\n*"s, L"a_b__"},
        {L"NUL", L"_NUL"},
        {L"com1.txt", L"_com1.txt"},
        {L"Aux .tar.gz", L"_Aux .tar.gz"},
        {L"LPT²", L"_LPT²"},
        {L"conout$", L"_conout$"},
    };
    for (const auto& [name, expected] : cases)
    {
        EXPECT_EQ(MakePathComponent(name), expected);
        EXPECT_FALSE(IsPlainFileName(name)) << name;
    }
}
}  // namespace
