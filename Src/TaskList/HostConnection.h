#pragma once

#include "Rostel/SetupShell.h"
#include "TaskList/HostTimer.h"
#include "TaskList/SinkConnection.h"

// What both managers hear from the host: changed settings, network changes and timer ticks. A host object that is
// missing only leaves its events out. Each manager disconnects the three in an order of its own.
class CHostConnection
{
public:
    // `owner` derives from the three sinks, and is called `ownerName` in the host's bookkeeping.
    template <class Owner>
    CHostConnection(Owner& owner, const wchar_t* ownerName)
        : m_spConfigManager(owner, ownerName, L"CSetupShellEvent"),
          m_spCommand(owner, ownerName, L"CPemloxCommandEvent"), m_timer(owner, ownerName)
    {
    }

    // `function` is the name under which it logs.
    void Connect(const wchar_t* function);

    void DisconnectSettings() { m_spConfigManager.Disconnect(); }
    void DisconnectCommand() { m_spCommand.Disconnect(); }
    CHostTimer& Timer() { return m_timer; }

private:
    CSinkConnection<CSetupShellEvent, IPemloxSetting> m_spConfigManager;
    CSinkConnection<CPemloxCommandEvent, IPemloxCommand> m_spCommand;
    CHostTimer m_timer;
};
