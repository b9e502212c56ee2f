#pragma once

#include "com/String.h"

#include <functional>
#include <optional>
#include <string_view>

// What the union-information service adds to a video task. It may leave either out.
struct VidExtInfo
{
    std::optional<ULONG> duration;
    std::optional<CStringW> secondTitle;
};

// Takes the first usable result, whichever video it is about. A missing code counts as a failure. `owner` is the class
// under whose name it logs.
std::optional<VidExtInfo> ParseVidExtInfo(std::string_view body, const wchar_t* owner);

// Main thread only. The requests go out a few at a time, in the order asked for; one that `isAwaited` no longer wants
// when its turn comes is not sent. Both functions run later on the main thread. A reply that `isAwaited` no longer
// wants is dropped unread, and `store` runs only for a usable one.
void RequestVidExtInfo(CStringView vid, const wchar_t* owner, std::function<bool()> isAwaited,
                       std::function<void(const VidExtInfo&)> store);

// Main thread only, once a second of the host's clock. A request that has gone unanswered for about half a minute
// gives up its place to the next one; its answer is still taken if it comes.
void TickVidExtInfoRequests();
