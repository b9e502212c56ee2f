/*
 * Serves a dispatcher that queues COM tasks on the host's main or work thread, along with the
 * caption recorder.
 */
#include "Solvane/ThreadDispatcher.h"

#include "host/Core/Threads.h"
#include "host/Front/ComServer.h"
#include "host/Solvane/LiveCaption.h"

namespace
{
class CThreadDispatcher : public IThreadDispatcher, public CComObjectRootEx
{
public:
    COM_MAP(IThreadDispatcher);

    HRESULT STDMETHODCALLTYPE PostTask(IAsyncTask* task, int threadKind, int /*priority*/) override
    {
        if (!task || (threadKind != kHostMainThread && threadKind != kHostWorkThread))
            return E_INVALIDARG;
        const host::Thread thread = threadKind == kHostMainThread ? host::Thread::Main : host::Thread::Work;
        // The captured pointer holds a reference, so the task outlives the caller's own release
        // until it has run. E_FAIL means that it was not queued.
        return host::Post(thread, [held = CComPtr(task)] { held->Run(); }) ? S_OK : E_FAIL;
    }

    HRESULT STDMETHODCALLTYPE PostWorkTask(IAsyncTask* task) override
    {
        return PostTask(task, kHostWorkThread, kNormalTaskPriority);
    }
};
}  // namespace

std::vector<host::ServedClass> host::ServedClasses()
{
    return {Serve<CThreadDispatcher>(CLSID_ThreadDispatcher), Serve<CLiveCaption>(CLSID_LiveCaption)};
}
