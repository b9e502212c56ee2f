#include "Include/UnionDataPlugin.h"

#include "com/ClassFactory.h"
#include "com/Lifetime.h"
#include "PemloxBase/PreloadDll.h"

namespace Union
{
namespace
{

using PluginRequest = PxKoLogic::IKoUnionExtraDataFillUnionInfoRequest;

// The module and its exports are looked for at each use until they are found, and then kept for good.
HMODULE FindPlugin()
{
    static HMODULE module = nullptr;
    if (!module)
        module = GetModuleHandleW(kDataPluginModule);
    if (!module)
        module = PreloadDll::GetInstance().GetRelativeDllModuleHandle(kDataPluginModule);
    return module;
}

template <class Function>
void FindExport(Function*& function, const char* name)
{
    if (!function)
        function = GetExport<Function>(FindPlugin(), name);
}

void DestroyPluginRequest(PluginRequest* request)
{
    if (IsProcessExiting())
        return;
    request->SetCallback(nullptr);

    static decltype(DestroyKoUnionExtraDataFillUnionInfoRequest)* destroy = nullptr;
    FindExport(destroy, "DestroyKoUnionExtraDataFillUnionInfoRequest");
    if (destroy)
        destroy(request);
}

}  // namespace

std::shared_ptr<PluginRequest> CreatePluginRequest()
{
    static decltype(CreateKoUnionExtraDataFillUnionInfoRequest)* create = nullptr;
    FindExport(create, "CreateKoUnionExtraDataFillUnionInfoRequest");
    PluginRequest* request = create ? create() : nullptr;
    if (!request)
        return nullptr;
    return {request, DestroyPluginRequest};
}

}  // namespace Union
