#pragma once

#include "com/String.h"
#include "Downloader2/BaseVideoInfo.h"

// The host command that plays a task: its local file if that exists, or else its cached data. Empty without a vid.
CStringW BuildPlayCommand(const CBaseVideoInfo& record);

// A play command as a shortcut carries it: with the shortcut's path and the statistics values, and the title last.
CStringW BuildShortcutUrl(const CStringW& playCommand, const CStringW& shortcutPath);
