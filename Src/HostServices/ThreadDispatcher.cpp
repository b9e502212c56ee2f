#include "HostServices/ThreadDispatcher.h"

#include "com/ClassFactory.h"
#include "com/Files.h"
#include "HostServices/AsyncTask.h"
#include "PemloxBase/Paths.h"

namespace
{
HRESULT CreateThreadDispatcher(CComPtr<IThreadDispatcher>& dispatcher)
{
    CStringW path = base::GetModuleFolder() + kThreadDispatcherModule;
    if (!IsFile(path))
        return E_FAIL;
    return CreateFromModule(CoLoadLibrary(path.data(), TRUE), CLSID_ThreadDispatcher, __uuidof(IThreadDispatcher),
                            dispatcher.PutVoid());
}

template <class Send>
bool Post(std::function<void()> function, const Send& send)
{
    // A task posted now would outlive this module's code, and at process exit the dispatcher may be gone.
    IThreadDispatcher* dispatcher = IsModuleTerminating() ? nullptr : GetThreadDispatcher();
    return dispatcher &&
           SUCCEEDED(send(*dispatcher, CComObject<px_async::CAsyncTask>::CreateInstance(std::move(function)).Get()));
}

bool PostTask(std::function<void()> function, int threadKind)
{
    return Post(std::move(function), [threadKind](IThreadDispatcher& dispatcher, IAsyncTask* task) {
        return dispatcher.PostTask(task, threadKind, kNormalTaskPriority);
    });
}
}  // namespace

IThreadDispatcher* GetThreadDispatcher()
{
    static IThreadDispatcher* const instance = [] {
        CComPtr<IThreadDispatcher> dispatcher;
        return SUCCEEDED(CreateThreadDispatcher(dispatcher)) ? dispatcher.Detach() : nullptr;
    }();
    return instance;
}

bool PostToThread(std::function<void()> function, int /*unused*/)
{
    return PostTask(std::move(function), kHostMainThread);
}

bool PostToWorkThread(std::function<void()> function)
{
    return PostTask(std::move(function), kHostWorkThread);
}

bool PostWorkTask(std::function<void()> function)
{
    return Post(std::move(function),
                [](IThreadDispatcher& dispatcher, IAsyncTask* task) { return dispatcher.PostWorkTask(task); });
}
