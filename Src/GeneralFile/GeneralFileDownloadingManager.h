#pragma once

#include "GeneralFile/GeneralFileDownloader.h"
#include "TaskList/RunningSet.h"

// The general-file tasks that hold a running slot.
class CGeneralFileDownloadingManager : public CRunningSet<CGeneralFileDownloader>
{
public:
    CGeneralFileDownloadingManager() : CRunningSet(L"CGeneralFileDownloadingManager", L"CGeneralFileDownloadManager") {}

    // A maximum below 1 is ignored.
    void SetMaxSize(int maximum);

    // Frees the task's slot, then pauses or stops the task. False, and nothing done, when it had none.
    bool Remove(CGeneralFileDownloader& task, bool pause);
};
