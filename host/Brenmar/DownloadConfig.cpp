#include "Brenmar/DownloadConfig.h"

#include "host/Core/Backend.h"
#include "host/Core/Settings.h"
#include "PemloxBase/Paths.h"

namespace business
{

bool IsCurrentModuleEqualToTipsModule()
{
    return host::IsOn(host::kTipsModule);
}

CStringW GetNewDownloadNumSessionName()
{
    return CStringW(host::kMaxVideoTasks.section);
}

CStringW GetVODCacheDir()
{
    // Callers ask for the free space in this folder, which they can only do when it exists.
    CStringW folder = host::GetFolder(host::kCacheFolder);
    base::CreateAllDirectory(folder);
    return folder;
}

CStringW GetGameDownloadPath()
{
    return host::GetFolder(host::kGameFolder);
}

CStringW GetDownloadTextReqUrl()
{
    return FromUtf8(host::ServerUrl() + "/download-text");
}

}  // namespace business
