#pragma once

#include "com/String.h"
#include "Downloader2/BaseVideoInfo.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ZelProto
{
class VodVideoInfo;
}

// What a video's playback information means for its download.

bool ChargeState2UserPay(int chargeState);
bool ZelFormat2IsHls(int mediaFormat);
bool IsForVipsOnly(const ZelProto::VodVideoInfo& info);

// The prefix counts wherever it stands in the decimal code.
bool IsNetworkError(int errorCode, std::string_view prefix);

// A download needs more free bytes than this.
uint64_t GetRequiredSpace(uint64_t fileSize);

// What the proxy is told about a transfer, in order.
using DownloadParams = std::vector<std::pair<const char*, std::string>>;
DownloadParams BuildDownloadParams(const CBaseVideoInfo& record, const ZelProto::VodVideoInfo& info);

// Copies the information into the record and writes it to its file.
void ResolveVInfo(const ZelProto::VodVideoInfo& info, CBaseVideoInfo& record);

// That file, its name cut to Windows' limits as a local file's is; empty when not even that fits. Its folder is
// created when it is missing.
CStringW GetDownloadedVInfoPath(const CBaseVideoInfo& record);
