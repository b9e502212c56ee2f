#pragma once

#include "com/Windows.h"
#include "KoChannelBase/Api.h"

#include <functional>

namespace UtilKo::Async
{

struct IAsyncTask : IUnknown
{
    virtual void STDMETHODCALLTYPE Run() = 0;
};

KOCHANNELBASE_API bool CreateTask(IAsyncTask** task, const std::function<void()>& function);

namespace MainThread
{
KOCHANNELBASE_API bool Dispatch(const std::function<void()>& function);
}

}  // namespace UtilKo::Async

__CRT_UUID_DECL(UtilKo::Async::IAsyncTask, 0xB64D7AED, 0x7D9D, 0x4872, 0x97, 0x36, 0x91, 0xC9, 0x19, 0x2A, 0x66, 0xAE)

// Each takes its own reference and runs the task once, later, on the named thread. False means that it never will.
KOCHANNELBASE_API bool Ko_MainThread_Dispatch(UtilKo::Async::IAsyncTask* task);
KOCHANNELBASE_API bool Ko_WorkThread_Dispatch(UtilKo::Async::IAsyncTask* task, int priority);
