#pragma once

#include "com/String.h"
#include "com/Windows.h"
#include "host/Core/Backend.h"
#include "host/Core/Shared.h"

// What the files of the core share among themselves.
namespace host
{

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
