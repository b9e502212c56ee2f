#include "Include/VBarInfoDownloader.h"

#include "HostServices/OutsideText.h"
#include "Include/UnionReply.h"
#include "Log/Log.h"
#include "Ostrel/Config.h"

#include <unordered_map>
#include <utility>

namespace
{

constexpr size_t kIdsPerBatch = 20;

// In a batch's reply, a missing error number or return code counts as this one.
constexpr int kMissingCode = 1;

// A V-bar without videos stands for its clips.
std::vector<CStringW> GetVideoIds(const Union::UnionInfoNode& vbar)
{
    const std::vector<CStringW> ids = Union::GetStringListField(vbar, kVideoIdsField);
    return ids.empty() ? Union::GetStringListField(vbar, kClipIdsField) : ids;
}

// Every id is followed by a comma, the last of a batch too.
std::vector<CStringW> MakeBatches(const std::vector<CStringW>& ids)
{
    std::vector<CStringW> batches((ids.size() + kIdsPerBatch - 1) / kIdsPerBatch);
    for (size_t position = 0; position < ids.size(); ++position)
        batches[position / kIdsPerBatch] += PercentEncode(ids[position]) + L',';
    return batches;
}

// Videos that the V-bar does not list are dropped, unless there are no others.
void OrderVideos(Union::UnionInfoNode& vbar)
{
    std::unordered_map<CStringW, std::shared_ptr<Union::UnionInfoNode>> videosByVid;
    for (const auto& video : vbar.children)
        videosByVid.try_emplace(Union::GetStringField(*video, kVidField), video);

    Union::UnionInfoNodes ordered;
    int place = 0;
    for (const CStringW& id : GetVideoIds(vbar))
    {
        ++place;
        const auto found = videosByVid.find(id);
        if (found == videosByVid.end())
            continue;
        found->second->intFields[kIndexField] = place;
        ordered.push_back(found->second);
    }
    if (!ordered.empty())
        vbar.children = std::move(ordered);
}

}  // namespace

void CVBarInfoDownloader::GetUnionVBarInfo(const CStringW& vbarId, const Union::UnionInfoFields& vbarFields,
                                           const Union::UnionInfoFields& videoFields)
{
    LOG_INFO(L"[%s]vbarid = %s", vbarId);
    m_vecVBarFields = vbarFields;
    m_vecVideoFields = videoFields;
    if (m_vbarDownloader.DownloadUnionVBarInfo(vbarId, m_vecVBarFields))
        m_nBusy = 1;
    else
        Finish(false);
}

void CVBarInfoDownloader::OnUnionVBarInfoDownloadComplete(bool ok, const Union::UnionInfoNodes& results)
{
    m_spVBarNode = ok ? results.front() : nullptr;
    if (!m_spVBarNode)
        Finish(false);
    else if (m_vecVideoFields.empty())
        Finish(true);
    else
        RequestVideos();
}

void CVBarInfoDownloader::RequestVideos()
{
    const CStringW urlTemplate = GetLiveServerUrl(L"CGI_GET_UNION_VIDEO_INFO_2001");
    for (const CStringW& batch : MakeBatches(GetVideoIds(*m_spVBarNode)))
        m_videoBatches.AddUrl(FillUrlTemplate(urlTemplate, batch), *this);
    m_videoBatches.Start(this);
}

// The body alone decides: that of a failed request is read like any other.
void CVBarInfoDownloader::OnTaskComplete(bool /*ok*/, const char* data, size_t length, const CStringW& url)
{
    LOG_INFO(L"[%s]%s", url);
    const Union::CUnionReply reply({data, length});
    if (!m_spVBarNode || !reply.HasRoot())
        return;
    if (const int errorNumber = reply.ErrorNumber().value_or(kMissingCode); errorNumber != 0)
    {
        LOG_INFO(L"[%s]errormsg=%s,errorno=%d", reply.ErrorText(), errorNumber);
        return;
    }

    for (const Union::UnionReplyResult& result : reply.Results())
    {
        const int retcode = result.retcode.value_or(kMissingCode);
        if (result.id.empty())
            LOG_INFO(L"[%s]id空");
        else if (retcode != 0)
            LOG_INFO(L"[error][%s]id=%s,retcode=%d！", result.id, retcode);
        else if (result.fields)
        {
            auto video = std::make_shared<Union::UnionInfoNode>();
            Union::ParseUnionInfoFields(*video, result.fields, m_vecVideoFields);
            m_spVBarNode->children.push_back(std::move(video));
        }
    }
}

// The V-bar was found, so the answer is a success even when none of its videos was.
void CVBarInfoDownloader::OnAllTaskComplete()
{
    if (m_spVBarNode)
        OrderVideos(*m_spVBarNode);
    Finish(true);
}

// The owner may start the next request from its callback, so this is the last thing that any caller does.
void CVBarInfoDownloader::Finish(bool ok)
{
    m_nBusy = 0;
    m_pCallback->OnVBarInfoDownloadComplete(ok, std::exchange(m_spVBarNode, nullptr));
}
