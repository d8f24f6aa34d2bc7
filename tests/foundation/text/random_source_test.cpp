#include "foundation/text/random_source.h"

#include <gtest/gtest.h>

#include <set>

namespace torvaline {
namespace {

TEST(RandomSource, RandomBelowStaysBelowItsBoundAndReachesEveryValue) {
    std::set<std::uint32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        const std::uint32_t value = RandomBelow(26);
        ASSERT_LT(value, 26u);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 26u);
    EXPECT_EQ(RandomBelow(1), 0u);
    EXPECT_EQ(RandomBelow(0), 0u);
}

TEST(RandomSource, RandomBytesFillTheWholeBuffer) {
    // 64 bytes all left zero would happen once in 2^512 draws.
    unsigned char buffer[64] = {};
    RandomBytes(buffer, sizeof buffer);
    bool anyNonZero = false;
    for (unsigned char byte : buffer) anyNonZero = anyNonZero || byte != 0;
    EXPECT_TRUE(anyNonZero);
}

}  // namespace
}  // namespace torvaline
