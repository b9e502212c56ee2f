#pragma once

#include "KoChannelBase/Api.h"

#include <cstddef>

// A terminated copy of the text, which any module may free with KoFreeUtf8String; null when memory is short.
KOCHANNELBASE_API char* KoAllocUtf8String(const char* text, size_t length);

// Accepts null.
KOCHANNELBASE_API void KoFreeUtf8String(char* text);
