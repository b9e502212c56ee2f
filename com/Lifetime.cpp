#include "com/Lifetime.h"

#include <atomic>

extern "C" BOOLEAN NTAPI RtlDllShutdownInProgress();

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
    // The modules loaded after this one detach before it hears of the exit, and may call into it meanwhile.
    return g_processExiting || RtlDllShutdownInProgress();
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
