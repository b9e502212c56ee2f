#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace
{
// Hides a value from the compiler, which would otherwise refuse the fault or remove it.
template <class T>
T Opaque(T value)
{
    const volatile T hidden = value;
    return hidden;
}

constexpr size_t kBlockSize = 100;

TEST(Fault, HeapOverrun)
{
    std::vector<char> block(kBlockSize);
    Opaque<volatile char*>(block.data())[kBlockSize] = 1;
}

TEST(Fault, WriteAfterFree)
{
    volatile char* freed = Opaque(std::vector<char>(kBlockSize).data());
    freed[kBlockSize / 2] = 1;
}

TEST(Fault, SignedOverflow)
{
    Opaque(Opaque(INT_MAX) + 1);
}

TEST(Fault, IndexOutOfRange)
{
    const std::vector<char> block(kBlockSize);
    Opaque(block[Opaque(kBlockSize)]);
}
}  // namespace
