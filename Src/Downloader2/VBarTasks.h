#pragma once

#include "com/Bstr.h"
#include "com/String.h"
#include "DownloadMgr.h"
#include "Include/UnionInfoFields.h"

#include <memory>
#include <vector>

inline constexpr char kVBarTitleField[] = "title";
inline constexpr char kCoverIdField[] = "cover_id";

// The arguments of one AddVBar.
struct VBarRequest
{
    CStringW vbarId;
    CStringW vidList;  // Separated by "|". Empty asks for every video.
    CComBSTR formatName;
};

// A tagDOWN_TASK that owns its texts.
struct DownTask
{
    // Good for as long as this object.
    tagDOWN_TASK Record() const;

    CComBSTR vbarId;
    CComBSTR vbarName;
    CComBSTR vid;
    CComBSTR name;
    CComBSTR formatName;
    CComBSTR imageUrl;
    unsigned long index = 0;
};

// What to ask about a V-bar, and about each of its videos.
Union::UnionInfoFields GetVBarFields();
Union::UnionInfoFields GetVBarVideoFields();

// The listed videos that the V-bar has, in the list's order; for an empty list, all of them in the V-bar's order.
std::vector<DownTask> BuildDownTasksFromVBarInfo(const Union::UnionInfoNode& vbar, CStringView vidList,
                                                 const CComBSTR& formatName);
