#pragma once

#include "com/ComPtr.h"
#include "Log/Log.h"

#include <memory>
#include <vector>

// The body of the methods that hand out an array of tasks. The caller releases each element and frees the array with
// delete[]. Without any task it answers S_FALSE and no array, and logs `emptyLine` under the name `function`.
template <class Interface, class Task>
HRESULT CopyToTaskArray(const std::vector<CComPtr<Task>>& tasks, ULONG* count, Interface*** array,
                        const wchar_t* function, const wchar_t* emptyLine)
{
    if (!count || !array)
    {
        LOG_INFO_AS(function, L"[%s]参数puTaskCount或ppList为空！");
        return E_FAIL;
    }
    *array = nullptr;
    *count = static_cast<ULONG>(tasks.size());
    if (tasks.empty())
    {
        LOG_INFO_AS(function, emptyLine);
        return S_FALSE;
    }

    auto elements = std::make_unique<Interface*[]>(tasks.size());
    for (size_t i = 0; i < tasks.size(); ++i)
        tasks[i].CopyTo(&elements[i]);
    *array = elements.release();
    return S_OK;
}
