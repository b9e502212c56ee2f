#include "Brenmar/ResolutionAuthentication.h"

#include "host/Brenmar/Control.h"
#include "host/Brenmar/DataTransport.h"
#include "host/Brenmar/Routes.h"
#include "host/Core/Records.h"
#include "host/Core/Replies.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace
{
using Callback = business::IDownloadResolutionAuthenticationCallback;

std::atomic<int> g_liveRequests = 0;

class CAuthenticationRequest final : public business::IDownloadResolutionAuthenticationRequest
{
public:
    explicit CAuthenticationRequest(Callback* callback)
    {
        SetCallback(callback);
        ++g_liveRequests;
    }
    CAuthenticationRequest(const CAuthenticationRequest&) = delete;
    CAuthenticationRequest& operator=(const CAuthenticationRequest&) = delete;
    ~CAuthenticationRequest()
    {
        SetCallback(nullptr);
        --g_liveRequests;
    }

    void SetCallback(Callback* callback) override
    {
        const std::lock_guard lock(m_spReceiver->mutex);
        m_spReceiver->callback = callback;
    }

    void Send(const std::string& cid, const std::string& vid, const std::string& formatName) override
    {
        host::RecordCall("SendAuthentication", cid, vid, formatName);
        host::PostReply("/auth" + host::VideoQuery(vid, formatName), [receiver = m_spReceiver] {
            const auto state = static_cast<int>(host::GetNumber(host::kAuthenticationState));
            const std::lock_guard lock(receiver->mutex);
            if (receiver->callback)
                receiver->callback->OnDownloadResolutionAuthenticationCompleted(0, state);
        });
    }

private:
    // Shared with the outstanding answers, which may outlive the request.
    struct Receiver
    {
        std::recursive_mutex mutex;
        Callback* callback = nullptr;
    };

    const std::shared_ptr<Receiver> m_spReceiver = std::make_shared<Receiver>();
};
}  // namespace

namespace business
{

IDownloadResolutionAuthenticationRequest* CreateDownloadResolutionAuthenticationRequest(Callback* callback)
{
    return host::MayCreate(__func__) ? new CAuthenticationRequest(callback) : nullptr;
}

void DestroyDownloadResolutionAuthenticationRequest(IDownloadResolutionAuthenticationRequest* request)
{
    host::RecordCall(__func__);
    delete static_cast<CAuthenticationRequest*>(request);
}

}  // namespace business

int host::LiveAuthenticationRequests()
{
    return g_liveRequests;
}
