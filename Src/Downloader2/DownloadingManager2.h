#pragma once

#include "Downloader2/VideoDownloader2.h"
#include "TaskList/RunningSet.h"

// The video tasks that hold a running slot: each is being started, is downloading, or waits for the network to return.
class CDownloadingManager2 : public CRunningSet<CVideoDownloader2>
{
public:
    CDownloadingManager2() : CRunningSet(L"CDownloadingManager2", L"CDownloadManager2") {}

    // Frees the task's slot and stops it. False when it had none. The caller must hold a reference.
    bool Remove(CVideoDownloader2& task)
    {
        if (!Take(&task))
            return false;
        task.Stop();
        return true;
    }
};
