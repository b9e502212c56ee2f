#include "com/Lifetime.h"

#include <atomic>

namespace
{
std::atomic<bool> g_terminating;
std::atomic<bool> g_processExiting;
std::atomic<LONG> g_lockCount;
}  // namespace

void MarkModuleTerminating(TermReason reason)
{
    g_processExiting = reason == TermReason::ProcessExit;
    g_terminating = true;
}

bool IsModuleTerminating()
{
    return g_terminating;
}

bool IsProcessExiting()
{
    return g_processExiting;
}

void LockModule()
{
    ++g_lockCount;
}

void UnlockModule()
{
    --g_lockCount;
}

LONG GetModuleLockCount()
{
    return g_lockCount;
}
