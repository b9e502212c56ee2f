#pragma once

#include "com/String.h"

// Titles, ids and names come from servers and web pages. These rules keep such a text from changing the meaning of the
// command, URL or path that it is placed in, and leave ordinary texts as they are.

// For a value placed unencoded in a host command: percent-encodes "&", "=" and control characters, and nothing else.
CStringW EscapeCommandValue(CStringView value);

// For an id placed in a URL: percent-encodes every UTF-8 byte but letters, digits and "-._~".
CStringW PercentEncode(CStringView id);

// Replaces "%s" by the text, as it is, and "%%" by "%". Any other percent sign stays.
CStringW FillUrlTemplate(CStringView urlTemplate, CStringView text);

// Windows' limits on names: 255 characters a component, and MAX_PATH with the NUL a whole path.
inline constexpr size_t kLongestPathComponent = 255;
inline constexpr size_t kLongestPath = MAX_PATH - 1;

// How many characters a name may have in a folder whose path ends in its separator: 0 where it leaves no room.
size_t LongestNameIn(CStringView folder);

// Whether the name, appended to a folder, names a file in that folder: it is not empty and needs none of the changes
// that MakePathComponent makes.
bool IsPlainFileName(CStringView name);

// Turns separators, control characters and the other characters that no file name may hold into "_", and likewise a
// name of dots and blanks only. A device name, such as "NUL" or "com1.txt", gets "_" in front. Empty stays empty.
CStringW MakePathComponent(CStringView name);
