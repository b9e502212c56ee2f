#include "Module/DownloadMgrModule.h"

#include "Downloader2/DownloadManager2.h"
#include "Downloader2/VideoDownloader2.h"
#include "DownloadMgr.h"

std::vector<ObjectMapEntry> CDownloadMgrModule::ObjectMap()
{
    return {
        ObjectMapEntry::Singleton<CDownloadManager2>(CLSID_DownloadManager2),
        ObjectMapEntry::Singleton<CVideoDownloader2>(CLSID_VideoDownloader2),
        {CLSID_GeneralFileDownloadManager, nullptr, MAKEINTRESOURCEW(IDR_DOWNLOADMANAGER)},
    };
}
