#pragma once

#include "Brenmar/Api.h"

#include <memory>
#include <string>

namespace ZelProto
{
class ErrorInfo;
class VodVideoInfo;
}  // namespace ZelProto

namespace business
{

// The texts need only last for the call that creates the request.
struct VodVinfoRequestParams
{
    const wchar_t* vid = nullptr;
    const wchar_t* cid = nullptr;
    const wchar_t* formatName = nullptr;
    const wchar_t* extInfo = nullptr;  // Null for none.
};

// A request for one video's playback information; only the business library looks inside.
struct VodVinfoRequest;

// Gets exactly one call per request, on a thread of the business library, which may also be the one to destroy it.
struct IVodVinfoListener
{
    virtual ~IVodVinfoListener() = default;
    virtual void OnVinfoFailed(const ZelProto::ErrorInfo& error) = 0;
    virtual void OnVinfoReceived(const ZelProto::VodVideoInfo& info) = 0;
};

struct IVodVinfoRequester
{
    // Empty when the request cannot be made.
    virtual std::shared_ptr<VodVinfoRequest> CreateRequest(const VodVinfoRequestParams& params) = 0;

protected:
    ~IVodVinfoRequester() = default;
};

struct IVodVInfoDispatcher
{
    virtual void Dispatch(std::shared_ptr<VodVinfoRequest> request, std::shared_ptr<IVodVinfoListener> listener) = 0;

protected:
    ~IVodVInfoDispatcher() = default;
};

// Both may be used on any thread.
BRENMAR_API IVodVinfoRequester& GetVodVinfoRequester();
BRENMAR_API IVodVInfoDispatcher& GetVodVInfoDispatcher();

// The extended information of a request that continues an earlier download. All texts are UTF-8.
BRENMAR_API std::string GenerateExtInfo2(const std::string& link, const std::string& formatId);

}  // namespace business
