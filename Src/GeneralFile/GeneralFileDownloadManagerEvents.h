#pragma once

#include "com/Windows.h"

// The DISPIDs of _IGeneralFileDownloadManagerEvents.
enum GeneralFileEvent : DISPID
{
    kOnGeneralFileDownloadStart = 1,
    kOnGeneralFileDownloadStop = 2,
    kOnGeneralFileDownloadComplete = 3,
    kOnGeneralFileDownloadErr = 4,
    kOnGeneralFileDownloadAllComplete = 5,
    kOnGeneralFileDiskFull = 6,
    kOnGeneralFileAddDownload = 7,
    kOnGeneralFileDownloadSpeed = 8,
    kOnGeneralFileTotalSpeed = 9,
    kOnGeneralFileDownloadDelete = 10,
    kOnGeneralFileDownloadStatusChange = 11,

    // The type library does not declare these.
    kOnGeneralFileInstallStart = 12,
    kOnGeneralFileInstallComplete = 14,
    kOnGeneralFileUninstallComplete = 15,
    kOnGeneralFileInstalling = 16,
};
