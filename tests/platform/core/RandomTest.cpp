/*
 * Checks that integer ranges leave out their upper bound, that float values lie between 0 and 1
 * inclusive, and that equal seeds give equal sequences.
 */
#include <gtest/gtest.h>

#include "platform/core/Random.h"

namespace compline {
namespace {

TEST(Random, IntegerRangeExcludesItsUpperBound) {
    Random random(7);
    bool seen[3] = {};
    for (int i = 0; i < 2000; ++i) {
        const int digit = random.Range(1, 4);
        ASSERT_GE(digit, 1);
        ASSERT_LT(digit, 4);
        seen[digit - 1] = true;
    }
    // Range(1, 4) can give 1, 2 or 3, and each must have turned up.
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 3), 5);
}

TEST(Random, ValueStaysInTheClosedUnitRangeAndRepeatsWithTheSeed) {
    Random a(42);
    Random b(42);
    for (int i = 0; i < 1000; ++i) {
        const float value = a.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        ASSERT_EQ(value, b.Value());
    }
    Random c(43);
    EXPECT_NE(Random(42).Value(), c.Value());
}

}  // namespace
}  // namespace compline
