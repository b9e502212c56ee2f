#include "Faults/BadInputTest.h"
#include "Support/UnionReplies.h"

#include <google/protobuf/descriptor.h>

namespace
{
namespace protobuf = google::protobuf;

constexpr std::string_view kVBar =
    "<root><errorno>`0`</errorno><errormsg>`fine`</errormsg><results><id>`s`</id><retcode>`0`</retcode><fields>"
    "<title>`Series`</title><cover_id>`s`</cover_id><type>`2`</type><video_ids>`a`</video_ids>"
    "<video_ids>`b`</video_ids><clips_ids>`c`</clips_ids></fields></results></root>";

constexpr std::string_view kVideos =
    "<root><errorno>`0`</errorno><results><id>`a`</id><retcode>`0`</retcode><fields><vid>`a`</vid>"
    "<c_title_detail>`One`</c_title_detail><pic160x90>`p`</pic160x90><duration>`60`</duration>"
    "<second_title>`S`</second_title></fields></results><results><id>`b`</id><retcode>`0`</retcode><fields>"
    "<vid>`b`</vid><c_title_detail>`Two`</c_title_detail></fields></results></root>";

constexpr std::string_view kErrorTexts[] = {
    R"({"cache_response_list":[{"tip_list":[`{}`,{"download_state":`2`,"tip":`"No."`}]}]})",
    R"({"cache_response_list":[{"tip_list":`[]`},`{}`]})",
    R"({"cache_response_list":[`{}`]})",
    R"({"cache_response_list":`[]`})",
};

class BadReply : public CBadInputTest
{
protected:
    // Gives some of the single texts and whole numbers hostile values. The schema lets only valid UTF-8 through.
    void MutateFields(protobuf::Message& message)
    {
        const protobuf::Reflection& access = *message.GetReflection();
        for (int i = 0; i < message.GetDescriptor()->field_count(); ++i)
        {
            const protobuf::FieldDescriptor* field = message.GetDescriptor()->field(i);
            if (field->is_repeated() || !m_trial.OneIn(5))
                continue;
            if (field->cpp_type() == field->CPPTYPE_STRING)
                access.SetString(&message, field,
                                 ToUtf8(FromUtf8(m_mutator.HostileText(access.GetString(message, field)))));
            else if (field->cpp_type() == field->CPPTYPE_INT32)
                access.SetInt32(&message, field, static_cast<int32_t>(m_mutator.HostileNumber()));
            else if (field->cpp_type() == field->CPPTYPE_INT64)
                access.SetInt64(&message, field, m_mutator.HostileNumber());
        }
    }

    host::HttpReply MutateVinfo(const std::string& vid)
    {
        ZelProto::ErrorInfo error;
        ZelProto::VodVideoInfo info = host::MakeVinfo(vid, "hd", kVideoSize);
        for (protobuf::Message* part : std::initializer_list<protobuf::Message*>{
                 &error, &info, info.mutable_current_format(), info.mutable_clips_info(0)})
            MutateFields(*part);

        const bool fails = m_trial.OneIn(10);
        host::HttpReply reply{.status = fails ? 404 : 200,
                              .body = fails ? error.SerializeAsString() : info.SerializeAsString()};
        while (m_trial.OneIn(6))
            m_mutator.Damage(reply.body);
        m_trial.Note(reply.body);
        return reply;
    }

    std::string NewVid() const { return 'v' + std::to_string(m_trial.Steps()); }
};

TEST_F(BadReply, WithPlaybackInformationStaysInItsFoldersAndInTheList)
{
    while (m_trial.Next(80, 3'000))
    {
        host::ScriptHttp("/vinfo", MutateVinfo(NewVid()));
        AddVideo(VideoToAdd(NewVid()));
        Settle();
        for (const host::Transfer& transfer : host::LiveTransfers())
            host::ReportProgress(transfer.id, {.mediaTimeMs = static_cast<int>(m_mutator.HostileNumber())});
        ReopenEvery(20);
    }
}

TEST_F(BadReply, WithUnionInformationStaysInItsFoldersAndInTheList)
{
    while (m_trial.Next(80, 3'000))
    {
        const bool inVBar = m_trial.OneIn(2);
        host::ScriptHttp("/union/vbar", {.body = inVBar ? m_mutator.Mutate(kVBar, Syntax::Xml) : Unmarked(kVBar)});
        host::ScriptHttp("/union/video", {.body = inVBar ? Unmarked(kVideos) : m_mutator.Mutate(kVideos, Syntax::Xml)});
        host::SetNumber(host::Remote(L"pc_new_union_431_pb_request"), m_trial.OneIn(2));

        // A format of its own makes new tasks of the same videos.
        m_spVideos->AddVBar(CComBSTR(L"s").Get(), nullptr, CComBSTR(FromUtf8(NewVid())).Get());
        Settle();
        ReopenEvery(10);
    }
}

TEST_F(BadReply, WithAnErrorTextStillFailsItsTaskWithAMessage)
{
    ZelProto::ErrorInfo refusal;
    refusal.set_error_code(1);
    host::ScriptVinfo("a", refusal);
    const VideoToAdd video("a");
    AddVideo(video);
    Settle();

    while (m_trial.Next(300, 3'000))
    {
        host::ScriptHttp("/download-text", {.body = m_mutator.Mutate(m_trial.Pick(kErrorTexts), Syntax::Json)});
        m_spVideos->StartDownload(video.vid.Get(), video.formatName.Get());
        Settle();

        VIDEO_DOWNLOAD_ERROR code = VIDEO_DOWNLOAD_ERROR_NONE;
        CComBSTR message;
        EXPECT_EQ(ListedVideos().at(0)->GetErrorInfo(&code, message.Put()), S_OK);
        EXPECT_EQ(code, VIDEO_P2P_DOWNLOAD_ERROR_HLS);
    }
}
}  // namespace
