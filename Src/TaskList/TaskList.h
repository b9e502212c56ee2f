#pragma once

#include "com/ComPtr.h"
#include "com/String.h"

#include <algorithm>
#include <span>
#include <unordered_map>
#include <vector>

// A manager's tasks in list order, with an index on `Task::TaskKey()`: the vid or the key id. Keys are the same when
// IsSameText says so, and several tasks may share one. Appending and finding cost the same however long the list is.
// Main thread only.
template <class Task>
class CTaskList
{
public:
    using Tasks = std::vector<CComPtr<Task>>;

    // The live list. A walk that fires events must use a Snapshot instead, as a sink may add and delete tasks.
    const Tasks& All() const { return m_vecTasks; }
    Tasks Snapshot() const { return m_vecTasks; }
    size_t Size() const { return m_vecTasks.size(); }
    bool IsEmpty() const { return m_vecTasks.empty(); }

    // Changes whenever tasks leave the list, which moves the later ones forward.
    unsigned RemovalCount() const { return m_nRemovals; }

    // The first task in list order that has the key and satisfies `matches(const Task&)`; null when there is none.
    template <class Predicate>
    CComPtr<Task> Find(CStringView key, Predicate matches) const
    {
        for (Task* task : Candidates(key))
        {
            if (IsSameText(task->TaskKey(), key) && matches(*task))
                return task;
        }
        return nullptr;
    }

    CComPtr<Task> Find(CStringView key) const
    {
        return Find(key, [](const Task&) { return true; });
    }

    // Every task that has the key, in list order.
    Tasks FindAll(CStringView key) const
    {
        Tasks found;
        for (Task* task : Candidates(key))
        {
            if (IsSameText(task->TaskKey(), key))
                found.emplace_back(task);
        }
        return found;
    }

    bool Contains(const Task& task) const { return std::ranges::count(Candidates(task.TaskKey()), &task) != 0; }

    void Append(CComPtr<Task> task) { Index(m_vecTasks.emplace_back(std::move(task)).Get()); }

    // False when the task is not listed. The caller must hold a reference of its own.
    bool Remove(const Task& task)
    {
        const auto bucket = m_mapIndex.find(HashText(task.TaskKey()));
        if (bucket == m_mapIndex.end() || std::erase(bucket->second, &task) == 0)
            return false;
        if (bucket->second.empty())
            m_mapIndex.erase(bucket);
        std::erase(m_vecTasks, &task);
        ++m_nRemovals;
        return true;
    }

    // Empties the list and hands its tasks over.
    Tasks TakeAll()
    {
        m_mapIndex.clear();
        ++m_nRemovals;
        return std::exchange(m_vecTasks, {});
    }

    // Must follow every change of a listed task's key.
    void Reindex()
    {
        m_mapIndex.clear();
        for (const CComPtr<Task>& task : m_vecTasks)
            Index(task.Get());
    }

private:
    void Index(Task* task) { m_mapIndex[HashText(task->TaskKey())].push_back(task); }

    std::span<Task* const> Candidates(CStringView key) const
    {
        const auto bucket = m_mapIndex.find(HashText(key));
        return bucket == m_mapIndex.end() ? std::span<Task* const>() : bucket->second;
    }

    Tasks m_vecTasks;
    std::unordered_map<size_t, std::vector<Task*>> m_mapIndex;  // By the key's hash, each bucket in list order.
    unsigned m_nRemovals = 0;
};
