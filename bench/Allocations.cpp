#include "bench/Allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<size_t> g_allocations;
}  // namespace

size_t AllocationCount()
{
    return g_allocations;
}

void* operator new(size_t size)
{
    ++g_allocations;
    void* block = std::malloc(size ? size : 1);
    return block ? block : throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, size_t /*size*/) noexcept
{
    std::free(block);
}
