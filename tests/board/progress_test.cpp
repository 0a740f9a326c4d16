// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/progress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <tuple>
#include <vector>

namespace life {
namespace {

TEST(ProgressPosition, KnownRuns) {
    struct Case {
        std::int64_t n;
        std::vector<int> positions;
    };
    const Case cases[] = {
        {1, {100}},
        {2, {50, 100}},
        {3, {33, 67, 100}},
        {7, {14, 29, 43, 57, 71, 86, 100}},
        {8, {12, 25, 38, 50, 62, 75, 88, 100}},
    };
    for (const auto& c : cases) {
        std::vector<int> got;
        for (std::int64_t k = 1; k <= c.n; ++k) {
            got.push_back(progress_position(k, c.n));
        }
        EXPECT_EQ(got, c.positions) << "n = " << c.n;
    }
}

// 100 k < 2^38 and the quotient's distance from a half is at least 1 / (2n) > 2^-32, far above a
// double's spacing near 100, so rounding the double quotient to even is exact rational rounding.
int exact_position(std::int64_t k, std::int64_t n) {
    return static_cast<int>(std::nearbyint(static_cast<double>(100 * k) / static_cast<double>(n)));
}

TEST(ProgressPosition, MatchesExactRationalRoundingForSmallAndLargeCounts) {
    for (std::int64_t n = 1; n <= 1000; ++n) {
        for (std::int64_t k = 1; k <= n; ++k) {
            ASSERT_EQ(progress_position(k, n), exact_position(k, n)) << k << " of " << n;
        }
    }
    std::mt19937_64 random(17);
    const std::int64_t largest = INT32_MAX;
    for (int trial = 0; trial < 200000; ++trial) {
        const std::int64_t n = 1 + static_cast<std::int64_t>(random() % largest);
        const std::int64_t k = 1 + static_cast<std::int64_t>(random() % n);
        ASSERT_EQ(progress_position(k, n), exact_position(k, n)) << k << " of " << n;
    }
    const std::tuple<std::int64_t, int> largest_cases[] = {
        {1, 0},
        {largest / 200, 0},
        {largest / 200 + 1, 1},
        {largest / 2, 50},
        {largest - 1, 100},
        {largest, 100},
    };
    for (const auto& [k, want] : largest_cases) {
        EXPECT_EQ(progress_position(k, largest), want) << k << " of 2^31 - 1";
    }
    // Exact halves: 100 k / n = q + 1/2 goes to the even q.
    EXPECT_EQ(progress_position(1, 200), 0) << "0.5";
    EXPECT_EQ(progress_position(3, 200), 2) << "1.5";
    EXPECT_EQ(progress_position(5, 200), 2) << "2.5";
    EXPECT_EQ(progress_position(0, 5), 0) << "k = 0";
    EXPECT_EQ(progress_position(1, 0), 0) << "n = 0";
}

}  // namespace
}  // namespace life
