#include "KoChannelBase/Utf8String.h"

#include "com/Windows.h"

#include <algorithm>

char* KoAllocUtf8String(const char* text, size_t length)
{
    auto* copy = static_cast<char*>(CoTaskMemAlloc(length + 1));
    if (copy)
        *std::copy_n(text, length, copy) = '\0';
    return copy;
}

void KoFreeUtf8String(char* text)
{
    CoTaskMemFree(text);
}
