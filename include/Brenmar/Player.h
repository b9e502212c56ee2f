#pragma once

#include "Brenmar/Api.h"
#include "com/String.h"
#include "Dravon/VideoInfo.h"

#include <memory>
#include <string_view>

namespace business
{

struct IToggleReader;

// Whether the main player is built on the player SDK. If not, nothing is known about its video.
BRENMAR_API bool IsMainPlayerEnableZelPlayer();

// Whether the player has a window of its own. Without a reader, the host's toggles decide.
BRENMAR_API bool Views_EnablePemloxPlayerWindow(const std::shared_ptr<IToggleReader>& reader);

// Borrowed; null while nothing is playing.
BRENMAR_API IVORAllVideoInfo* GetCurrentIVORAllVideoInfo();

// An id of the current playback by its name: "cid", "vid", "pid" or "sid".
BRENMAR_API CStringW Px_GetIDFromIAllVideoInfo(std::wstring_view name);

}  // namespace business
