/*
 * Turns the two download status enumerations into text by using the value as an index into a
 * table.
 */
#pragma once

#include "com/Windows.h"
#include "DownloadMgr.h"

#include <string_view>

// Each answers an enumerator's name without its prefix.

inline std::string_view StatusName(DOWNLOAD_STATUS status)
{
    // The order must follow the enumerators' values: a name inserted in the middle shifts all
    // those after it.
    constexpr std::string_view kNames[] = {"NONE",      "PAUSED",    "WAITING", "DOWNLOADING", "EXPORT_WATING",
                                           "EXPORTING", "COMPLETED", "FAILED",  "OFFLINE",     "VIP_ONLY"};
    // The cast makes a negative value huge, so one comparison covers both ends: 9 gives
    // "VIP_ONLY", while 10 and -1 give "UNKNOWN".
    return static_cast<size_t>(status) < std::size(kNames) ? kNames[status] : "UNKNOWN";
}

inline std::string_view StatusName(GENERAL_FILE_DOWNLOAD_STATUS status)
{
    // Not interchangeable with the table above: 4 is "COMPLETED" here but "EXPORT_WATING" there.
    constexpr std::string_view kNames[] = {"NONE",
                                           "PAUSED",
                                           "WAITING",
                                           "DOWNLOADING",
                                           "COMPLETED",
                                           "FAILED",
                                           "OFFLINE",
                                           "INSTALLING",
                                           "INSTALL_FAIL",
                                           "INSTALL_COMPLETE",
                                           "REDOWNLOAD",
                                           "CANCEL_EMUALATOR_UPDATE",
                                           "DOWNLOAD_CANCEL_UAC",
                                           "UNIST_EMULATOR_WHEN_APK_DL",
                                           "UNIST_EMULATOR_WHEN_APK_DL_END"};
    return static_cast<size_t>(status) < std::size(kNames) ? kNames[status] : "UNKNOWN";
}
