#pragma once

#include <functional>

// The way back to the host's main thread for whatever must get there. Every function posted this way joins one queue
// of this module's own, first in, first out, which runs on the main thread one function at a time. So the functions of
// one sender keep their order, whatever the host takes, refuses or holds, and a function that pumps messages lets the
// next ones run from inside it, still in order.
//
// The host is asked only to wake the queue, and a refusal is an answer: the queue then wakes itself through a window of
// its own on the main thread, and the managers' ticks run it as well. When another hand destroys that window, the queue
// makes another at once and wakes what waits, unless the host holds its wake-up: that one is still to come. Nothing
// waits for ever while the main thread pumps messages and the host lets go of what it holds.

// Asks a host facility to run a function once, later, on the main thread; false when it refuses.
using MainThreadWakeUp = bool (*)(const std::function<void()>& function);

// Through the host's thread dispatcher.
bool WakeThroughDispatcher(const std::function<void()>& function);

// Any thread. The function runs once, later, on the main thread, and is destroyed there after its run. False only while
// this module ends or the process exits, and the function then never runs; at process exit it is not destroyed either.
bool PostToMainThread(std::function<void()> function, MainThreadWakeUp wakeUp = WakeThroughDispatcher);

// Makes the window through which the queue wakes itself, unless it has one, and wakes what waits, through the host
// first. On any other thread than the main thread, which is the one that loaded this module, it does nothing. The
// managers call it as they start.
void PrepareMainThreadQueue();

// Main thread only: runs what waits, oldest first, and leaves what is posted meanwhile to a wake-up of its own. Each
// wake-up and each manager tick call it.
void RunMainThreadQueue();
