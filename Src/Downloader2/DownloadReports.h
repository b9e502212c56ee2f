#pragma once

#include "com/String.h"
#include "DownloadMgr.h"

#include <map>

// One report to the host's statistics service, by field id.
struct ReportRecord
{
    std::map<int, ULONG> numbers;
    std::map<int, CStringW> texts;
};

// Empty for an unknown id.
CStringW GetReportKeyName(int id);

// The numbers and then the texts, each in the order of their ids, as "key=value&key=value".
CStringW BuildReportQuery(const ReportRecord& record);

// Nothing is sent when the host has no statistics object. Main thread only.
void ReportDownloadAdd(CStringView vid, CStringView formatName, bool duplicate);
void ReportDownloadStart(CStringView vid, CStringView formatName);
void ReportDownloadComplete(CStringView vid, CStringView formatName);
void ReportDownloadError(CStringView vid, CStringView formatName, VIDEO_DOWNLOAD_ERROR error);
