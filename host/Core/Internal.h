#pragma once

#include "com/String.h"
#include "com/Windows.h"
#include "host/Core/Backend.h"

#include <memory>

// What the files of the core share among themselves.
namespace host
{

// The one T of the process. It is never destroyed: at exit its threads are dead, its locks may be held, and the jobs
// and sinks in it belong to modules that have already ended.
template <class T>
T& Shared()
{
    static T* const instance = std::make_unique<T>().release();
    return *instance;
}

// The main thread's message window, made on first use. Main thread only.
HWND MainWindow();

HttpReply FetchWithWinHttp(const UrlParts& url, const HttpRequest& request, const BodyReceiver& receive);

// Each subject's share of TakeControl.
void ResetBackend();
void ResetClock();
void ResetRecords();
void ResetSettings(const CStringW& home);
void ResetThreads();

}  // namespace host
