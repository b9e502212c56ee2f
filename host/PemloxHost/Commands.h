#pragma once

#include "com/String.h"

#include <span>

enum class ExitStatus
{
    Success = 0,
    Failure = 1,
    BadUsage = 2,
};

// The words after a command's name. There are as many as its row in the table of commands allows.
using Arguments = std::span<const CStringW>;

ExitStatus RunTour(Arguments arguments);
ExitStatus RunVideo(Arguments arguments);
ExitStatus RunVBar(Arguments arguments);
ExitStatus RunList(Arguments arguments);
ExitStatus RunCall(Arguments arguments);
