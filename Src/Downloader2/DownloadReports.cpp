/*
 * Builds statistics reports about downloads and hands them to the host's IStatistic object. Each
 * ReportDownload function picks a command number and, for adds and errors, a value for the type
 * field. SendReport adds the vid and the format name, and BuildReportQuery turns the record into
 * one query string with the names from the key table. Nothing is kept between calls.
 */
#include "Downloader2/DownloadReports.h"

#include "com/ComPtr.h"
#include "Ostrel/Statistic.h"
#include "PemloxBase/UrlCoding.h"

#include <algorithm>

namespace
{
constexpr long kReportKind = 5;

constexpr int kTypeField = 0;
constexpr int kIdField = 1;
constexpr int kFirstTextField = 17;
constexpr int kCommandField = 128;

constexpr ULONG kAddCommand = 228;
constexpr ULONG kStartCommand = 259;
constexpr ULONG kErrorCommand = 260;
constexpr ULONG kCompleteCommand = 276;

struct ReportKey
{
    int id;
    const wchar_t* name;
};

// The ids have gaps, such as 2 and 11, so the table is searched and not indexed. Its order has no
// effect on the query.
constexpr ReportKey kReportKeys[] = {
    {kCommandField, L"cmd"},
    {kTypeField, L"type"},
    {kIdField, L"id"},
    {3, L"vtype"},
    {5, L"ltime"},
    {7, L"err"},
    {8, L"count"},
    {9, L"url"},
    {10, L"fail"},
    {12, L"int_1"},
    {13, L"int_2"},
    {14, L"int_3"},
    {15, L"int_4"},
    {16, L"int_5"},
    {kFirstTextField, L"str_1"},
    {18, L"str_2"},
    {19, L"system_startup_src"},
};

void SendReport(std::map<int, ULONG> numbers, CStringView vid, CStringView formatName)
{
    CComPtr<IStatistic> statistic;
    GetStatisticInst(statistic.Put());
    if (!statistic)
        return;

    // Both texts are always entered, so their keys appear even when a value is empty.
    const ReportRecord record{std::move(numbers), {{kIdField, CStringW(vid)}, {kFirstTextField, CStringW(formatName)}}};
    statistic->Report(kReportKind, CComBSTR(BuildReportQuery(record)).Get());
}
}  // namespace

CStringW GetReportKeyName(int id)
{
    const auto key = std::ranges::find(kReportKeys, id, &ReportKey::id);
    return key == std::end(kReportKeys) ? nullptr : key->name;
}

CStringW BuildReportQuery(const ReportRecord& record)
{
    CStringW query;
    // The map runs by id, so the type (0) comes before the command (128): a duplicate add begins
    // with "type=1&cmd=228&".
    for (const auto& [id, number] : record.numbers)
        query += FormatText(L"%s=%u&", GetReportKeyName(id), number);
    // Texts are encoded because a "&" or "=" inside one would read as a separator.
    for (const auto& [id, text] : record.texts)
        query += FormatText(L"%s=%s&", GetReportKeyName(id), base::FormUrlEncode(text));
    // Each pair ended in "&", so one is left over. An empty record has none, and pop_back on an
    // empty string is undefined.
    if (!query.empty())
        query.pop_back();
    return query;
}

void ReportDownloadAdd(CStringView vid, CStringView formatName, bool duplicate)
{
    SendReport({{kTypeField, duplicate}, {kCommandField, kAddCommand}}, vid, formatName);
}

void ReportDownloadStart(CStringView vid, CStringView formatName)
{
    SendReport({{kCommandField, kStartCommand}}, vid, formatName);
}

void ReportDownloadComplete(CStringView vid, CStringView formatName)
{
    SendReport({{kCommandField, kCompleteCommand}}, vid, formatName);
}

void ReportDownloadError(CStringView vid, CStringView formatName, VIDEO_DOWNLOAD_ERROR error)
{
    SendReport({{kTypeField, error}, {kCommandField, kErrorCommand}}, vid, formatName);
}
