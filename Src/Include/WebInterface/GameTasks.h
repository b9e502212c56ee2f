#pragma once

#include "com/String.h"
#include "DownloadMgr.h"

#include <vector>

// Calls on the general-file manager, for the main thread. Without the manager they do nothing.
namespace webinterface
{

void StartGameDownload(const CComBSTR& keyId);
void RefreshGameTaskInfo(tagFILE_DOWN_TASK* task);

// In list order, those flagged deleted included.
std::vector<CStringW> GetAllGameDownloadKeyIds();

// Each is null without such a task.
CComBSTR GetGameImageUrl(CStringView keyId);
CComBSTR GetGameShowFileName(CStringView keyId);
CComBSTR GetGameDownloadErrMsg(CStringView keyId);
CComBSTR GetGameDownloadErrorCodeStr(CStringView keyId);

}  // namespace webinterface
