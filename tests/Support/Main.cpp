#include "com/Windows.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <malloc.h>

namespace
{

// Fails a test that leaves a heap damaged. It runs after the test's fixture is gone.
class CHeapCheck : public testing::EmptyTestEventListener
{
    void OnTestEnd(const testing::TestInfo& /*test*/) override
    {
        const auto runtimeHeap = reinterpret_cast<HANDLE>(_get_heap_handle());
        EXPECT_TRUE(HeapValidate(runtimeHeap, 0, nullptr)) << "The C runtime's heap is damaged.";
        EXPECT_TRUE(HeapValidate(GetProcessHeap(), 0, nullptr)) << "The process heap is damaged.";
    }
};

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(std::make_unique<CHeapCheck>().release());
    return RUN_ALL_TESTS();
}
