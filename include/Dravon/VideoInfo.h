#pragma once

#include "com/Windows.h"

#include <cstdint>

inline constexpr wchar_t kPlayerHostModule[] = L"Dravon.dll";

// The exports of these names, with which the player host makes and frees the UTF-8 texts that it hands out.
using AllocU8StringFunction = char*(const char* text);
using FreeU8StringFunction = void(char* text);

inline constexpr int kVideoKindOnDemand = 1;
inline constexpr int kVideoKindLive = 2;

// The player's objects count references but are not COM objects. Each out-pointer gets a reference, or null.
struct IVORObject
{
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IVORObject() = default;
};

struct IVORDefinition : IVORObject
{
    virtual void GetName(BSTR* name) = 0;
};

struct IVORVideoInfo : IVORObject
{
    virtual int GetKind() = 0;

    // Each text is null, or the caller's to free with FreeU8String.
    virtual char* GetVid() = 0;
    virtual char* GetCid() = 0;
    virtual char* GetTitle() = 0;

    virtual int64_t GetPlayLengthMs() = 0;
    virtual void GetDefinition(IVORDefinition** definition) = 0;
};

// All that the main player knows about what it is playing.
struct IVORAllVideoInfo : IVORObject
{
    virtual void GetVideoInfo(IVORVideoInfo** info) = 0;
};
