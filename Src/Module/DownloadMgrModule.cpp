#include "Module/DownloadMgrModule.h"

#include "DownloadMgr.h"

std::vector<ObjectMapEntry> CDownloadMgrModule::ObjectMap()
{
    return {
        {CLSID_GeneralFileDownloadManager, nullptr, MAKEINTRESOURCEW(IDR_DOWNLOADMANAGER)},
    };
}
