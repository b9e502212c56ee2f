#pragma once

#include "Solvane/ThreadDispatcher.h"

#include <functional>

// The host's dispatcher, made by whichever thread asks first and never released. Null for good when that fails.
IThreadDispatcher* GetThreadDispatcher();

// Any thread may post. The function runs once, later, and is then destroyed on whichever thread lets go of it last.
// False means that it never will run: there is no dispatcher, it refused, or this module is ending.

// To the host's main thread.
bool PostToThread(std::function<void()> function, int unused);

// To the host's work thread, through the dispatcher's PostTask and its PostWorkTask.
bool PostToWorkThread(std::function<void()> function);
bool PostWorkTask(std::function<void()> function);

// To the host's main thread, come what may: the way back for an answer that must not be lost. What the host refuses
// waits for the next RunRefusedPosts, and so does whatever is posted this way while something waits, so that the
// functions of one sender keep their order. False only while this module ends, and the function then never runs.
bool PostToMainThread(const std::function<void()>& function);

// Main thread only: the managers call it on each one-second tick. Runs what the host refused until now, oldest first,
// and destroys each function after its run.
void RunRefusedPosts();
