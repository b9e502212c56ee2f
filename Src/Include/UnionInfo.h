#pragma once

#include "com/String.h"
#include "HostServices/Attempt.h"
#include "Include/UnionInfoFields.h"
#include "KoDataPlugin/UnionInfoRequest.h"

#include <memory>
#include <vector>

namespace Union
{

class CUnionInfoDownloader;
struct ParsedUnionInfo;

struct IUnionInfoDownloaderCallback
{
    // A failure is an empty list. The owner may start the next request from here, which empties `results`.
    virtual void OnUnionInfoDownloaded(CUnionInfoDownloader* downloader, const UnionInfoNodes& results) = 0;

protected:
    ~IUnionInfoDownloaderCallback() = default;
};

// Asks the host's metadata service about a list of ids: through the data plug-in, or over HTTP when remote
// configuration turns the plug-in off. It is used, and answers, on the main thread. Destroying it drops the answer.
class CUnionInfoDownloader final : private PxKoLogic::IKoUnionExtraDataFillUnionInfoCallback
{
public:
    explicit CUnionInfoDownloader(IUnionInfoDownloaderCallback& callback) : m_pCallback(&callback) {}

    // True when a request is under way; its one answer comes later. The plug-in takes the ids, as cover ids, and
    // chooses the fields itself. HTTP takes the URL and the fields, and a newer request takes an older one's place.
    bool DownloadUnionInfo(const std::vector<CStringW>& ids, const CStringW& url, const UnionInfoFields& fields);

private:
    bool RequestKoUnionInfo(const std::vector<CStringW>& cids, const std::vector<CStringW>& vids);
    void OnUnionExtraDataFillUnionInfoRequestFinish(int requestId, int errorCode,
                                                    const UnionInfoNodes& results) override;

    bool RequestOverHttp(const CStringW& url);
    void OnHttpAnswer(int taskId, const CStringW& url, const ParsedUnionInfo& info);

    int m_nRequestId = 0;
    std::shared_ptr<PxKoLogic::IKoUnionExtraDataFillUnionInfoRequest> m_spPluginRequest;
    // The plug-in goes on using a request after its callback has returned, so the one that answered last is kept
    // until the next answer, also when the owner replaces it from the callback.
    std::shared_ptr<PxKoLogic::IKoUnionExtraDataFillUnionInfoRequest> m_spAnsweredRequest;
    UnionInfoNodes m_vecResults;
    UnionInfoFields m_vecFields;
    CAttempts m_attempts;
    IUnionInfoDownloaderCallback* m_pCallback;
};

}  // namespace Union
