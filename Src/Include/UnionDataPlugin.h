#pragma once

#include "KoDataPlugin/UnionInfoRequest.h"

#include <memory>

namespace Union
{

// A new request object of the host's data plug-in, which is loaded on first use; null when there is none to be had.
// Letting go of it drops its outstanding answers. For the main thread only.
std::shared_ptr<PxKoLogic::IKoUnionExtraDataFillUnionInfoRequest> CreatePluginRequest();

}  // namespace Union
