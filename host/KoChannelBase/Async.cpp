#include "KoChannelBase/Async.h"

#include "com/Object.h"
#include "host/Core/Threads.h"

namespace UtilKo::Async
{
namespace
{
class CFunctionTask : public IAsyncTask, public CComObjectRootEx
{
public:
    COM_MAP(IAsyncTask);

    void STDMETHODCALLTYPE Run() override { m_function(); }

protected:
    explicit CFunctionTask(std::function<void()> function) : m_function(std::move(function)) {}

private:
    const std::function<void()> m_function;
};

bool PostTask(host::Thread thread, IAsyncTask* task)
{
    return task && host::Post(thread, [held = CComPtr(task)] { held->Run(); });
}
}  // namespace

bool CreateTask(IAsyncTask** task, const std::function<void()>& function)
{
    if (!task || !function)
        return false;
    CComObject<CFunctionTask>::CreateInstance(function).CopyTo(task);
    return true;
}

bool MainThread::Dispatch(const std::function<void()>& function)
{
    return function && host::Post(host::Thread::Main, function);
}

}  // namespace UtilKo::Async

bool Ko_MainThread_Dispatch(UtilKo::Async::IAsyncTask* task)
{
    return UtilKo::Async::PostTask(host::Thread::Main, task);
}

bool Ko_WorkThread_Dispatch(UtilKo::Async::IAsyncTask* task, int /*priority*/)
{
    return UtilKo::Async::PostTask(host::Thread::Work, task);
}
