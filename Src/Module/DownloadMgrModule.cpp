#include "Module/DownloadMgrModule.h"

#include "Downloader2/DownloadManager2.h"
#include "Downloader2/VideoDownloader2.h"
#include "DownloadMgr.h"
#include "GeneralFile/GeneralFileDownloadManager.h"

std::vector<ObjectMapEntry> CDownloadMgrModule::ObjectMap()
{
    return {
        ObjectMapEntry::Singleton<CDownloadManager2>(CLSID_DownloadManager2),
        ObjectMapEntry::Singleton<CVideoDownloader2>(CLSID_VideoDownloader2),
        ObjectMapEntry::Singleton<CGeneralFileDownloadManager>(CLSID_GeneralFileDownloadManager,
                                                               MAKEINTRESOURCEW(IDR_DOWNLOADMANAGER)),
    };
}
