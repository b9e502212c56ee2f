#pragma once

#include "com/String.h"

#include <array>
#include <cstdint>

// What the emulator's programs tell a task. The last id received is the task's stage.
enum HelperMessageId : uint32_t
{
    kNoStage = 0,

    kInstallerRunning = 2025,
    kComponentProgress = 2026,  // Per mille of all components, then the speed.
    kComponentDownloaded = 2027,
    kComponentsInstalled = 2030,
    kComponentCount = 2031,
    kInstallerCancelled = 2032,

    kApkDownloadStarted = 2125,
    kApkProgress = 2126,    // Per mille, then the speed.
    kApkDownloaded = 2127,  // The second value is the size.
    kApkInstallStarted = 2128,
    kApkInstalling = 2129,
    kApkInstalled = 2130,
    kApkUninstalled = 2132,

    kComponentSize = 2326,
    kApkSize = 2330,
    kLastComponentSize = 2332,

    kPackageNameRequest = 2426,
    kPackageNameReply = 2427,  // The one id that a task sends back; also its channel.
    kGameListRefreshed = 2428,
};

// Six ids announce the size of the next component, all alike.
constexpr bool IsComponentSize(uint32_t id)
{
    return id >= kComponentSize && id <= kLastComponentSize && id != kApkSize;
}

// A download that a helper process runs, with the ids of the requests that steer it.
struct HelperStream
{
    uint32_t channel;
    uint32_t pause;
    uint32_t resume;
    uint32_t cancel;
    const wchar_t* name;  // Null stands for the game's package name.
    const wchar_t* cancelBeginLine;
    const wchar_t* cancelEndLine;
};

// The download that is under way at a stage; null when none is.
const HelperStream* FindHelperStream(ULONG stageId);

// The payload of every WM_COPYDATA message, in both directions.
struct HelperCopyData
{
    uint32_t id = kNoStage;
    std::array<wchar_t, MAX_PATH> name{};
    uint32_t first = 0;
    uint32_t second = 0;
};
static_assert(sizeof(HelperCopyData) == 532);

// What is missing from the payload reads as zero and what is too much is ignored. The name is terminated.
HelperCopyData ReadHelperMessage(const COPYDATASTRUCT& data);

// A name that is too long is cut.
HelperCopyData MakeHelperMessage(uint32_t id, CStringView name);

// Waits until the message is handled or the time is up, and handles messages that are sent to this thread meanwhile.
void SendHelperMessage(HWND receiver, HWND sender, uint32_t channel, HelperCopyData& message, UINT timeoutMs);
