#include "com/Windows.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>

extern "C" void __real_free(void* block);

// The linker sends every free of the checked build here. Wine wipes a block's guard bytes unread when it frees the
// block, so an overrun would leave nothing for the validation at the end of the test to find.
extern "C" void __wrap_free(void* block)
{
    if (block && !HeapValidate(reinterpret_cast<HANDLE>(_get_heap_handle()), 0, block))
    {
        std::fputs("The heap is damaged: a block was overrun, or is being freed twice.\n", stderr);
        std::fflush(stderr);
        __builtin_trap();
    }
    __real_free(block);
}
