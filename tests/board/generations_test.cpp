#include "board/generations.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "board/progress.h"
#include "tests/board/board_support.h"

namespace life {
namespace {

using testing::StartedBoard;
using testing::expect_board_pixels;
using testing::list_of;

TEST(CalculateGenerations, RunsExactlyNStepsReportingEachAndRedrawsOnce) {
    for (std::int32_t n : {1, 2, 3, 8, 25}) {
        StartedBoard calculated;
        StartedBoard stepped;
        testing::add_random_cells(calculated.world, 21, 25);
        testing::add_random_cells(stepped.world, 21, 25);
        std::vector<int> reported;
        calculate_generations(calculated.board, n, [&](int p) { reported.push_back(p); });
        for (std::int32_t k = 0; k < n; ++k) {
            stepped.board.next_generation(Paint::off);
        }
        const std::string name = "n = " + std::to_string(n);
        EXPECT_EQ(list_of(calculated.world), list_of(stepped.world)) << name;
        ASSERT_EQ(reported.size(), static_cast<std::size_t>(n)) << name;
        for (std::int32_t k = 1; k <= n; ++k) {
            EXPECT_EQ(reported[k - 1], progress_position(k, n)) << name << ", step " << k;
        }
        EXPECT_EQ(calculated.board.count_text, std::to_string(calculated.world.cells().size())) << name;
        expect_board_pixels(calculated.board, name);
    }
}

TEST(CalculateGenerations, ZeroOrNegativeCountsStepNothingButRedraw) {
    for (std::int32_t n : {0, -5, INT32_MIN}) {
        StartedBoard started;
        testing::add_random_cells(started.world, 4, 25);
        const auto before = list_of(started.world);
        bool reported = false;
        calculate_generations(started.board, n, [&](int) { reported = true; });
        const std::string name = "n = " + std::to_string(n);
        EXPECT_EQ(list_of(started.world), before) << name;
        EXPECT_FALSE(reported) << name;
        EXPECT_EQ(started.board.count_text, "0") << name << ": no step wrote the count";
        expect_board_pixels(started.board, name);
    }
}

}  // namespace
}  // namespace life
