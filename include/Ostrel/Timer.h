#pragma once

#include "com/Windows.h"

inline constexpr GUID DIID__IPemloxTimerEvents = {
    0x7F11F004, 0x1C29, 0x4640, {0xAD, 0x79, 0xAD, 0x83, 0x15, 0xF9, 0x6F, 0x5B}};

// A set of repeating timers, for the main thread only. Each tick is event 1 of _IPemloxTimerEvents and carries the
// timer's id, which is never 0, as a long.
struct IPemloxTimer : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE StartTimer(UINT intervalMs, ULONG* timerId) = 0;
    virtual HRESULT STDMETHODCALLTYPE KillTimer(ULONG timerId) = 0;
    virtual HRESULT STDMETHODCALLTYPE KillAllTimers() = 0;
};
__CRT_UUID_DECL(IPemloxTimer, 0x968AE9D2, 0x6DFA, 0x47AB, 0xAC, 0x15, 0xDC, 0x98, 0x21, 0xB2, 0x8B, 0x65)
