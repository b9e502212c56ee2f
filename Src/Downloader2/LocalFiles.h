#pragma once

#include "com/String.h"

#include <cstdint>

// The files by which a video shows in the download folder.

enum class LocalFileKind
{
    Mp4 = 1,
    Pxv = 2,
    Shortcut = 3,
};

// Replaces what no file name may hold, and "&", by "_", drops line feeds and tabs, and trims both ends.
void ReplaceIllegalFileNameChars(CStringW& name);

// Such as "480P(高清)".
CStringW GetFormatDisplayName(const CStringW& formatName);

// "V-bar\title format.extension" in the download folder, which no text can lead out of. Empty without such a folder.
CStringW BuildLocalFileName(const CStringW& vbarName, const CStringW& fullName, const CStringW& formatName,
                            LocalFileKind kind);

// 0 for a file that cannot be opened.
uint64_t GetFileSize(const CStringW& path);

// The bytes that the caller may still use on a folder's volume; 0 when that cannot be told.
uint64_t GetFreeBytes(const CStringW& folder);

void DeleteFileAndEmptyFolder(const CStringW& path);

// Writes an internet shortcut, and tells whether it was saved.
bool WriteUrlShortcut(const CStringW& path, const CStringW& iconPath, const CStringW& url);
