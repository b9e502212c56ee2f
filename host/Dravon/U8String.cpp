#include "host/Core/Records.h"

#include <cstdlib>
#include <cstring>

extern "C" __declspec(dllexport) char* AllocU8String(const char* text)
{
    return _strdup(text);
}

extern "C" __declspec(dllexport) void FreeU8String(char* text)
{
    host::RecordCall("FreeU8String", text);
    std::free(text);
}
