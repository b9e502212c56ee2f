#pragma once

#include "Support/VideoTest.h"

#include <string>

// What the scenarios about video tasks have the host answer.

inline constexpr host::Setting kAuthenticate = host::Remote(L"pc_download_enable_resolution_auth");
inline constexpr host::Setting kRecordRealSize = host::Remote(L"pc_download_real_file_size_optimize");
inline constexpr char kErrorTextRoute[] = "/download-text";

// Scripts usable information for a video in "hd", with a change.
inline void ScriptChangedVinfo(const std::string& vid, const std::function<void(ZelProto::VodVideoInfo&)>& change)
{
    ZelProto::VodVideoInfo info = host::MakeVinfo(vid, "hd", CVideoTest::kVideoSize);
    change(info);
    host::ScriptVinfo(vid, info);
}

inline void ScriptVinfoError(const std::string& vid, int code)
{
    ZelProto::ErrorInfo error;
    error.set_error_code(code);
    host::ScriptVinfo(vid, error);
}

inline void ScriptTip(const std::string& tip)
{
    host::ScriptHttp(kErrorTextRoute,
                     {.body = R"({"cache_response_list":[{"tip_list":[{"download_state":2,"tip":")" + tip + "\"}]}]}"});
}
