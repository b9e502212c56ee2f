#include "Ostrel/Folders.h"

#include "host/Core/Settings.h"
#include "PemloxBase/Paths.h"

CStringW GetAppDataPath()
{
    return host::Home();
}

CStringW Zv_GetDownloadPath()
{
    return host::GetFolder(host::kDownloadFolder);
}

bool Zv_GetUsableFolder(const CStringW& folder)
{
    return base::CreateAllDirectory(folder);
}
