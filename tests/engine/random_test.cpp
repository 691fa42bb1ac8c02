// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/random.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace kvizor {
namespace {

TEST(Random, ZeroBoundGivesZero) {
    Random random(7);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(random(0), 0u);
    }
}

TEST(Random, SameSeedSameSequence) {
    Random a(42);
    Random b(1);
    b.seed(42);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(a(1'000'000), b(1'000'000));
    }
}

// Loose bounds: a fault of range or bias shows at once, chance does not.
TEST(Random, IsUniformOverItsRange) {
    Random random(3);
    std::array<int, 5> counts{};
    constexpr int kDraws = 50'000;
    for (int i = 0; i < kDraws; ++i) {
        const std::uint32_t value = random(5);
        ASSERT_LT(value, 5u);
        ++counts[value];
    }
    for (const int count : counts) {
        EXPECT_NEAR(count, kDraws / 5, kDraws / 50);
    }
    EXPECT_EQ(random(1), 0u);
}

} // namespace
} // namespace kvizor
