#include "GeneralFile/GeneralFileDownloadingManager.h"

void CGeneralFileDownloadingManager::SetMaxSize(int maximum)
{
    if (maximum < 1)
        LOG_INFO(L"[%s]设置的最大任务数不对：nMaxSize=%d！", maximum);
    else
        CRunningSet::SetMaxSize(maximum);
}

bool CGeneralFileDownloadingManager::Remove(CGeneralFileDownloader& task, bool pause)
{
    if (!Take(&task))
        return false;
    if (pause)
        task.Pause();
    else
        task.Stop();
    return true;
}
