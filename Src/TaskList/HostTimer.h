#pragma once

#include "Ostrel/Timer.h"
#include "TaskList/SinkConnection.h"

// An owner's host timer object, whose ticks reach the owner's OnTimer. The owner keeps one id per timer, 0 while that
// timer is not running. Without a timer object nothing ever ticks. Main thread only.
class CHostTimer
{
public:
    CHostTimer(CPemloxTimerEvent& sink, const wchar_t* ownerName) : m_connection(sink, ownerName, L"CPemloxTimerEvent")
    {
    }

    // Gets a timer object unless there is one, and tells whether there is one now. From then on the host holds the
    // owner, until Disconnect.
    bool Connect();
    bool Connect(IPemloxCommand& command);
    void Disconnect() { m_connection.Disconnect(); }

    // Does nothing while `id` is running, and tells whether it runs now: not without a timer object, nor when the host
    // refuses to start it.
    bool Start(ULONG& id, UINT periodMs);
    void Kill(ULONG& id);

    // Leaves the owner's ids as they are.
    void KillAll();

    // Whether a tick belongs to the timer `id`, which a stopped one's never does.
    static bool IsTickOf(ULONG id, long tick) { return id != 0 && id == static_cast<ULONG>(tick); }

private:
    CSinkConnection<CPemloxTimerEvent, IPemloxTimer> m_connection;
};

// Null when the host has none.
CComPtr<IPemloxCommand> GetHostCommand();
