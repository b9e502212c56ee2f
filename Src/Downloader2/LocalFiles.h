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

// What a local file's path is made of: the download folder with its backslash, the V-bar's sub-folder (empty for none),
// the title, the vid, and the ending, such as " 480P(高清).pxv".
struct LocalFileParts
{
    CStringW folder;
    CStringW subFolder;
    CStringW title;
    CStringW vid;
    CStringW ending;
};

// "folder\sub-folder\title ending", each part a component that no text can lead out of, when that is within Windows'
// limits. Otherwise a sub-folder that takes more than half of what the folder leaves is cut to that half, and a name
// that still does not fit is cut as CutName cuts it, so that the episodes of one V-bar stay apart. Empty when not even
// that fits.
CStringW JoinLocalPath(const LocalFileParts& parts);

// A component of at most `length` characters: what fits of the text, then "~", the id and the ending. A cut ends in no
// blank or dot, and the id's capitals are marked, so that no two ids give names that Windows takes for one. Empty when
// not even one character of the text fits.
CStringW CutName(CStringView text, CStringView id, CStringView ending, size_t length);

// "V-bar\title format.extension" in the download folder, as JoinLocalPath joins it. Empty without such a folder.
CStringW BuildLocalFileName(const CStringW& vbarName, const CStringW& fullName, const CStringW& vid,
                            const CStringW& formatName, LocalFileKind kind);

// 0 for a file that cannot be opened.
uint64_t GetFileSize(const CStringW& path);

// The bytes that the caller may still use on a folder's volume; 0 when that cannot be told.
uint64_t GetFreeBytes(const CStringW& folder);

void DeleteFileAndEmptyFolder(const CStringW& path);

// Writes an internet shortcut, and tells whether it was saved.
bool WriteUrlShortcut(const CStringW& path, const CStringW& iconPath, const CStringW& url);
