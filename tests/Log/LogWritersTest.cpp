#include "LogExportsTest.h"

#include <gmock/gmock.h>

#include <regex>

namespace
{
using testing::Each;
using testing::FieldsAre;

enum class Writer
{
    W,
    FmtW,
    NoFormatW,
    A,
    FmtA,
    NoFormatA,
};

struct Call
{
    Writer writer;
    const char* module;
    const char* tag;
    const char* function;
    const char* text;
};

class LogWriters : public CLogExportsTest
{
protected:
    LogWriters() { host::Set(host::kMarkedLogTags, L"On"); }

    // "module|line" as the manager got it, with N for the elapsed time; empty when the writer refused.
    std::string Written(const Call& call)
    {
        host::ClearRecords();
        const int result = Invoke(call);
        const std::vector<host::LogLine> log = host::Recorded().log;
        EXPECT_EQ(log.size(), result);
        EXPECT_THAT(log, Each(FieldsAre(testing::_, testing::_, 2, "File.cpp", 42)));
        if (log.empty())
            return {};
        return log[0].module + '|' + std::regex_replace(log[0].line, std::regex(R"(^\[\d+ms\])"), "[Nms]");
    }

private:
    int Invoke(const Call& call)
    {
        const auto widen = [](const char* text) { return text ? CComBSTR(FromUtf8(text)) : CComBSTR(); };
        const CComBSTR module = widen(call.module);
        const CComBSTR tag = widen(call.tag);
        const CComBSTR function = widen(call.function);
        const CComBSTR text = widen(call.text);
        const auto wide = [&](auto* write, auto name, auto... arguments) {
            return write(module.Get(), tag.Get(), 2, "File.cpp", 42, name, text.Get(), arguments...);
        };
        const auto narrow = [&](auto* write, auto... arguments) {
            return write(call.module, call.tag, 2, "File.cpp", 42, call.function, call.text, arguments...);
        };

        switch (call.writer)
        {
        case Writer::W:
            return wide(EXPORTED(ZvLogOutToFileW), call.function, L"剧", -5);
        case Writer::FmtW:
            return wide(EXPORTED(ZvLogOutToFileFMTW), function.Get());
        case Writer::NoFormatW:
            return wide(EXPORTED(ZvLogOutToFileNoFormatW), function.Get());
        case Writer::A:
            return narrow(EXPORTED(ZvLogOutToFileA), "剧", -5);
        case Writer::FmtA:
            return narrow(EXPORTED(ZvLogOutToFileFMTA));
        default:
            return narrow(EXPORTED(ZvLogOutToFileNoFormatA));
        }
    }
};

TEST_F(LogWriters, EachComposesItsOwnLine)
{
    using enum Writer;
    const std::pair<Call, const char*> cases[] = {
        {{W, "M", "On", "F", "%s=%d"}, "M|[Nms][On][F]剧=-5"},
        {{W, "", "Off", "F", "x"}, "|[Nms]x"},
        {{W, "M", nullptr, nullptr, "x"}, "M|[Nms]x"},
        {{NoFormatW, nullptr, "On", "F", "%s"}, "Default|[Nms][On][F]%s"},
        {{NoFormatW, "", "Off", "F", "x"}, "|[Nms]x"},
        {{NoFormatW, "M", nullptr, nullptr, "x"}, "M|[Nms]x"},
        {{FmtW, nullptr, "Off", "F", "{}"}, "Default|[Nms][Off][F]{}"},
        {{FmtW, "M", "On", "F", "x"}, "M|[Nms][F]x"},
        {{FmtW, "", "Off", "F", "x"}, "|[Nms][Off]x"},
        {{FmtW, "M", nullptr, nullptr, ""}, "M|[Nms]"},
        {{A, "模", "On", "F", "%s=%d"}, "模|[Nms][On][F]剧=-5"},
        {{A, nullptr, "Off", "F", "x"}, "|[Nms]x"},
        {{A, "M", nullptr, nullptr, "x"}, "M|[Nms]x"},
        {{FmtA, "M", "Off", "F", "{}"}, "M|[Nms][Off][F]{}"},
        {{FmtA, "M", "On", "F", "x"}, "M|[Nms][F]x"},
        {{FmtA, nullptr, "Off", "F", "x"}, "Default|[Nms][Off]x"},
        {{FmtA, "", "", "F", "x"}, "|x"},
        {{FmtA, "M", nullptr, nullptr, "x"}, "M|x"},
        {{NoFormatA, "", "On", "F", "%s"}, "|[Nms][F][On]%s"},
        {{NoFormatA, nullptr, "Off", nullptr, "x"}, "Default|[Nms]x"},
    };
    for (const auto& [call, expected] : cases)
        EXPECT_EQ(Written(call), expected) << "writer " << static_cast<int>(call.writer);
}

TEST_F(LogWriters, RefuseMissingTextAndNarrowTextThatIsNotAscii)
{
    using enum Writer;
    for (const Writer writer : {W, FmtW, NoFormatW, A, FmtA, NoFormatA})
        EXPECT_EQ(Written({writer, "M", "", "F", nullptr}), "");
    for (const Writer writer : {W, NoFormatW, A, FmtA, NoFormatA})
        EXPECT_EQ(Written({writer, "M", "", "F", ""}), "");
    for (const Writer writer : {A, FmtA, NoFormatA})
        EXPECT_EQ(Written({writer, "M", "", "F", "剧"}), "");
}

TEST_F(LogWriters, WriteLevelsOneToThreeOnly)
{
    EXPECT_EQ(CountWritersThatWrite(0), 0);
    EXPECT_EQ(CountWritersThatWrite(4), 0);
    EXPECT_THAT(host::LoggedLines(), testing::IsEmpty());
    EXPECT_EQ(CountWritersThatWrite(1), 6);
    EXPECT_EQ(CountWritersThatWrite(3), 6);
}

TEST_F(LogWriters, OnlyTheUnformattedNarrowWriterCutsLongText)
{
    const std::string name(300, 'f');
    const std::string text(4095, 'x');
    const std::string shownName = '[' + name.substr(0, 256) + ']';

    EXPECT_EQ(Written({Writer::NoFormatA, "", "", name.c_str(), text.c_str()}), "|[Nms]" + shownName + text);
    EXPECT_EQ(Written({Writer::NoFormatA, "", "", "F", (text + "yz").c_str()}),
              "|[Nms]LIMIT LENGTH TO 4096[F]" + text + 'y');
    EXPECT_EQ(Written({Writer::A, "", "", "", (text + "%s%d").c_str()}), "|[Nms]" + text + "剧-5");
}
}  // namespace
