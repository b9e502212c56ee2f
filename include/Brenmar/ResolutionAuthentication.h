#pragma once

#include "Brenmar/Api.h"

#include <string>

namespace business
{

inline constexpr int kAuthenticationStateGranted = 2;

struct IDownloadResolutionAuthenticationCallback
{
    // One call per Send, on a thread of the business library.
    virtual void OnDownloadResolutionAuthenticationCompleted(int code, int state) = 0;

protected:
    ~IDownloadResolutionAuthenticationCallback() = default;
};

// Asks whether the user may download a video in a format.
struct IDownloadResolutionAuthenticationRequest
{
    // Waits for a call of the previous callback that is under way. With null, outstanding answers are dropped.
    virtual void SetCallback(IDownloadResolutionAuthenticationCallback* callback) = 0;

    // All texts are UTF-8.
    virtual void Send(const std::string& cid, const std::string& vid, const std::string& formatName) = 0;

protected:
    ~IDownloadResolutionAuthenticationRequest() = default;
};

// Null when the request cannot be made. The callback is not owned.
BRENMAR_API IDownloadResolutionAuthenticationRequest* CreateDownloadResolutionAuthenticationRequest(
    IDownloadResolutionAuthenticationCallback* callback);
BRENMAR_API void DestroyDownloadResolutionAuthenticationRequest(IDownloadResolutionAuthenticationRequest* request);

}  // namespace business
