#pragma once

#include "com/String.h"
#include "KoDataPlugin/UnionInfoNode.h"

#include <memory>
#include <vector>

inline constexpr wchar_t kDataPluginModule[] = L"KoDataPlugin.dll";

namespace PxKoLogic
{

struct IKoUnionExtraDataFillUnionInfoCallback
{
    // One call per accepted request, later, on the main thread.
    virtual void OnUnionExtraDataFillUnionInfoRequestFinish(
        int requestId, int errorCode, const std::vector<std::shared_ptr<Union::UnionInfoNode>>& results) = 0;

protected:
    ~IKoUnionExtraDataFillUnionInfoCallback() = default;
};

// For the main thread only. The plug-in goes on using a request after its callback has returned, so the callback must
// not destroy it.
struct IKoUnionExtraDataFillUnionInfoRequest
{
    virtual ~IKoUnionExtraDataFillUnionInfoRequest() = default;

    // Each answers the request's id, which is above 0 when the request was accepted.
    virtual int RequestByCids(const std::vector<CStringW>& cids, int flags) = 0;
    virtual int RequestByVids(const std::vector<CStringW>& vids, int flags) = 0;

    // The callback is not owned. With null, outstanding answers are dropped.
    virtual void SetCallback(IKoUnionExtraDataFillUnionInfoCallback* callback) = 0;
};

}  // namespace PxKoLogic

// The plug-in's exports, which callers look up by name. The creation may answer null.
extern "C" PxKoLogic::IKoUnionExtraDataFillUnionInfoRequest* CreateKoUnionExtraDataFillUnionInfoRequest();
extern "C" void DestroyKoUnionExtraDataFillUnionInfoRequest(PxKoLogic::IKoUnionExtraDataFillUnionInfoRequest* request);
