#include "Downloader2/VBarTasks.h"

#include "Include/VBarInfoDownloader.h"

#include <algorithm>

using Union::UnionFieldType;
using Union::UnionInfoNode;

namespace
{

constexpr char kVideoTitleField[] = "c_title_detail";
constexpr char kPictureField[] = "pic160x90";

std::vector<CStringW> SplitVideoIdList(CStringView vidList)
{
    return SplitNonEmpty(vidList, L'|');
}

const UnionInfoNode* FindVideoNodeByVid(const UnionInfoNode& vbar, const CStringW& vid)
{
    const auto found = std::ranges::find_if(
        vbar.children, [&vid](const auto& video) { return Union::GetStringField(*video, kVidField) == vid; });
    return found == vbar.children.end() ? nullptr : found->get();
}

DownTask BuildDownTaskFromVideoNode(const UnionInfoNode& vbar, const UnionInfoNode& video, const CComBSTR& formatName)
{
    return {
        .vbarId = CComBSTR(Union::GetStringField(vbar, kCoverIdField)),
        .vbarName = CComBSTR(Union::GetStringField(vbar, kVBarTitleField)),
        .vid = CComBSTR(Union::GetStringField(video, kVidField)),
        .name = CComBSTR(Union::GetStringField(video, kVideoTitleField)),
        .formatName = formatName,
        .imageUrl = CComBSTR(Union::GetStringField(video, kPictureField)),
        .index = static_cast<unsigned long>(Union::GetIntField(video, kIndexField)),
    };
}

}  // namespace

tagDOWN_TASK DownTask::Record() const
{
    return {vbarId.Get(), vbarName.Get(), vid.Get(), name.Get(), formatName.Get(), imageUrl.Get(), index};
}

Union::UnionInfoFields GetVBarFields()
{
    return {
        {kVBarTitleField, UnionFieldType::String},
        {kCoverIdField, UnionFieldType::String},
        {"type", UnionFieldType::Int},
        {kVideoIdsField, UnionFieldType::StringList},
        {kClipIdsField, UnionFieldType::StringList},
    };
}

Union::UnionInfoFields GetVBarVideoFields()
{
    return {
        {kVideoTitleField, UnionFieldType::String},
        {kVidField, UnionFieldType::String},
        {kPictureField, UnionFieldType::String},
    };
}

std::vector<DownTask> BuildDownTasksFromVBarInfo(const UnionInfoNode& vbar, CStringView vidList,
                                                 const CComBSTR& formatName)
{
    std::vector<DownTask> tasks;
    if (vidList.empty())
    {
        for (const auto& video : vbar.children)
            tasks.push_back(BuildDownTaskFromVideoNode(vbar, *video, formatName));
    }
    for (const CStringW& vid : SplitVideoIdList(vidList))
    {
        if (const UnionInfoNode* video = FindVideoNodeByVid(vbar, vid))
            tasks.push_back(BuildDownTaskFromVideoNode(vbar, *video, formatName));
    }
    return tasks;
}
