#include "Downloader2/PlaybackInfo.h"

#include "com/Files.h"
#include "Downloader2/LocalFiles.h"
#include "HostServices/OutsideText.h"
#include "Log/Log.h"
#include "OfflineTask/DownloadProxy.h"
#include "Ostrel/Config.h"
#include "PemloxBase/Paths.h"
#include "TaskList/ListFile.h"
#include "zel_vinfo.pb.h"

#include <algorithm>

namespace
{
constexpr int kLowestChargeState = -2;
constexpr int kHighestChargeState = 2;
constexpr int kHlsMediaFormat = 3;
constexpr int kHighestMediaFormat = 6;
constexpr int kNeedsPaymentVst = 8;
constexpr int kPlayableVideoState = 2;
constexpr uint64_t kSpareBytes = 2048;

// The list file, the proxy and the host's lookups all end a text at its first NUL, so the record does too.
CStringW ReadText(const std::string& text)
{
    return FromUtf8(text.c_str());
}

std::string MakePlayKey(const ZelProto::VodVideoInfo& info, bool hls)
{
    const std::string plainKey = info.vid() + '.' + info.current_format().format_id();
    if (!hls)
        return plainKey;
    return (info.keyid().empty() ? plainKey : info.keyid()) + ".hls";
}

void FillRecord(const ZelProto::VodVideoInfo& info, CBaseVideoInfo& record)
{
    const ZelProto::DefinitionInfo& format = info.current_format();
    record.m_ullFileSize = std::max<int64_t>(format.file_size(), 0);

    // A task without a format name could be neither found nor saved.
    if (CStringW name = ReadText(format.name()); !name.empty())
        record.m_strFormatName = std::move(name);
    record.m_strFormatId = ReadText(format.format_id());
    record.m_strKeyId = ReadText(info.keyid());
    if (!info.clips_info().empty())
        record.m_strCdnUrl = ReadText(info.clips_info(0).main_url());
    record.m_bPxv = false;
    record.m_bNeedPay = info.vst() == kNeedsPaymentVst;
    record.m_bUserPaid = ChargeState2UserPay(info.charge_state());
    record.m_bVipFormat = format.is_need_vip();
    record.m_bHls = ZelFormat2IsHls(info.media_format());
    record.m_strPlayKey = ReadText(MakePlayKey(info, record.m_bHls));
    record.m_strLinkVid = ReadText(info.link());
    record.m_nScreenshot = info.sshot();
}
}  // namespace

bool ChargeState2UserPay(int chargeState)
{
    if (chargeState >= kLowestChargeState && chargeState <= kHighestChargeState)
        return chargeState >= 0;
    LOG_ERROR_FMT(L"[{}]Unexpected charge state. Value = {}", chargeState);
    return false;
}

bool ZelFormat2IsHls(int mediaFormat)
{
    if (mediaFormat < 0 || mediaFormat > kHighestMediaFormat)
        LOG_ERROR_FMT(L"[{}]Unexpected format name. Value = {}", mediaFormat);
    return mediaFormat == kHlsMediaFormat;
}

bool IsForVipsOnly(const ZelProto::VodVideoInfo& info)
{
    return info.video_state() != kPlayableVideoState && info.vst() == kNeedsPaymentVst;
}

bool IsNetworkError(int errorCode, std::string_view prefix)
{
    return errorCode != 0 && std::to_string(errorCode).find(prefix) != std::string::npos;
}

uint64_t GetRequiredSpace(uint64_t fileSize)
{
    return fileSize + kSpareBytes;
}

DownloadParams BuildDownloadParams(const CBaseVideoInfo& record, const ZelProto::VodVideoInfo& info)
{
    return {
        {"dl_param_play_clip_count", "1"},
        {"dl_param_is_offline", "1"},
        {"dl_param_play_clip_no", "1"},
        {"task_biz_id", std::to_string(PxDownload::kBusinessId)},
        {"dl_param_play_clip_no", "1"},  // The clip's number is set twice.
        {"task_file_type", std::to_string(record.ProxyFileType())},
        {"dl_param_file_size", std::to_string(info.file_size())},
        {"dl_param_url_expire_time", std::to_string(info.ct())},
        {"dl_param_vinfo_base", info.base()},
        {"dl_param_vinfo_link_vid", info.link()},
        {"dl_param_vinfo_m3u8", info.m3u8()},
        {"dl_param_vinfo_tm", std::to_string(info.tm())},
        {"dl_param_vinfo_fp2p", std::to_string(info.fp2p())},
        {"dl_param_current_format", info.current_format().name()},
        {"dl_param_current_formatid", info.current_format().format_id()},
        {"dl_param_vinfo_data_processor_text", info.sse()},
        {"dl_param_vinfo_request_platform", "10204"},
        {"dl_param_vinfo_request_app_ver", ToUtf8(Zv_GetProtocolVersionNumber())},
        {"dl_param_vinfo_self_cdn_param", info.sescy()},
        {"dl_param_vinfo_ts_report_sequence_list", info.sereport()},
        {"dl_param_play_keyid", ToUtf8(record.m_strPlayKey)},
    };
}

void ResolveVInfo(const ZelProto::VodVideoInfo& info, CBaseVideoInfo& record)
{
    FillRecord(info, record);
    LOG_INFO_FMT(L"[{}]vid = {}, format = {}, fid = {}, fs = {}", record.m_strVid, record.m_strFormatName,
                 record.m_strPlayKey, record.m_ullFileSize);

    const CStringW path = GetDownloadedVInfoPath(record);
    if (path.empty())
        LOG_ERROR_FMT(L"[{}]The path is too long for the file of key id {}", record.m_strKeyId);
    else if (std::string bytes; !info.SerializeToString(&bytes))
        LOG_ERROR_FMT(L"[{}]Failed to serialize file {}", path);
    else if (WriteWholeFile(path, bytes) != ERROR_SUCCESS)
        LOG_ERROR_FMT(L"[{}]Failed to open file {}", path);
}

CStringW GetDownloadedVInfoPath(const CBaseVideoInfo& record)
{
    const CStringW folder = GetListFolder() + L"vinfo\\";
    if (!base::CheckFileExist(folder))
    {
        LOG_INFO_FMT(L"[{}]Create directory {}", folder);
        if (!base::CreateAllDirectory(folder))
        {
            const DWORD error = GetLastError();
            LOG_ERROR_FMT(L"[{}]Create directory failed. Error code = {}", error);
        }
    }
    const size_t room = LongestNameIn(folder);
    const CStringW ending = FormatText(L".%s.%d.info", record.m_strFormatId, record.m_bHls);
    if (const CStringW name = MakePathComponent(record.m_strKeyId + ending); name.size() <= room)
        return folder + name;

    // The vid keeps apart the tasks whose key ids are cut alike.
    const CStringW name = CutName(record.m_strKeyId, record.m_strVid, ending, room);
    return name.empty() ? CStringW() : folder + name;
}
