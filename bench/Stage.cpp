#include "bench/Stage.h"

#include "com/ClassFactory.h"
#include "com/Files.h"
#include "host/Brenmar/Control.h"
#include "host/Control.h"
#include "Log/LogExports.h"

#include <fmt/core.h>

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace
{
constexpr char kItem[] =
    R"(<item formatname="hd" id="{0}"><l ds="734003200" add_timestamp="1700000000" cache_complete="true" )"
    R"(real_size="0" id="{0}" {2}n="第{1}集" vbarname="山海行" vbarid="mzc00200shanhai" )"
    R"(fn="山海行 第{1}集" videopic="http://pic.pemlox.example/160x90/{0}.jpg" )"
    R"(cdnurl="http%3A%2F%2Fcdn.pemlox.example%2F{0}.321002.mp4%3Fvkey%3D0123456789ABCDEF" )"
    R"(keyid="{0}.321002" vinfo="" vbarIndex="{1}" lvid="{0}" cfid="321002" fid="{0}.321002" sshot="0" )"
    R"(fs="734003200" download_size="734003200" bHls="0" pxv="0"><FormatSegment )"
    R"x(LocalFile="D:\下载剧集快捷方式\山海行\山海行 第{1}集 480P(高清).pxv" )x"
    R"x(ShortCutFile="D:\下载剧集快捷方式\山海行\山海行 第{1}集 480P(高清).url"/></l></item>)x"
    "\n";
constexpr char kExtendedInfo[] = R"(secondtitle="第{}集 山雨欲来" duration="2700" )";

constexpr wchar_t kModule[] = L"PemloxDownload.dll";

void Require(bool condition, const char* failure)
{
    if (!condition)
        throw std::runtime_error(failure);
}
}  // namespace

CStage::CStage()
    : m_home(std::filesystem::temp_directory_path() / fmt::format("PemloxBench{}", GetCurrentProcessId()) / "")
{
    std::filesystem::create_directories(m_home / "xml" / "0");
    host::TakeControl(m_home.wstring());
    host::SetRecording(false);
    host::SetNumber({L"Setup", L"AutoPreDownload"}, false);
    host::SetNumber(host::Remote(L"pc_download_enable_cache_verify"), false);
    host::SetNumber(host::Remote(L"pc_download_new_download_auto_save_interval"), UINT_MAX);

    Require(!GetModuleHandleW(kModule), "An earlier stage left the DLL loaded.");
    m_nHandoversAtLoad = host::ListenerHandovers();
    m_module.reset(LoadLibraryW(kModule));
    Require(m_module != nullptr, "The DLL does not load.");
    GetExport<decltype(OpenLogManager)>(m_module.get(), "OpenLogManager")(FALSE, nullptr);
}

CStage::~CStage()
{
    static_cast<void>(host::Settle());
    m_spManager.Reset();
    m_module.reset();

    // The DLL keeps itself loaded once the proxy has its listener. The stand-in proxy calls only when it is told to,
    // so the stage lets it go, and the next one finds out whether it went.
    if (host::ListenerHandovers() > m_nHandoversAtLoad)
        FreeLibrary(GetModuleHandleW(kModule));
    static_cast<void>(host::PumpUntil([] { return !GetModuleHandleW(kModule); }));
    std::error_code ignored;
    std::filesystem::remove_all(m_home, ignored);
}

CStringW CStage::ListPath() const
{
    return (m_home / "xml" / "0" / "PxDownload.xml").wstring();
}

void CStage::PutList(int64_t videos, Records records) const
{
    std::string list = R"(<pemlox name="" version="110"><list parent="4">)";
    for (int64_t position = 0; position < videos; ++position)
    {
        const int64_t number = position + 1;
        list += fmt::format(kItem, ToUtf8(VidAt(position)), number,
                            records == Records::Whole ? fmt::format(kExtendedInfo, number) : std::string());
    }
    Require(WriteWholeFile(ListPath(), list + "</list></pemlox>") == ERROR_SUCCESS, "The list cannot be written.");
}

IDownloadManager2& CStage::Manager()
{
    if (!m_spManager)
        CreateFromModule(m_module.get(), CLSID_DownloadManager2, IID_IDownloadManager2, m_spManager.PutVoid());
    Require(static_cast<bool>(m_spManager), "The manager cannot be created.");
    return *m_spManager;
}

CStringW VidAt(int64_t position)
{
    return FormatText(L"v%010lld", position);
}

void Settle()
{
    Require(host::Settle(), "The host does not become idle.");
}

bool IsBriefRun()
{
    static const bool brief = [] {
        wchar_t value[2] = {};
        return GetEnvironmentVariableW(L"PEMLOX_BENCH_BRIEF", value, 2) == 1 && value[0] == L'1';
    }();
    return brief;
}

int64_t IterationsOf(int64_t full)
{
    constexpr int64_t kBrief = 3;
    return IsBriefRun() ? std::min(full, kBrief) : full;
}
