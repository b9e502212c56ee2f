#pragma once

#include "com/Handle.h"
#include "Log/Log.h"
#include "PemloxBase/System.h"
#include "TaskList/TaskList.h"

#include <algorithm>
#include <functional>
#include <vector>

// The tasks of a manager that hold one of its running slots, and the rule that fills free slots. Main thread only.
//
// A `Task` has Start(), Wait(), Pause(), IsWaiting() and Speed(). The first three fire events, and a sink may call
// anything from there, so the set is always in order before it calls them.
template <class Task>
class CRunningSet
{
public:
    using Tasks = std::vector<CComPtr<Task>>;

    // In the order in which they were added. A walk that fires events must use a Snapshot instead.
    const Tasks& All() const { return m_vecTasks; }
    Tasks Snapshot() const { return m_vecTasks; }
    bool IsEmpty() const { return m_vecTasks.empty(); }

    bool IsPresent(const Task* task) const
    {
        if (!task)
            LOG_INFO_AS(Name(m_setName, L"IsPresent"), L"[%s]参数为空！");
        return std::ranges::any_of(m_vecTasks, [&](const CComPtr<Task>& member) { return member == task; });
    }

    // In bytes per second. It wraps around.
    ULONG TotalSpeed() const
    {
        ULONG total = 0;
        for (const CComPtr<Task>& task : m_vecTasks)
            total += task->Speed();
        return total;
    }

    // Gives the task a slot and starts it.
    bool Add(const CComPtr<Task>& task)
    {
        if (const wchar_t* refusal = FindRefusal(task.Get()))
        {
            LOG_INFO_AS(Name(m_setName, L"Add"), refusal);
            return false;
        }
        m_vecTasks.push_back(task);
        task->Start();
        return true;
    }

    // Gives a slot to a task that has gone back to work by itself, without starting it again. False when the task may
    // not run now.
    bool Admit(const CComPtr<Task>& task)
    {
        if (IsPresent(task.Get()))
            return true;
        if (!MayStart(L"Admit"))
            return false;
        m_vecTasks.push_back(task);
        return true;
    }

    // Frees the task's slot without telling the task. False when it had none. The caller must hold a reference.
    bool Take(const Task* task) { return std::erase(m_vecTasks, task) != 0; }

    // Takes the present members out in order, pausing each. One that a sink starts meanwhile stays.
    void Clear()
    {
        for (const CComPtr<Task>& task : Snapshot())
        {
            if (Take(task.Get()))
                task->Pause();
        }
    }

    // The tasks above the new maximum, newest first, go back to waiting.
    void SetMaxSize(ULONG maximum)
    {
        if (maximum == m_ulMaxSize)
        {
            LOG_INFO_AS(Name(m_setName, L"SetMaxSize"), L"[%s]跟当前最大任务数一样：nMaxSize=%d！", maximum);
            return;
        }
        m_ulMaxSize = maximum;
        while (m_vecTasks.size() > m_ulMaxSize)
        {
            const CComPtr<Task> newest = m_vecTasks.back();
            m_vecTasks.pop_back();
            newest->Wait();
        }
    }

    void StartWaitingTask(const CComPtr<Task>& task)
    {
        if (MayStart(L"StartWaitingTask") && task->IsWaiting())
            Add(task);
    }

    // Starts waiting tasks in list order while slots are free.
    //
    // A task may end inside its own Start and ask for the next one from there. That call only leaves a note for the
    // walk under way, so any number of such tasks can follow each other on a flat stack.
    void StartAllWaitingTasks(const CTaskList<Task>& list)
    {
        if (!MayStart(L"StartAllWaitingTasks"))
            return;
        m_bWalkAgain = true;
        if (m_bWalking)
            return;

        Walk(list);
        for (const std::function<void()>& action : std::exchange(m_vecAfterWalk, {}))
            action();
    }

    // Runs `action` once the slots have been filled: now, or at the end of the walk under way. Only then does an empty
    // set mean that nothing is left to do.
    void WhenScheduled(std::function<void()> action)
    {
        if (m_bWalking)
            m_vecAfterWalk.push_back(std::move(action));
        else
            action();
    }

protected:
    // The two class names under which it logs.
    CRunningSet(const wchar_t* setName, const wchar_t* managerName) : m_setName(setName), m_managerName(managerName) {}
    ~CRunningSet() = default;

private:
    static constexpr ULONG kInitialMaxSize = 5;

    static CStringW Name(const wchar_t* className, const wchar_t* method)
    {
        return FormatText(L"%s::%s", className, method);
    }

    bool IsFull() const { return m_vecTasks.size() >= m_ulMaxSize; }

    const wchar_t* FindRefusal(const Task* task) const
    {
        if (!task)
            return L"[%s]参数为空，添加失败！";
        if (IsFull())
            return L"[%s]已满，添加失败！";
        return IsPresent(task) ? L"[%s]已存在，添加失败！" : nullptr;
    }

    bool MayStart(const wchar_t* method) const
    {
        LOG_INFO_AS(Name(m_managerName, method), L"[%s]Enter！");
        if (!base::GetOnLine())
        {
            LOG_INFO_AS(Name(m_managerName, method), L"[%s]离线！");
            return false;
        }
        if (IsFull())
        {
            LOG_INFO_AS(Name(m_managerName, method), L"[%s]已达到最大任务数，正在下载的任务数 = %d!",
                        static_cast<int>(m_vecTasks.size()));
            return false;
        }
        return true;
    }

    void Walk(const CTaskList<Task>& list)
    {
        m_bWalking = true;
        const ScopeExit done([this] { m_bWalking = false; });
        while (std::exchange(m_bWalkAgain, false) && base::GetOnLine())
        {
            const unsigned removals = list.RemovalCount();
            for (size_t i = 0; i < list.Size() && !IsFull(); ++i)
            {
                if (list.All()[i]->IsWaiting())
                    Add(CComPtr(list.All()[i]));  // A copy, as the list may change under the call.
                if (list.RemovalCount() != removals)
                {
                    m_bWalkAgain = true;
                    break;
                }
            }
        }
    }

    const wchar_t* const m_setName;
    const wchar_t* const m_managerName;
    Tasks m_vecTasks;
    ULONG m_ulMaxSize = kInitialMaxSize;
    bool m_bWalking = false;
    bool m_bWalkAgain = false;
    std::vector<std::function<void()>> m_vecAfterWalk;
};
