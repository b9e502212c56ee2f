#pragma once

#include "Solvane/ThreadDispatcher.h"

#include <functional>

// The host's dispatcher, made by whichever thread asks first and never released. Null for good when that fails.
IThreadDispatcher* GetThreadDispatcher();

// Any thread may post. The function runs once, later, and is then destroyed on whichever thread lets go of it last.
// False means that it never will run: there is no dispatcher, it refused, or this module is ending.

// To the host's main thread. What must get there goes through PostToMainThread (HostServices/MainThreadQueue.h).
bool PostToThread(std::function<void()> function, int unused);

// To the host's work thread, through the dispatcher's PostTask and its PostWorkTask.
bool PostToWorkThread(std::function<void()> function);
bool PostWorkTask(std::function<void()> function);
