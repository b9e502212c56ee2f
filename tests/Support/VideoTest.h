#pragma once

#include "DownloadMgr.h"
#include "host/Brenmar/Control.h"
#include "Support/EventRecorder.h"
#include "Support/HostTest.h"

#include <optional>
#include <string>
#include <vector>

// A test names a video task by its label: "a/sd" is the vid "a" in the format "sd", and "a" is short for "a/hd".
using Labels = std::vector<std::string>;

std::string LabelOf(IVideoDownloader2& task);

// What a text property reads, whatever its getter answers.
CStringW TextOf(IVideoDownloader2& task, HRESULT (STDMETHODCALLTYPE IVideoDownloader2::*getter)(BSTR*));

// A tagDOWN_TASK that owns its texts. The name is "Title" and the vid.
struct VideoToAdd
{
    explicit VideoToAdd(std::string_view label);

    tagDOWN_TASK Record() const;

    CComBSTR vid;
    CComBSTR formatName;
    CComBSTR name;
    CComBSTR vbarId;
    CComBSTR vbarName;
    CComBSTR imageUrl;
    ULONG index = 0;
};

struct VideoError
{
    VIDEO_DOWNLOAD_ERROR code;
    CStringW message;

    bool operator==(const VideoError&) const = default;
};

void PrintTo(const VideoError& error, std::ostream* out);

// Drives the DLL's video manager, which is created on first use. Every video has playback information of kVideoSize
// bytes, its transfer does only what the test reports, and cache validation is off.
//
// An event is recorded as its name without "OnDownload" or "On", and its arguments: "Start a", "AddDownload 1 a_hd",
// "AllComplete". The two speed events are left out until RecordSpeeds.
class CVideoTest : public CHostTest
{
public:
    static constexpr int64_t kVideoSize = 1000;

protected:
    static constexpr UINT kTickMs = 1000;
    static constexpr host::Setting kValidateCache = host::Remote(L"pc_download_enable_cache_verify");

    CVideoTest();

    IDownloadManager2& Manager();
    CEventRecorder& Events();
    void RecordSpeeds() { m_bRecordSpeeds = true; }

    // Settles first.
    std::vector<std::string> TakeEvents();

    // Lets go of the manager and frees the DLL. The next use of the manager starts it afresh.
    void CloseManager();

    // None of these settles, so they may be called from inside an event. Adding answers how many were added.
    ULONG Add(const Labels& labels);
    ULONG AddVideos(const std::vector<VideoToAdd>& videos);
    HRESULT Start(std::string_view label);
    HRESULT Stop(std::string_view label);
    HRESULT Delete(std::string_view label, long deleteLocalFiles = FALSE);
    static void SetMaximum(int tasks);

    // Adds the videos, lets those that get a slot begin their transfers, and forgets the events so far.
    void Begin(const Labels& labels);

    // Delivers a running task's bytes, and lets its tick find that out.
    static void Finish(std::string_view label);

    // Null when it is not listed; then its status is NONE.
    CComPtr<IVideoDownloader2> Task(std::string_view label);
    DOWNLOAD_STATUS Status(std::string_view label);
    VideoError Error(std::string_view label);

    Labels Listed();
    Labels Running();

    static std::string PlayKeyOf(std::string_view label);
    static int TransferOf(std::string_view label) { return host::FindTransfer(PlayKeyOf(label)); }

    // The play keys of the live transfers, oldest first.
    static std::vector<std::string> Transfers();

    CStringW ListPath() const { return HomePath(L"xml\\0\\PxDownload.xml"); }

    // Writes a list file of the given "item" elements.
    void PutList(const std::string& items) const;

    // An "item" whose record has the vid, an extended information that is whole, and these attributes.
    static std::string ListItem(std::string_view label, const std::string& attributes = {});

private:
    std::string Describe(DISPID id, const CEventArguments& arguments) const;

    bool m_bRecordSpeeds = false;
    CComPtr<IDownloadManager2> m_spManager;
    std::optional<CEventRecorder> m_events;
};
