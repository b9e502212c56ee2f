#pragma once

#include "com/String.h"

#include <cstdint>

// What a mobile game has had to fetch before its package, which decides each stage's share of the progress.
struct EmulatorNeeds
{
    bool m_bIsNeedInstallOtherEngine = false;
    bool m_bIsNeedInstallEmulator = true;
    bool m_bIsNeedDownloadEmulator = false;
};

// A range of percents of the whole task.
struct ProgressWindow
{
    ULONG start = 0;
    ULONG end = 0;

    bool operator==(const ProgressWindow&) const = default;
};

// The range that all the emulator's components share.
ProgressWindow GetComponentsWindow(const EmulatorNeeds& needs);

// How far a task is. A PC game has only the base sizes. A mobile game moves through stages (the emulator's installer,
// each component, its package): the bases hold the bytes of the finished ones and the deltas those of the current one,
// which fills the window from m_ulStartProgress to m_ulEndProgress.
//
// The numbers come from other processes. None of them can take a stage out of its window or a window beyond 100.
struct TaskProgress
{
    void BeginInstaller();

    void ExpectComponents(ULONG count);
    void BeginComponent(ULONG size, const EmulatorNeeds& needs);
    void EndComponent() { m_ullDetalDs = m_ullDetalTs; }

    // `perMille` covers all the components. False when it says nothing about the current one.
    bool AdvanceComponent(ULONG perMille, ULONG speed);

    void BeginApk(ULONG size, const EmulatorNeeds& needs);
    void AdvanceApk(ULONG perMille, ULONG speed);

    // `size` counts only when BeginApk has given none.
    void EndApk(ULONG size);

    // For the log.
    CStringW Describe() const;

    ULONG m_ulSpeed = 0;  // In bytes per second.
    uint64_t m_ullDownloadSize = 0;
    uint64_t m_ullTotalSize = 0;
    uint64_t m_ullDetalDs = 0;
    uint64_t m_ullDetalTs = 0;
    ULONG m_ulStartProgress = 0;
    ULONG m_ulEndProgress = 0;
    ULONG m_ulComponentTotalCount = 0;
    ULONG m_ulComponentCurCount = 0;
    bool m_bApkSizeKnown = false;

private:
    void BeginStage(uint64_t size, ProgressWindow window);
};
