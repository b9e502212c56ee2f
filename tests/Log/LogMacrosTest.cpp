#include "Log/Log.h"

#include "host/Control.h"
#include "Support/HostTest.h"

#include <gmock/gmock.h>

namespace outer
{
namespace
{
template <class T>
struct CNamed
{
    CNamed() : constructor(LOG_FUNCTION_NAME) {}

    std::pair<std::wstring, const T*> Method(void (*)(int) = nullptr) const& { return {LOG_FUNCTION_NAME, nullptr}; }
    std::wstring operator<(int) const { return LOG_FUNCTION_NAME; }
    std::wstring operator()(int) const { return LOG_FUNCTION_NAME; }

    std::wstring Lambdas() const
    {
        return [](const std::vector<T>&) mutable { return [](auto) { return LOG_FUNCTION_NAME; }(0); }({});
    }

    std::wstring constructor;
};

std::wstring Free()
{
    return LOG_FUNCTION_NAME;
}
}  // namespace
}  // namespace outer

namespace
{
using testing::ElementsAre;
using testing::EndsWith;
using testing::FieldsAre;

using LogMacros = CHostTest;

enum class Colour
{
    Blue = 7,
};

TEST(FunctionName, KeepsOnlyTheScopesAndTheName)
{
    const outer::CNamed<std::map<int, long>> named;
    EXPECT_EQ(outer::Free(), L"outer::Free");
    EXPECT_EQ(named.constructor, L"outer::CNamed::CNamed");
    EXPECT_EQ(named.Method().first, L"outer::CNamed::Method");
    EXPECT_EQ(named < 0, L"outer::CNamed::operator<");
    EXPECT_EQ(named(0), L"outer::CNamed::operator()");
    EXPECT_EQ(named.Lambdas(), L"outer::CNamed::Lambdas::<lambda_1>::operator ()::<lambda_1>::operator ()");
}

TEST_F(LogMacros, SupplyTheOriginAndTakeEveryKindOfText)
{
    const BSTR null = nullptr;
    const char* narrowNull = nullptr;
    const int line = __LINE__;
    LOG_INFO(L"[%s]%s|%s|%s|%I64u", CStringW(L"剧"), CComBSTR(L"b"), null, 1ULL << 40);
    LOG_ERROR_AS(CStringW(L"C::") + L"F", L"[%s]failed");
    LOG_INFO_FMT_AS(L"C::G", L"[{}]{}|{}|{}|{}|{}", std::string("剧"), CComBSTR(L"b"), null, narrowNull, Colour::Blue);
    LOG_ERROR_FMT_AS(L"C::H", L"[{}]{} is missing");
    LOG_ERROR_UTF8_AS(L"C::I", "[{}]Unsupported.");
    LOG_TEXT(L"bare %d", 1);

    const auto isLine = [line](const char* text, int level, int offset) {
        return FieldsAre("", EndsWith(text), level, "LogMacrosTest.cpp", line + offset);
    };
    EXPECT_THAT(host::Recorded().log,
                ElementsAre(isLine("::TestBody]剧|b||1099511627776", 1, 1), isLine("ms][C::F]failed", 3, 2),
                            isLine("ms][PemloxDownload.dll][C::G]剧|b|||7", 1, 3),
                            isLine("ms][PemloxDownload.dll][{}]{} is missing", 3, 4),
                            isLine("[C::I]Unsupported.", 3, 5), isLine("ms]bare 1", 1, 6)));
}

TEST_F(LogMacros, EvaluateNothingWhileTheLogIsOff)
{
    int evaluations = 0;
    OpenLogManager(0, nullptr);
    LOG_INFO(L"[%s]%d", ++evaluations);
    LOG_INFO_FMT_AS(std::to_wstring(++evaluations), L"[{}]");
    EXPECT_EQ(evaluations, 0);
}
}  // namespace
