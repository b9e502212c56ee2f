#pragma once

#include "host/Brenmar/Control.h"

// Where the proxy keeps bytes. Whatever a play key holds, its files lie directly in the cache folder.
namespace host
{

CStringW CacheFileIn(const CStringW& folder, const std::string& playKey);

// Holds the bytes of a play key until they are whole.
CStringW PartialFileOf(const std::string& playKey);

// The save path, or else the cache file.
CStringW DestinationOf(const Transfer& transfer);

// 0 for a missing file.
int64_t SizeOfFile(const CStringW& path);

}  // namespace host
