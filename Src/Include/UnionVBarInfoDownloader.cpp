#include "Include/UnionVBarInfoDownloader.h"

#include "HostServices/OutsideText.h"
#include "Log/Log.h"
#include "Ostrel/Config.h"

namespace Union
{

bool CUnionVBarInfoDownloader::DownloadUnionVBarInfo(const CStringW& vbarIds, const UnionInfoFields& fields)
{
    LOG_INFO(L"[%s]vbarids=%s", vbarIds);
    m_strVBarIds = vbarIds;
    m_vecFields = fields;

    const CStringW url = FillUrlTemplate(GetLiveServerUrl(L"CGI_GET_UNION_VBAR_INFO"), PercentEncode(m_strVBarIds));
    LOG_INFO(L"[%s]url=%s", url);
    return m_downloader.DownloadUnionInfo({m_strVBarIds}, url, m_vecFields);
}

void CUnionVBarInfoDownloader::OnUnionInfoDownloaded(CUnionInfoDownloader*, const UnionInfoNodes& results)
{
    m_pCallback->OnUnionVBarInfoDownloadComplete(!results.empty(), results);
}

}  // namespace Union
