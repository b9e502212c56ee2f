#include "Downloader2/ErrorText.h"
#include "Downloader2/ExtendedInfo.h"
#include "Downloader2/LocalFiles.h"
#include "Downloader2/PlaybackInfo.h"
#include "Downloader2/PlayCommand.h"
#include "Downloader2/ProgressListener2.h"
#include "Support/HostTest.h"
#include "Support/UnionReplies.h"
#include "zel_vinfo.pb.h"

#include <climits>

namespace
{
using namespace testing;

using VideoRules = CHostTest;

TEST_F(VideoRules, AFullNameHoldsTheVBarNameOnce)
{
    EXPECT_EQ(MakeFullName(L"A", L"01"), L"A 01");
    EXPECT_EQ(MakeFullName(L"A", L"01 of A"), L"01 of A");
    EXPECT_EQ(MakeFullName(L"", L"01"), L"01");
}

TEST_F(VideoRules, LocalFilesAreNamedInsideTheDownloadFolder)
{
    const struct
    {
        const wchar_t* vbarName;
        const wchar_t* fullName;
        const wchar_t* path;
    } kCases[] = {
        {L"", L"Film", L"D:\\Film 480P(高清).pxv"},
        {L" A/B ", L"1:\t2 & 3\n ", L"D:\\A_B\\1_2 _ 3 480P(高清).pxv"},
        {L" . ", L"..", L"D:\\_\\.. 480P(高清).pxv"},
        {L"nul", L"CON.x\x01", L"D:\\_nul\\_CON.x_ 480P(高清).pxv"},
    };
    host::Set(host::kDownloadFolder, L"D:\\");
    for (const auto& each : kCases)
        EXPECT_EQ(BuildLocalFileName(each.vbarName, each.fullName, L"v", L"hd", LocalFileKind::Pxv), each.path);

    host::Set(host::kDownloadFolder, L"");
    EXPECT_EQ(BuildLocalFileName(L"A", L"B", L"v", L"hd", LocalFileKind::Pxv), L"");
}

TEST_F(VideoRules, ALocalPathIsCutToWindowsLimitsAndKeepsTheVid)
{
    const auto text = [](size_t count, CStringView piece) {
        CStringW repeated;
        while (count-- > 0)
            repeated += piece;
        return repeated;
    };
    const CStringW folder = L"C:\\" + text(36, L"d") + L"\\";  // 40 characters, which leave 219.
    const CStringW ending = L" 480P(高清).pxv";
    const CStringW tail = L"~v1" + ending;
    const struct
    {
        const char* what;
        LocalFileParts parts;
        CStringW path;
    } kCases[] = {
        {"within the limits to the last character",
         {folder, text(100, L"b"), text(105, L"t"), L"v1", ending},
         folder + text(100, L"b") + L"\\" + text(105, L"t") + ending},
        {"one character over, so only the title is cut",
         {folder, text(100, L"b"), text(106, L"t"), L"v1", ending},
         folder + text(100, L"b") + L"\\" + text(102, L"t") + tail},
        {"a long V-bar name is cut to half, a short title stays",
         {folder, text(207, L"b"), L"Ep 1", L"v1", ending},
         folder + text(109, L"b") + L"\\Ep 1" + ending},
        {"both long",
         {folder, text(207, L"b"), text(458, L"t"), L"v1", ending},
         folder + text(109, L"b") + L"\\" + text(93, L"t") + tail},
        {"Chinese counts by characters",
         {folder, text(207, L"剧"), text(458, L"题"), L"v1", ending},
         folder + text(109, L"剧") + L"\\" + text(93, L"题") + tail},
        {"a component's own limit", {L"D:\\", L"", text(300, L"t"), L"v1", ending}, L"D:\\" + text(239, L"t") + tail},
        {"a surrogate pair stays whole",
         {L"D:\\", L"", text(150, L"\U00020000"), L"v1", ending},
         L"D:\\" + text(119, L"\U00020000") + tail},
        {"a device name keeps its \"_\" within the limit",
         {L"D:\\", L"", L"con." + text(296, L"x"), L"v1", ending},
         L"D:\\_con." + text(234, L"x") + tail},
        {"no room for a name", {L"C:\\" + text(241, L"d") + L"\\", L"", L"Film", L"v1", ending}, L""},
        {"a cut sub-folder ends in no blank or dot",
         {folder, text(107, L"b") + L" . " + text(97, L"b"), L"Ep 1", L"v1", ending},
         folder + text(107, L"b") + L"\\Ep 1" + ending},
        {"nor does a cut title before the vid",
         {folder, text(100, L"b"), text(101, L"t") + L". " + text(10, L"t"), L"v1", ending},
         folder + text(100, L"b") + L"\\" + text(101, L"t") + tail},
        {"a cut of dots alone is made harmless",
         {folder, text(206, L".") + L"b", L"Ep 1", L"v1", ending},
         folder + text(109, L"_") + L"\\Ep 1" + ending},
        {"the vid's capitals are marked",
         {L"D:\\", L"", text(300, L"t"), L"aB^", ending},
         L"D:\\" + text(236, L"t") + L"~a^B^^" + ending},
    };
    for (const auto& [what, parts, path] : kCases)
        EXPECT_EQ(JoinLocalPath(parts), path) << what;

    const LocalFileParts first{folder, L"V-bar", text(300, L"t") + L" 1", L"a", ending};
    LocalFileParts second = first;
    second.title.back() = L'2';
    second.vid = L"b";
    EXPECT_NE(JoinLocalPath(first), JoinLocalPath(second));
    second = first;
    second.vid = L"A";
    EXPECT_FALSE(EqualsIgnoreCase(JoinLocalPath(first), JoinLocalPath(second)));
}

TEST_F(VideoRules, APlayCommandCarriesWhatIsKnown)
{
    CBaseVideoInfo record;
    EXPECT_EQ(BuildPlayCommand(record), L"");
    record.m_strVid = L"v";
    EXPECT_EQ(BuildPlayCommand(record), L"pemlox://sso/videoid=v&defsrc=7&streamtype=mp4&sshot=-1");

    record.m_strVBarId = L"b";
    record.m_strFormatName = L"hd";
    record.m_strLinkVid = L"l";
    record.m_bHls = true;
    record.m_bPxv = false;
    record.m_strKeyId = L"k";
    record.m_strFormatId = L"7";
    record.m_strShortcutFile = L"C:\\s";
    record.m_strFullName = L"名 1%";
    record.m_strCdnUrl = L"a%2F";
    EXPECT_EQ(BuildPlayCommand(record),
              L"pemlox://sso/vbarid=b&videoid=v&defsrc=7&defn=hd&lvid=l&streamtype=hls&is_encode_video=1&keyid=k"
              L"&formatid=7&sshot=-1&locallnk=C%3A%5Cs&encodedtitle=%E5%90%8D%201%25&encodedcdnurl=a%252F&title=名 1%");
}

TEST_F(VideoRules, NoValueAddsAKeyToAPlayCommand)
{
    CBaseVideoInfo record;
    for (CStringW* value : {&record.m_strVid, &record.m_strVBarId, &record.m_strFormatName, &record.m_strLinkVid,
                            &record.m_strKeyId, &record.m_strFormatId, &record.m_strFullName})
        *value = L"x&localfile=evil\r\n";
    EXPECT_THAT(ToUtf8(BuildPlayCommand(record)),
                AllOf(Not(HasSubstr("localfile=")), EndsWith("&title=x%26localfile%3Devil%0D%0A")));
}

TEST_F(VideoRules, AShortcutUrlEndsWithTheTitle)
{
    EXPECT_EQ(BuildShortcutUrl(L"p://sso/a=1&title=T&&b=2", L"C:\\s"),
              L"p://sso/a=1&b=2&locallnk=C%3A%5Cs&stag=download&playstatisic=scene%3DDOWNLOAD&title=T");
    EXPECT_EQ(BuildShortcutUrl(L"p://sso/a=1&locallnk=x", L"C:\\s"),
              L"p://sso/a=1&locallnk=x&stag=download&playstatisic=scene%3DDOWNLOAD&");
    EXPECT_EQ(BuildShortcutUrl(L"", L"C:\\s"), L"");
}

TEST_F(VideoRules, OnlyHlsPlayKeysFollowTheKeyId)
{
    const struct
    {
        int mediaFormat;
        const char* keyId;
        const wchar_t* playKey;
    } kCases[] = {{3, "k", L"k.hls"}, {3, "", L"v.7.hls"}, {1, "k", L"v.7"}, {7, "k", L"v.7"}};

    for (const auto& each : kCases)
    {
        ZelProto::VodVideoInfo info;
        info.set_vid("v");
        info.mutable_current_format()->set_format_id("7");
        info.set_media_format(each.mediaFormat);
        info.set_keyid(each.keyId);
        CBaseVideoInfo record;
        ResolveVInfo(info, record);
        EXPECT_EQ(record.m_strPlayKey, each.playKey);
    }
    EXPECT_THAT(host::LoggedLines("Unexpected"), ElementsAre(HasSubstr("format name. Value = 7")));
}

TEST_F(VideoRules, ANetworkErrorHoldsThePrefixAnywhere)
{
    EXPECT_TRUE(IsNetworkError(2014, "14"));
    EXPECT_FALSE(IsNetworkError(1300, "14"));
    EXPECT_TRUE(IsNetworkError(1300, ""));
    EXPECT_FALSE(IsNetworkError(0, ""));
}

TEST_F(VideoRules, ProgressIsEstimatedFromMediaTimeAndEndsWithTheTransfer)
{
    ProgressListener2 listener(250, 100);
    listener.OnDownloadProgressUpdate(30, 2, 0, 0, nullptr);
    EXPECT_EQ(listener.Downloaded(), 75);
    EXPECT_EQ(listener.Total(), 250);

    listener.OnDownloadProgressUpdate(30, 2, 80, 300, nullptr);
    listener.OnDownloadFinished();
    listener.OnDownloadProgressUpdate(30, 2, 90, 400, nullptr);
    EXPECT_EQ(listener.Downloaded(), 80);
    EXPECT_EQ(listener.Total(), 300);

    ProgressListener2 withoutDuration(250, 0);
    withoutDuration.OnDownloadProgressUpdate(30, 0, 0, 0, nullptr);
    EXPECT_EQ(withoutDuration.Downloaded(), 0);

    ProgressListener2 huge(INT64_MAX, 1);
    huge.OnDownloadProgressUpdate(INT_MAX, INT_MAX, 0, 0, nullptr);
    EXPECT_GT(huge.Downloaded(), 0);
}

TEST_F(VideoRules, ExtendedInformationComesFromTheFirstUsableResult)
{
    const std::string unusable = UnionResultOf("", "<duration>1</duration>") +
                                 "<results><id>x</id><fields><duration>2</duration></fields></results>"
                                 "<results><id>x</id><retcode>5</retcode><fields/></results>"
                                 "<results><id>x</id><retcode>0</retcode></results>";
    const std::string usable = UnionResultOf("y", "<duration>3</duration>");

    const std::optional<VidExtInfo> info = ParseVidExtInfo(UnionReplyOf(unusable + usable), L"Test");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->duration, 3u);
    EXPECT_EQ(info->secondTitle, std::nullopt);

    for (const std::string& body : {std::string(), std::string("<root"), UnionReplyOf(unusable),
                                    XmlElement("root", usable), XmlElement("root", "<errorno>1</errorno>" + usable)})
        EXPECT_FALSE(ParseVidExtInfo(body, L"Test")) << body;
}

TEST_F(VideoRules, AnEmptySecondTitleIsASecondTitle)
{
    const struct
    {
        const char* fields;
        std::optional<CStringW> secondTitle;
    } kCases[] = {
        {"<second_title>二</second_title>", L"二"},
        {"<second_title/>", L""},
        {"<second_title></second_title>", L""},
        {"<duration>1</duration>", std::nullopt},
    };
    for (const auto& [fields, secondTitle] : kCases)
    {
        const std::optional<VidExtInfo> info = ParseVidExtInfo(UnionReplyOf(UnionResultOf("x", fields)), L"Test");
        ASSERT_TRUE(info) << fields;
        EXPECT_EQ(info->secondTitle, secondTitle) << fields;
    }
}

TEST_F(VideoRules, TheTipIsTheFirstThatForbidsDownloading)
{
    const auto withTips = [](const std::string& tips) {
        return R"({"cache_response_list":[{"tip_list":)" + tips + "}]}";
    };
    EXPECT_EQ(ParseErrorTip(withTips(R"([{"download_state":1,"tip":"a"},{"download_state":2},)"
                                     R"({"download_state":2,"tip":"b"},{"download_state":2,"tip":"c"}])")),
              L"b");
    EXPECT_EQ(ParseErrorTip(withTips(R"([{"download_state":1,"tip":"a"}])")), L"");

    for (const std::string& body : {withTips("[]"), withTips("1"), std::string("[1]"),
                                    std::string(R"({"cache_response_list":[1]})"), std::string()})
        EXPECT_EQ(ParseErrorTip(body), std::nullopt) << body;
}
}  // namespace
