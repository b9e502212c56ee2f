#pragma once

#include <cstddef>

// How often this program, not counting its DLLs, has called operator new.
size_t AllocationCount();
