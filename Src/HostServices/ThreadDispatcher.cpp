#include "HostServices/ThreadDispatcher.h"

#include "com/ClassFactory.h"
#include "com/Files.h"
#include "HostServices/AsyncTask.h"
#include "PemloxBase/Paths.h"

#include <mutex>
#include <vector>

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

// The functions that wait for a tick. At process exit they are left alone, as everything that holds another module's
// objects is.
class CRefusedPosts
{
public:
    CRefusedPosts() = default;
    CRefusedPosts(const CRefusedPosts&) = delete;
    CRefusedPosts& operator=(const CRefusedPosts&) = delete;
    ~CRefusedPosts()
    {
        if (IsProcessExiting())
            static_cast<void>(new std::vector(std::move(m_functions)));
    }

    bool IsEmpty()
    {
        const std::lock_guard lock(m_mutex);
        return m_functions.empty();
    }

    void Add(const std::function<void()>& function)
    {
        const std::lock_guard lock(m_mutex);
        m_functions.push_back(function);
    }

    std::vector<std::function<void()>> Take()
    {
        const std::lock_guard lock(m_mutex);
        return std::exchange(m_functions, {});
    }

private:
    std::mutex m_mutex;
    std::vector<std::function<void()>> m_functions;
};

CRefusedPosts g_refusedPosts;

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

bool PostToMainThread(const std::function<void()>& function)
{
    if (IsModuleTerminating())
        return false;
    // The lock is not held while posting: the dispatcher may let go of a refused function at once, and with it of an
    // object whose destruction posts in turn.
    if (!g_refusedPosts.IsEmpty() || !PostToThread(function, 0))
        g_refusedPosts.Add(function);
    return true;
}

void RunRefusedPosts()
{
    for (std::function<void()>& function : g_refusedPosts.Take())
    {
        if (function)
            std::exchange(function, nullptr)();
    }
}
