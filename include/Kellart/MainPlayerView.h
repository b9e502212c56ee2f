#pragma once

#include "com/Windows.h"

inline constexpr wchar_t kMainPlayerViewModule[] = L"Kellart.dll";
inline constexpr GUID CLSID_MainPlayerView = {
    0x3F63990E, 0xE2DA, 0x46FE, {0x8C, 0x5F, 0x08, 0x95, 0x2A, 0x85, 0xFC, 0x1D}};

// The player's own window. Its object is an IMediaControl as well.
struct IMainPlayerView : IUnknown
{
};
__CRT_UUID_DECL(IMainPlayerView, 0x37E80E32, 0xD21E, 0x4199, 0xA3, 0xB1, 0xB9, 0xE0, 0xAC, 0x97, 0xB3, 0x23)
