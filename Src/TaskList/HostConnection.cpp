#include "TaskList/HostConnection.h"

#include "HostServices/MainThreadQueue.h"
#include "HostServices/SiblingModules.h"
#include "Log/Log.h"

void CHostConnection::Connect(const wchar_t* function)
{
    // Answers then reach the main thread even where the host refuses to post and gives no timer.
    PrepareMainThreadQueue();
    if (m_spConfigManager.Connect(FileCoCreateInstance<IPemloxSetting>(kSetupShellModule, CLSID_SetupShell)))
        LOG_INFO_AS(function, L"[%s] 获取m_spConfigManager指针！");

    if (m_spCommand.Connect(GetHostCommand()) && m_timer.Connect(*m_spCommand.Get()))
        LOG_INFO_AS(function, L"[%s] 创建Timer！");
}
