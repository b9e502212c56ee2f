#include "Support/VideoTest.h"

#include <fmt/core.h>

#include <span>

namespace
{
constexpr std::string_view kDefaultFormat = "hd";

struct Identity
{
    std::string vid;
    std::string format;
};

Identity ReadLabel(std::string_view label)
{
    const size_t slash = label.find('/');
    return {std::string(label.substr(0, slash)),
            std::string(slash == std::string_view::npos ? kDefaultFormat : label.substr(slash + 1))};
}

// By DISPID, from 1. Each letter is an argument: a task, a number or a string.
struct EventShape
{
    std::string_view name;
    std::string_view arguments;
};

constexpr EventShape kEventShapes[] = {
    {"Start", "t"},        {"Stop", "t"},          {"Complete", "t"},   {"Delete", "t"},
    {"Err", "t"},          {"AddDownload", "ns"},  {"Speed", "tnn"},    {"TotalSpeed", "n"},
    {"StatusChange", "t"}, {"DiskFull", "s"},      {"AllComplete", ""}, {"AddDownloadErr", "sss"},
    {"OpenVipSpeed", ""},  {"CloseVipSpeed", "n"},
};

std::string DescribeArgument(char kind, const CEventArguments& arguments, size_t position)
{
    if (kind == 't')
        return LabelOf(*CComPtr(arguments.Get<IDispatch*>(position)).As<IVideoDownloader2>());
    return kind == 'n' ? std::to_string(arguments.Get<ULONG>(position)) : ToUtf8(arguments.Get<BSTR>(position));
}
}  // namespace

std::string LabelOf(IVideoDownloader2& task)
{
    const std::string vid = ToUtf8(TextOf(task, &IVideoDownloader2::get_Vid));
    const std::string format = ToUtf8(TextOf(task, &IVideoDownloader2::get_FormatName));
    return format == kDefaultFormat ? vid : vid + '/' + format;
}

CStringW TextOf(IVideoDownloader2& task, HRESULT (STDMETHODCALLTYPE IVideoDownloader2::*getter)(BSTR*))
{
    CComBSTR text;
    (task.*getter)(text.Put());
    return text;
}

VideoToAdd::VideoToAdd(std::string_view label)
    : vid(FromUtf8(ReadLabel(label).vid)), formatName(FromUtf8(ReadLabel(label).format)),
      name(FormatText(L"Title %s", vid))
{
}

tagDOWN_TASK VideoToAdd::Record() const
{
    return {vbarId.Get(), vbarName.Get(), vid.Get(), name.Get(), formatName.Get(), imageUrl.Get(), index};
}

void PrintTo(const VideoError& error, std::ostream* out)
{
    *out << error.code << ' ' << ToUtf8(error.message);
}

CVideoTest::CVideoTest()
{
    host::ScriptEveryVinfo(kVideoSize);
    host::SetNumber(kValidateCache, false);
}

IDownloadManager2& CVideoTest::Manager()
{
    if (!m_spManager)
    {
        m_spManager = Create<IDownloadManager2>(CLSID_DownloadManager2);
        m_events.emplace(m_spManager.Get(), DIID__IDownloadManagerEvents2,
                         [this](DISPID id, const CEventArguments& arguments) { return Describe(id, arguments); });
    }
    return *m_spManager;
}

CEventRecorder& CVideoTest::Events()
{
    Manager();
    return *m_events;
}

std::vector<std::string> CVideoTest::TakeEvents()
{
    Settle();
    return Events().Take();
}

void CVideoTest::CloseManager()
{
    m_events.reset();
    m_spManager.Reset();
    Unload();
}

ULONG CVideoTest::Add(const Labels& labels)
{
    return AddVideos(std::vector<VideoToAdd>(labels.begin(), labels.end()));
}

ULONG CVideoTest::AddVideos(const std::vector<VideoToAdd>& videos)
{
    std::vector<tagDOWN_TASK> records;
    for (const VideoToAdd& video : videos)
        records.push_back(video.Record());
    ULONG added = 0;
    EXPECT_EQ(Manager().AddTasks(records.data(), static_cast<ULONG>(records.size()), &added), S_OK);
    return added;
}

HRESULT CVideoTest::Start(std::string_view label)
{
    const VideoToAdd video(label);
    return Manager().StartDownload(video.vid.Get(), video.formatName.Get());
}

HRESULT CVideoTest::Stop(std::string_view label)
{
    const VideoToAdd video(label);
    return Manager().StopDownload(video.vid.Get(), video.formatName.Get());
}

HRESULT CVideoTest::Delete(std::string_view label, long deleteLocalFiles)
{
    const VideoToAdd video(label);
    return Manager().DeleteDownload(video.vid.Get(), video.formatName.Get(), deleteLocalFiles);
}

void CVideoTest::SetMaximum(int tasks)
{
    host::SetNumber(host::kMaxVideoTasks, tasks);
    host::FireSettingChanged(host::kMaxVideoTasks.key);
}

void CVideoTest::Begin(const Labels& labels)
{
    Add(labels);
    TakeEvents();
}

void CVideoTest::Finish(std::string_view label)
{
    Settle();
    const int transfer = TransferOf(label);
    ASSERT_NE(transfer, 0) << label << " is not downloading.";
    host::DeliverTransfer(transfer, SampleBytes(kVideoSize));
    Advance(kTickMs);
}

CComPtr<IVideoDownloader2> CVideoTest::Task(std::string_view label)
{
    const VideoToAdd video(label);
    CComPtr<IVideoDownloader2> task;
    Manager().GetVideoDownloader2(video.vid.Get(), video.formatName.Get(), task.Put());
    return task;
}

DOWNLOAD_STATUS CVideoTest::Status(std::string_view label)
{
    DOWNLOAD_STATUS status = DOWNLOAD_STATUS_NONE;
    if (const CComPtr<IVideoDownloader2> task = Task(label))
        task->get_DownloadStatus(&status);
    return status;
}

VideoError CVideoTest::Error(std::string_view label)
{
    VIDEO_DOWNLOAD_ERROR code = VIDEO_DOWNLOAD_ERROR_NONE;
    CComBSTR message;
    if (const CComPtr<IVideoDownloader2> task = Task(label))
        task->GetErrorInfo(&code, message.Put());
    return {code, message};
}

Labels CVideoTest::Listed()
{
    Labels labels;
    CComPtr<IVideoDownloader2> task;
    while (SUCCEEDED(Manager().EnumDownloadListItem(static_cast<ULONG>(labels.size()), task.Put())))
        labels.push_back(LabelOf(*task));
    return labels;
}

Labels CVideoTest::Running()
{
    ULONG count = 0;
    IVideoDownloader2** array = nullptr;
    Manager().GetDownloadingList(&count, &array);
    const std::unique_ptr<IVideoDownloader2*[]> owner(array);

    Labels labels;
    for (IVideoDownloader2* element : std::span(array, count))
    {
        CComPtr<IVideoDownloader2> task;
        task.Attach(element);
        labels.push_back(LabelOf(*task));
    }
    return labels;
}

std::string CVideoTest::PlayKeyOf(std::string_view label)
{
    const auto [vid, format] = ReadLabel(label);
    return vid + '.' + format;
}

std::vector<std::string> CVideoTest::Transfers()
{
    std::vector<std::string> playKeys;
    for (const host::Transfer& transfer : host::LiveTransfers())
        playKeys.push_back(transfer.PlayKey());
    return playKeys;
}

void CVideoTest::PutList(const std::string& items) const
{
    PutFile(ListPath(), R"(<pemlox name="" version="110"><list parent="4">)" + items + "</list></pemlox>");
}

std::string CVideoTest::ListItem(std::string_view label, const std::string& attributes)
{
    const auto [vid, format] = ReadLabel(label);
    return fmt::format(R"(<item formatname="{1}" id="{0}"><l id="{0}" secondtitle="-" duration="1" {2}/></item>)", vid,
                       format, attributes);
}

std::string CVideoTest::Describe(DISPID id, const CEventArguments& arguments) const
{
    const EventShape& shape = std::span(kEventShapes)[id - 1];
    if (!m_bRecordSpeeds && (shape.name == "Speed" || shape.name == "TotalSpeed"))
        return {};

    std::string text(shape.name);
    for (size_t i = 0; i < shape.arguments.size(); ++i)
        text += ' ' + DescribeArgument(shape.arguments[i], arguments, i);
    return text;
}
