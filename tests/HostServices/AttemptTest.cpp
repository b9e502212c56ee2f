#include "HostServices/Attempt.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
TEST(Attempt, IsCurrentUntilItIsRetiredOrItsOwnerIsGone)
{
    std::optional<CAttempts> attempts(std::in_place);
    const Attempt first = attempts->Current();
    const Attempt sibling = attempts->Current();
    EXPECT_TRUE(first.IsCurrent());
    EXPECT_TRUE(sibling.IsCurrent());

    attempts->Retire();
    const Attempt second = attempts->Current();
    EXPECT_FALSE(first.IsCurrent());
    EXPECT_FALSE(sibling.IsCurrent());
    EXPECT_TRUE(second.IsCurrent());

    attempts.reset();
    EXPECT_FALSE(second.IsCurrent());
}
}  // namespace
