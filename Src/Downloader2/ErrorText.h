#pragma once

#include "com/String.h"

#include <optional>
#include <string>
#include <string_view>

// The messages of the server that explains why a video cannot be downloaded.

std::string BuildErrorTextBody(CStringView vbarId, CStringView vid);

// The tip that applies, which is empty when none does. Nothing for a reply that is not of the expected shape, except
// that a value of the wrong type throws.
std::optional<CStringW> ParseErrorTip(std::string_view body);
