#pragma once

#include "com/Object.h"
#include "Solvane/ThreadDispatcher.h"

#include <functional>
#include <utility>

namespace px_async
{

// A function in the form that the host's dispatcher runs. Like any object, it keeps this module loaded while it waits.
class CAsyncTask : public IAsyncTask, public CComObjectRootEx
{
public:
    // It answers for IAsyncTask alone, not even for IUnknown.
    struct ComMap
    {
        static void* Find(IAsyncTask* task, REFIID iid) { return iid == __uuidof(IAsyncTask) ? task : nullptr; }
    };

    explicit CAsyncTask(std::function<void()> function) : m_function(std::move(function)) {}

    HRESULT STDMETHODCALLTYPE Run() override
    {
        if (m_function)
            m_function();
        return S_OK;
    }

private:
    const std::function<void()> m_function;
};

}  // namespace px_async
