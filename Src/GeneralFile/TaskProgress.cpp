#include "GeneralFile/TaskProgress.h"

#include <algorithm>

namespace
{
constexpr ULONG kPerMille = 1000;

// The percents at which the stages end.
constexpr ULONG kAfterInstaller = 1;
constexpr ULONG kAfterEmulator = 15;
constexpr ULONG kAfterEngine = 20;
constexpr ULONG kAfterEmulatorAndEngine = 35;
constexpr ULONG kAfterApk = 100;

ULONG GetApkStart(const EmulatorNeeds& needs)
{
    if (needs.m_bIsNeedInstallEmulator)
        return needs.m_bIsNeedInstallOtherEngine ? kAfterEmulatorAndEngine : kAfterEmulator;
    if (needs.m_bIsNeedInstallOtherEngine)
        return kAfterEngine;
    return needs.m_bIsNeedDownloadEmulator ? kAfterInstaller : 0;
}
}  // namespace

ProgressWindow GetComponentsWindow(const EmulatorNeeds& needs)
{
    if (needs.m_bIsNeedInstallOtherEngine && needs.m_bIsNeedInstallEmulator)
        return {kAfterEmulator, kAfterEmulatorAndEngine};
    if (!needs.m_bIsNeedDownloadEmulator)
        return {0, kAfterEmulator};
    return {kAfterInstaller, needs.m_bIsNeedInstallOtherEngine ? kAfterEngine : kAfterEmulator};
}

void TaskProgress::BeginInstaller()
{
    m_bApkSizeKnown = false;
    m_ulStartProgress = 0;
    m_ulEndProgress = kAfterInstaller;
}

void TaskProgress::ExpectComponents(ULONG count)
{
    m_ulComponentCurCount = 0;
    m_ulComponentTotalCount = count;
}

void TaskProgress::BeginComponent(ULONG size, const EmulatorNeeds& needs)
{
    const ProgressWindow all = GetComponentsWindow(needs);
    const auto percentAfter = [&](ULONG count) {
        if (count >= m_ulComponentTotalCount)
            return all.end;
        return all.start + count * ((all.end - all.start) / m_ulComponentTotalCount);
    };

    const ULONG finished = m_ulComponentCurCount++;
    BeginStage(size, {percentAfter(finished), percentAfter(m_ulComponentCurCount)});
}

bool TaskProgress::AdvanceComponent(ULONG perMille, ULONG speed)
{
    if (m_ulComponentCurCount == 0 || m_ulComponentCurCount > m_ulComponentTotalCount)
        return false;

    const ULONG step = kPerMille / m_ulComponentTotalCount;
    const ULONG base = (m_ulComponentCurCount - 1) * step;
    const ULONG width = m_ulComponentCurCount == m_ulComponentTotalCount ? kPerMille - base : step;
    if (perMille <= base || width == 0)
        return false;

    m_ullDetalDs = std::min(perMille - base, width) * m_ullDetalTs / width;
    m_ulSpeed = speed;
    return true;
}

void TaskProgress::BeginApk(ULONG size, const EmulatorNeeds& needs)
{
    BeginStage(size, {GetApkStart(needs), kAfterApk});
    m_bApkSizeKnown = true;
}

void TaskProgress::AdvanceApk(ULONG perMille, ULONG speed)
{
    if (perMille == 0)
        return;
    m_ullDetalDs = std::min(perMille, kPerMille) * m_ullDetalTs / kPerMille;
    m_ulSpeed = speed;
}

void TaskProgress::EndApk(ULONG size)
{
    BeginStage(0, {kAfterApk, kAfterApk});
    if (!m_bApkSizeKnown)
        m_ullDownloadSize = m_ullTotalSize = size;
    m_bApkSizeKnown = false;
}

CStringW TaskProgress::Describe() const
{
    return FormatText(L"component %lu of %lu, window %lu to %lu, stage %I64u of %I64u, before it %I64u of %I64u",
                      m_ulComponentCurCount, m_ulComponentTotalCount, m_ulStartProgress, m_ulEndProgress, m_ullDetalDs,
                      m_ullDetalTs, m_ullDownloadSize, m_ullTotalSize);
}

void TaskProgress::BeginStage(uint64_t size, ProgressWindow window)
{
    m_ullTotalSize += m_ullDetalTs;
    m_ullDownloadSize = m_ullTotalSize;
    m_ullDetalTs = size;
    m_ullDetalDs = 0;
    m_ulStartProgress = window.start;
    m_ulEndProgress = window.end;
}
