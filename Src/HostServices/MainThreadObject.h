#pragma once

#include "com/Object.h"
#include "HostServices/MainThreadQueue.h"

#include <cassert>

// The base of a COM class whose state belongs to the host's main thread, which is the thread that creates it. Other
// threads may hold references: when one of them drops the last, the object is still destroyed on the main thread.
class CMainThreadObject : public CComObjectRootEx
{
protected:
    // A module ends on whichever thread frees it or exits.
    void AssertMainThread() const { assert(IsOnMainThread() || IsModuleTerminating()); }

    void ScheduleDestruction(const std::function<void()>& destroy) override
    {
        if (IsOnMainThread())
            destroy();
        else
            PostToMainThread(destroy);
    }

private:
    bool IsOnMainThread() const { return GetCurrentThreadId() == m_dwMainThreadId; }

    const DWORD m_dwMainThreadId = GetCurrentThreadId();
};
