#include "Downloader2/VideoDownloader2.h"

#include "Downloader2/PlayCommand.h"
#include "Log/Log.h"
#include "TaskList/XmlAttributes.h"

namespace
{
constexpr char kDownloadSizeAttribute[] = "ds";
constexpr char kTimestampAttribute[] = "add_timestamp";
constexpr char kCompleteAttribute[] = "cache_complete";
constexpr char kRealSizeAttribute[] = "real_size";
constexpr char kTrue[] = "true";

// An empty text is handed out too, but as a failure.
HRESULT CopyRequiredText(const CStringW& text, BSTR* out)
{
    const HRESULT result = CopyToBstr(text, out);
    return text.empty() ? E_FAIL : result;
}

HRESULT LogIfFailed(HRESULT result, const wchar_t* function)
{
    if (FAILED(result))
        LOG_INFO_FMT_AS(function, L"[{}]Failed to get value.");
    return result;
}

bool IsMarkedComplete(const char* mark)
{
    constexpr int kDecimal = 10;
    return mark && (std::string_view(mark) == kTrue || std::strtol(mark, nullptr, kDecimal) == 1);
}
}  // namespace

const CBaseVideoInfo& CVideoDownloader2::Record() const
{
    if (m_spBaseVideoInfo)
        return *m_spBaseVideoInfo;
    static const CBaseVideoInfo kBlank;
    return kBlank;
}

HRESULT CVideoDownloader2::get_Vid(BSTR* value)
{
    return CopyToBstr(Record().m_strVid, value);
}

HRESULT CVideoDownloader2::get_Name(BSTR* value)
{
    return CopyToBstr(Name(), value);
}

HRESULT CVideoDownloader2::get_VBarID(BSTR* value)
{
    return CopyToBstr(Record().m_strVBarId, value);
}

HRESULT CVideoDownloader2::get_VBarName(BSTR* value)
{
    return CopyToBstr(Record().m_strVBarName, value);
}

HRESULT CVideoDownloader2::get_LocalFile(BSTR* value)
{
    return CopyRequiredText(Record().m_strLocalFile, value);
}

HRESULT CVideoDownloader2::get_FileSize(uint64_t* value)
{
    return CopyToResult(m_spBaseVideoInfo ? m_spBaseVideoInfo->m_ullFileSize : 1, value);
}

HRESULT CVideoDownloader2::get_DownloadSize(uint64_t* value)
{
    UpdateDownloadSize();
    return CopyToResult(m_ullDownloadSize, value);
}

HRESULT CVideoDownloader2::get_DownloadStatus(DOWNLOAD_STATUS* value)
{
    return CopyToResult(m_status, value);
}

HRESULT CVideoDownloader2::get_PicUrl(BSTR* value)
{
    return CopyToBstr(Record().m_strPicUrl, value);
}

HRESULT CVideoDownloader2::IsVipFormatTask(long* value)
{
    return m_spBaseVideoInfo ? CopyToResult(m_spBaseVideoInfo->m_bVipFormat, value) : E_FAIL;
}

HRESULT CVideoDownloader2::IsUserPaidTask(long* value)
{
    return m_spBaseVideoInfo ? CopyToResult(m_spBaseVideoInfo->m_bUserPaid, value) : E_FAIL;
}

HRESULT CVideoDownloader2::GetErrorInfo(VIDEO_DOWNLOAD_ERROR* code, BSTR* message)
{
    if (code)
        *code = m_errorCode;
    return CopyRequiredText(m_strErrorMessage, message);
}

HRESULT CVideoDownloader2::GetIndexInVBar(ULONG* value)
{
    return CopyToResult(Record().m_ulVBarIndex, value);
}

HRESULT CVideoDownloader2::get_FormatName(BSTR* value)
{
    return CopyToBstr(Record().m_strFormatName, value);
}

HRESULT CVideoDownloader2::GetPlaySSO(BSTR* command)
{
    return CopyToBstr(BuildPlayCommand(Record()), command);
}

HRESULT CVideoDownloader2::get_secondtitle(BSTR* value)
{
    return LogIfFailed(CopyToBstr(Record().m_strSecondTitle, value), L"CVideoDownloader2::get_secondtitle");
}

HRESULT CVideoDownloader2::put_secondtitle(BSTR value)
{
    if (m_spBaseVideoInfo)
        m_spBaseVideoInfo->SetSecondTitle(value);
    return S_OK;
}

HRESULT CVideoDownloader2::get_AddTimestamp(ULONG* value)
{
    return LogIfFailed(CopyToResult(m_ulAddTimestamp, value), L"CVideoDownloader2::get_AddTimestamp");
}

HRESULT CVideoDownloader2::put_AddTimestamp(ULONG value)
{
    m_ulAddTimestamp = value;
    return S_OK;
}

HRESULT CVideoDownloader2::get_ShortCutFile(BSTR* value)
{
    return LogIfFailed(CopyRequiredText(Record().m_strShortcutFile, value), L"CVideoDownloader2::get_ShortCutFile");
}

HRESULT CVideoDownloader2::get_duration(ULONG* value)
{
    return LogIfFailed(CopyToResult(Record().m_ulDuration, value), L"CVideoDownloader2::get_duration");
}

HRESULT CVideoDownloader2::put_duration(ULONG value)
{
    if (m_spBaseVideoInfo)
        m_spBaseVideoInfo->m_ulDuration = value;
    return S_OK;
}

void CVideoDownloader2::SaveToElement(tinyxml2::XMLElement& element) const
{
    WriteAttribute(element, kDownloadSizeAttribute, m_ullDownloadSize);
    WriteAttribute(element, kTimestampAttribute, static_cast<long>(m_ulAddTimestamp));
    element.SetAttribute(kCompleteAttribute, m_status == DOWNLOAD_STATUS_COMPLETED ? kTrue : "false");
    WriteAttribute(element, kRealSizeAttribute, m_ullRealSize);
    Record().Save(element);
}

void CVideoDownloader2::LoadFromElement(const tinyxml2::XMLElement& element)
{
    CAttributeReader reader(&element);
    m_ullDownloadSize = reader.UInt64(kDownloadSizeAttribute).value_or(0);
    m_ulAddTimestamp = reader.ULongOrZero(kTimestampAttribute);
    m_spBaseVideoInfo->Load(element);

    const bool whole = Record().m_ullFileSize != 0 && Record().m_ullDownloadSize >= Record().m_ullFileSize;
    if (IsMarkedComplete(reader.Find(kCompleteAttribute)) || whole)
    {
        m_status = DOWNLOAD_STATUS_COMPLETED;
        m_ullRealSize = reader.UInt64(kRealSizeAttribute).value_or(0);
    }
}
