#include "Downloader2/VideoDownloader2.h"

#include "Brenmar/DownloadConfig.h"
#include "Downloader2/DownloadManager2.h"
#include "Downloader2/ErrorMessages.h"
#include "Downloader2/ErrorText.h"
#include "HostServices/HostIdentity.h"
#include "HostServices/UserData.h"
#include "InternalInclude/KoDataPlugin/KoUrlManagerProxyBindReport.h"
#include "Log/Log.h"

using namespace UtilKo::Network;

namespace
{
std::string GetUserHeader()
{
    CComBSTR line;
    if (IUserData* userData = webinterface::GetUserDataObject())
        userData->GetCookieHeader(line.Put());
    return ToUtf8(line);
}
}  // namespace

void CVideoDownloader2::OnDownloadErr(VIDEO_DOWNLOAD_ERROR code, const CStringW& message)
{
    AssertMainThread();
    LOG_INFO(L"[%s]Enter.filename=%s,bsErrorMgr=%s", Name(), message);
    m_attempts.Retire();
    m_errorCode = code;
    m_strErrorMessage = message;
    m_status = code == VIDEO_DOWNLOAD_ERROR_VIP_DOWNLOAD ? DOWNLOAD_STATUS_VIP_ONLY : DOWNLOAD_STATUS_FAILED;
    KillTimer();
    m_spManager->OnVideoDownloadError(*this);
}

// False when a sink has restarted or deleted the task on the way, which ends the failing there.
bool CVideoDownloader2::StopAndFail(VIDEO_DOWNLOAD_ERROR code, const CStringW& message)
{
    const Attempt run = m_runs.Current();
    Stop();
    if (run.IsCurrent())
        OnDownloadErr(code, message);
    return run.IsCurrent();
}

void CVideoDownloader2::RefuseAsVipOnly()
{
    if (StopAndFail(VIDEO_DOWNLOAD_ERROR_VIP_DOWNLOAD, kVipOnlyMessage))
        RequestErrorText(kVipOnlyMessage);
}

void CVideoDownloader2::get_DownloadErrMsg(bool vipChanged)
{
    const bool failed = m_status == DOWNLOAD_STATUS_FAILED || m_status == DOWNLOAD_STATUS_VIP_ONLY;
    if (vipChanged && failed)
        RequestErrorText(kRetryMessage);
    else if (!vipChanged && m_status != DOWNLOAD_STATUS_COMPLETED)
        RequestErrorText({});
}

// The reply fails the task with the server's tip, or else with the default text. Without either it changes nothing.
void CVideoDownloader2::RequestErrorText(const CStringW& defaultText)
{
    if (m_errorTextAttempt.IsCurrent())
    {
        LOG_INFO_FMT(L"[{}]vid is reqesting");
        return;
    }
    m_errorTextAttempt = m_attempts.Current();

    KoUrlRequestSimpleGenerator request(business::GetDownloadTextReqUrl());
    request.AddHeader(std::string("Referer: ") + kSiteDomain);
    request.AddHeader(GetUserHeader());
    request.AddHeader("Content-Type: application/json");
    request.SetBody(BuildErrorTextBody(Record().m_strVBarId, Record().m_strVid));

    const auto handle = [self = CComPtr(this), attempt = m_errorTextAttempt, defaultText](IUrlTask* task) {
        if (attempt.IsCurrent())
            self->OnErrorTextReply(ReadReply(task), defaultText);
    };
    if (!KoUrlManagerProxyBindReport::BeginRequest(request, CallbackScheduler::MainThread, handle).IsStarted())
        PostIfCurrent(m_errorTextAttempt,
                      [this, defaultText] { OnErrorTextReply({.failed = true, .body = {}}, defaultText); });
}

void CVideoDownloader2::OnErrorTextReply(const UrlReply& reply, const CStringW& defaultText)
{
    m_errorTextAttempt = {};
    const CStringW tip = ReadErrorTip(reply);

    // The earlier code is replaced, so a task that was VIP_ONLY becomes FAILED.
    if (const CStringW& message = tip.empty() ? defaultText : tip; !message.empty())
        OnDownloadErr(VIDEO_P2P_DOWNLOAD_ERROR_HLS, message);
}

// Empty for a reply that is of no use.
CStringW CVideoDownloader2::ReadErrorTip(const UrlReply& reply) const
{
    constexpr wchar_t kFunction[] = L"CVideoDownloader2::OnErrorTextReply";
    try
    {
        if (const std::optional<CStringW> tip = reply.failed ? std::nullopt : ParseErrorTip(reply.body))
        {
            LOG_INFO_FMT_AS(kFunction, L"[{}]RequestErrorText success. cid = {}, vid = {}, name = {}",
                            Record().m_strVBarId, Record().m_strVid, Name());
            LOG_INFO_FMT_AS(kFunction, L"[{}]{}", *tip);
            return *tip;
        }
        LOG_INFO_FMT_AS(kFunction, L"[{}]RequestErrorText failed");
    }
    catch (const std::exception&)
    {
        LOG_INFO_FMT_AS(kFunction, L"[{}]RequestErrorText exception");
    }
    return {};
}
