#include "TaskList/HostTimer.h"

bool CHostTimer::Connect()
{
    if (m_connection.Get())
        return true;
    const CComPtr<IPemloxCommand> command = GetHostCommand();
    return command && Connect(*command);
}

bool CHostTimer::Connect(IPemloxCommand& command)
{
    if (m_connection.Get())
        return true;
    CComPtr<IPemloxTimer> timer;
    command.CreateHostTimer(timer.Put());
    return m_connection.Connect(std::move(timer));
}

bool CHostTimer::Start(ULONG& id, UINT periodMs)
{
    if (id == 0 && m_connection.Get() && FAILED(m_connection.Get()->StartTimer(periodMs, &id)))
        id = 0;
    return id != 0;
}

void CHostTimer::Kill(ULONG& id)
{
    const ULONG killed = std::exchange(id, 0);
    if (killed != 0 && m_connection.Get())
        m_connection.Get()->KillTimer(killed);
}

void CHostTimer::KillAll()
{
    if (m_connection.Get())
        m_connection.Get()->KillAllTimers();
}

CComPtr<IPemloxCommand> GetHostCommand()
{
    CComPtr<IPemloxCommand> command;
    GetCommuInst(command.Put());
    return command;
}
