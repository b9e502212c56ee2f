#include "GeneralFile/Emulator/HelperMessage.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr HelperStream kComponentStream{
    .channel = 2225,
    .pause = 2226,
    .resume = 2227,
    .cancel = 2228,
    .name = L"component",
    .cancelBeginLine = L"[%s] EMULATOR download Cancel begin",
    .cancelEndLine = L"[%s] EMULATOR download Cancel end",
};

constexpr HelperStream kApkStream{
    .channel = 2244,
    .pause = 2245,
    .resume = 2246,
    .cancel = 2247,
    .name = nullptr,
    .cancelBeginLine = L"[%s] apk download Cancel begin",
    .cancelEndLine = L"[%s] apk download Cancel end",
};
}  // namespace

const HelperStream* FindHelperStream(ULONG stageId)
{
    if (stageId == kComponentProgress)
        return &kComponentStream;
    return stageId == kApkProgress ? &kApkStream : nullptr;
}

HelperCopyData ReadHelperMessage(const COPYDATASTRUCT& data)
{
    HelperCopyData message;
    if (data.lpData)
        std::memcpy(&message, data.lpData, std::min<size_t>(data.cbData, sizeof(message)));
    message.name.back() = L'\0';
    return message;
}

HelperCopyData MakeHelperMessage(uint32_t id, CStringView name)
{
    HelperCopyData message{.id = id};
    name.copy(message.name.data(), message.name.size() - 1);
    return message;
}

void SendHelperMessage(HWND receiver, HWND sender, uint32_t channel, HelperCopyData& message, UINT timeoutMs)
{
    // The receiver is whatever a sender declared itself to be, and some values would broadcast.
    if (!IsWindow(receiver))
        return;
    COPYDATASTRUCT data{.dwData = channel, .cbData = sizeof(message), .lpData = &message};
    SendMessageTimeoutW(receiver, WM_COPYDATA, reinterpret_cast<WPARAM>(sender), reinterpret_cast<LPARAM>(&data),
                        SMTO_ABORTIFHUNG, timeoutMs, nullptr);
}
