#include "InternalInclude/KoDataPlugin/KoUrlManagerProxy.h"

#include "HostServices/MainThreadQueue.h"
#include "HostServices/ThreadDispatcher.h"
#include "InternalInclude/KoDataPlugin/UnknownObjectImpl.h"
#include "KoChannelBase/Async.h"
#include "KoHttpModule/UrlManager.h"

#include <atomic>

namespace UtilKo::Network
{
namespace
{
constexpr int kWorkThreadPriority = 1;

bool WakeThroughChannel(const std::function<void()>& function)
{
    CComPtr<Async::IAsyncTask> task;
    return Async::CreateTask(task.Put(), function) && Ko_MainThread_Dispatch(task.Get());
}
}  // namespace

// Travels with a request, and says what to do when it has finished.
class KoUrlManagerProxy::KoUrlRequestContext : public Base::UnknownObjectImpl<IUnknown>
{
public:
    KoUrlRequestContext(UrlCompletion completion, CallbackScheduler scheduler)
        : m_completion(std::move(completion)), m_scheduler(scheduler)
    {
    }

    void Deliver(IUrlTask* task)
    {
        if (m_bDelivered.exchange(true))
            return;

        const auto complete = [self = CComPtr(this), finished = CComPtr(task)] {
            std::exchange(self->m_completion, nullptr)(finished.Get());
        };
        if (m_scheduler == CallbackScheduler::Immediate)
            complete();
        else
            DispatchTo(m_scheduler, complete);
    }

private:
    UrlCompletion m_completion;
    const CallbackScheduler m_scheduler;
    std::atomic<bool> m_bDelivered = false;
};

class KoUrlManagerProxy::UrlTaskCallbackImpl : public Base::UnknownObjectImpl<IUrlTaskCallback>
{
public:
    void STDMETHODCALLTYPE OnFinish(IUrlTask* task) override
    {
        CComPtr<IUrlRequest> request;
        if (task)
            task->GetRequest(request.Put());
        CComPtr<IUnknown> context;
        if (request)
            request->GetContext(context.Put());
        if (context)
            static_cast<KoUrlRequestContext&>(*context).Deliver(task);
    }
};

KoUrlTaskVisitor KoUrlManagerProxy::BeginRequest(const KoUrlRequestSimpleGenerator& request,
                                                 CallbackScheduler scheduler, UrlCompletion completion)
{
    if (!request.Get())
        return {};

    const std::string url = GetRequestUrl(*request.Get());
    request.Get()->SetContext(CComObject<KoUrlRequestContext>::CreateInstance(std::move(completion), scheduler).Get());
    const CComPtr<IUrlTaskCallback> callback = CComObject<UrlTaskCallbackImpl>::CreateInstance();
    IUrlManager& manager = Ko_GetKoUrlManager();
    IFrequencyManager& frequency = Ko_GetKoFrequencyManager();

    CComPtr<IUrlTask> task;
    if (frequency.IsHeldBack(url.c_str()))
    {
        Ko_CreateFrequencyTask(manager, request.Get(), callback.Get(), task.Put());
        callback->OnFinish(task.Get());
    }
    else
    {
        CComBSTR traceId;
        manager.StartRequest(request.Get(), callback.Get(), traceId.Put(), task.Put());
        frequency.OnRequested(url.c_str());
    }
    return KoUrlTaskVisitor(std::move(task));
}

void DispatchTo(CallbackScheduler thread, const std::function<void()>& function)
{
    // The main thread's functions keep their order in this module's own queue, which the library is asked to wake.
    if (thread == CallbackScheduler::MainThread)
    {
        PostToMainThread(function, WakeThroughChannel);
        return;
    }

    // The dispatcher's work thread stands in for the library's, and the calling thread is the last resort.
    CComPtr<Async::IAsyncTask> task;
    if (Async::CreateTask(task.Put(), function) && Ko_WorkThread_Dispatch(task.Get(), kWorkThreadPriority))
        return;
    if (!PostToWorkThread(function) && !IsModuleTerminating())
        function();
}

}  // namespace UtilKo::Network
