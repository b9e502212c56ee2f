#include "PemloxBase/UrlCoding.h"

#include <gtest/gtest.h>

namespace
{
TEST(UrlCoding, BothEncodingsDecodeToTheSameText)
{
    const CStringW text = L"a b+&%-剧";
    EXPECT_EQ(base::UrlEncode(text, CP_UTF8), L"a%20b%2B%26%25-%E5%89%A7");
    EXPECT_EQ(base::FormUrlEncode(text), L"a+b%2B%26%25-%E5%89%A7");
    EXPECT_EQ(base::UrlDecode(base::UrlEncode(text, CP_UTF8), CP_UTF8), text);
    EXPECT_EQ(base::UrlDecode(base::FormUrlEncode(text), CP_UTF8), text);
}

TEST(UrlCoding, DecodingLeavesPlainTextAndMalformedEscapesAlone)
{
    EXPECT_EQ(base::UrlDecode(L"剧%2f%zz集%4"), L"剧/%zz集%4");
}
}  // namespace
