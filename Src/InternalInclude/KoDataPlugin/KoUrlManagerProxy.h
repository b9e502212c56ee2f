#pragma once

#include "com/ComPtr.h"
#include "InternalInclude/KoDataPlugin/KoUrlRequestSimpleGenerator.h"
#include "KoHttpModule/UrlTask.h"

#include <functional>
#include <utility>

namespace UtilKo::Network
{

// The thread on which a finished request is delivered.
enum class CallbackScheduler
{
    // The HTTP module's, or the caller's own for a URL that is held back. Either may be before BeginRequest returns.
    Immediate = 0,
    MainThread = 1,
    WorkThread = 2,
};

using UrlCompletion = std::function<void(IUrlTask* task)>;

// The handle of a request. Dropping it does not cancel the request.
class KoUrlTaskVisitor
{
public:
    KoUrlTaskVisitor() = default;
    explicit KoUrlTaskVisitor(CComPtr<IUrlTask> task) : m_spTask(std::move(task)) {}

    // 0 when nothing was started.
    int GetId() const { return m_spTask ? m_spTask->GetId() : 0; }

    // When nothing was started, no completion will come.
    bool IsStarted() const { return static_cast<bool>(m_spTask); }

private:
    CComPtr<IUrlTask> m_spTask;
};

// Starts requests through the host's HTTP module. Callers go through KoUrlManagerProxyBindReport.
class KoUrlManagerProxy
{
public:
    // The completion runs once, on the chosen thread, and is destroyed there straight afterwards.
    static KoUrlTaskVisitor BeginRequest(const KoUrlRequestSimpleGenerator& request, CallbackScheduler scheduler,
                                         UrlCompletion completion);

private:
    class KoUrlRequestContext;
    class UrlTaskCallbackImpl;
};

// Runs a function once, later, on the main or the work thread. For the main thread it joins PostToMainThread's queue,
// which the channel library is asked to wake. The work thread's goes through the library; when that refuses, it runs
// on another thread or at once. Only while this module ends does it never run.
void DispatchTo(CallbackScheduler thread, const std::function<void()>& function);

}  // namespace UtilKo::Network
