#pragma once

#include "com/String.h"
#include "DownloadMgr.h"

// Why a general-file task stopped, and the status that this leaves it in.
struct DownloadError
{
    int module;
    int code;
    const wchar_t* message;
    GENERAL_FILE_DOWNLOAD_STATUS status = GENERAL_FILE_DOWNLOAD_STATUS_FAILED;

    // No error has a sub-code.
    CStringW CodeText() const { return FormatText(L"%d.%d.%d", module, code, 0); }
};

constexpr DownloadError ProxyError(int module, int code)
{
    return {module, code, L"P2P ERROR"};
}

inline constexpr wchar_t kNoErrorCode[] = L"0.0.0";

inline constexpr DownloadError kDiskFull = ProxyError(0, 1001);
inline constexpr DownloadError kCreateDirFailed{0, 1002, L"Create Dir Fail"};
inline constexpr DownloadError kComponentUacTimeout{1000, 5001, L"ComponentDlAndInstallUac Fail",
                                                    GENERAL_FILE_DOWNLOAD_STATUS_DOWNLOAD_CANCEL_UAC};
inline constexpr DownloadError kApkUacTimeout{1000, 5002, L"ApkDlUac Fail",
                                              GENERAL_FILE_DOWNLOAD_STATUS_DOWNLOAD_CANCEL_UAC};
inline constexpr DownloadError kEmulatorUpdateCancelled{1000, 5003, L"Update Install Emulator Cancel Fail",
                                                        GENERAL_FILE_DOWNLOAD_STATUS_CANCEL_EMUALATOR_UPDATE};
inline constexpr DownloadError kEmulatorRemoved{1000, 5004, L"UnistEmulatorWhenApkDL",
                                                GENERAL_FILE_DOWNLOAD_STATUS_UNIST_EMULATOR_WHEN_APK_DL};
inline constexpr DownloadError kGameListUacTimeout{1000, 5006, L"ApkXmlUac Fail",
                                                   GENERAL_FILE_DOWNLOAD_STATUS_DOWNLOAD_CANCEL_UAC};
inline constexpr DownloadError kInstallerCheckFailed{1000, 5007, L"Installer Check Fail"};
inline constexpr DownloadError kTransferNotCreated = ProxyError(1000, 5008);
inline constexpr DownloadError kPackageNameInvalid{1000, 5009, L"Package Name Invalid"};
inline constexpr DownloadError kProgramMissing{1000, 5010, L"Program Missing"};
