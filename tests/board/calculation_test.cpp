#include "board/calculation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "tests/board/board_support.h"

namespace life {
namespace {

using testing::StartedBoard;
using testing::expect_board_pixels;
using testing::set_size;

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
        {1, 0}, {largest / 200, 0}, {largest / 200 + 1, 1}, {largest / 2, 50}, {largest - 1, 100},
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

// The list as (x, y, age) triples, first to last.
std::vector<std::tuple<int, int, int>> list_of(const World& world) {
    std::vector<std::tuple<int, int, int>> list;
    for (const cell* c : world.cells()) {
        list.emplace_back(c->x, c->y, c->age);
    }
    return list;
}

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

TEST(CellSize, AcceptedSizesRebuildAnEmptyBoardAndKeepTheReadouts) {
    const std::tuple<std::int32_t, int, int, int, int> cases[] = {
        {2, 388, 336, 776, 672}, {7, 111, 96, 777, 672}, {10, 77, 67, 770, 670}, {150, 5, 4, 750, 600},
    };
    for (const auto& [size, cols, rows, width, height] : cases) {
        StartedBoard started;
        World& world = started.world;
        Board& board = started.board;
        testing::add_random_cells(world, 8, 30);
        board.show_count();
        const std::string count = board.count_text;
        board.last_x = 40;
        board.age_text = "age";
        const std::string name = "size " + std::to_string(size);
        ASSERT_TRUE(apply_cell_size(board, size)) << name;
        EXPECT_EQ(world.cols(), cols) << name;
        EXPECT_EQ(world.rows(), rows) << name;
        EXPECT_EQ(board.image1.width(), width) << name;
        EXPECT_EQ(board.image1.height(), height) << name;
        EXPECT_TRUE(world.cells().empty()) << name;
        EXPECT_EQ(world.field().size(), static_cast<std::size_t>(rows)) << name;
        EXPECT_EQ(board.count_text, count) << name << ": count waits for the next event";
        EXPECT_EQ(board.age_text, "age") << name;
        EXPECT_EQ(board.last_x, 40) << name;
        expect_board_pixels(board, name);
    }
}

TEST(CellSize, RefusedSizesChangeNothing) {
    for (std::int32_t size : {1, 151, 0, -7, INT32_MAX}) {
        StartedBoard started;
        testing::add_random_cells(started.world, 2, 30);
        started.board.redraw_board();
        const auto before = list_of(started.world);
        const std::vector<Color> pixels = started.board.image1.surface().pixels();
        const std::string name = "size " + std::to_string(size);
        EXPECT_FALSE(apply_cell_size(started.board, size)) << name;
        EXPECT_EQ(started.world.cell_size(), 7) << name;
        EXPECT_EQ(started.board.image1.width(), 777) << name;
        EXPECT_EQ(list_of(started.world), before) << name;
        EXPECT_EQ(started.board.image1.surface().pixels(), pixels) << name;
    }
}

TEST(AfterLoad, FitsRedrawsAndCountsTheLoadedWorld) {
    StartedBoard started;
    World& world = started.world;
    world.set_cell_size(10);
    world.clear_cells();
    world.reset_field();
    testing::add_random_cells(world, 6, 40);
    world.add_cell(3, 3, 0, 0);
    world.add_cell(3, 3, 0, 0);
    after_load(started.board);
    EXPECT_EQ(started.board.image1.width(), 770);
    EXPECT_EQ(started.board.image1.height(), 670);
    EXPECT_EQ(started.board.count_text, std::to_string(world.cells().size()));
    expect_board_pixels(started.board, "loaded at size 10");
}

}  // namespace
}  // namespace life
