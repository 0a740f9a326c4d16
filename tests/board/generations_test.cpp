#include "board/generations.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "board/progress.h"
#include "tests/board/board_support.h"
#include "tests/reference/reference_step.h"
#include "tests/support/cell_list.h"

namespace life {
namespace {

using testing::expect_board_pixels;
using testing::records_of;
using testing::StartedBoard;

TEST(CalculateGenerations, RunsExactlyNStepsReportingEachAndRedrawsOnce) {
    for (std::int32_t n : {1, 2, 3, 8, 25}) {
        StartedBoard calculated;
        StartedBoard stepped;
        testing::add_random_cells(calculated.world, 21, 25);
        testing::add_random_cells(stepped.world, 21, 25);
        std::vector<int> reported;
        const Calculation outcome = calculate_generations(calculated.board, n, [&](int p) {
            reported.push_back(p);
            return true;
        });
        for (std::int32_t k = 0; k < n; ++k) {
            stepped.board.next_generation(Paint::off);
        }
        const std::string name = "n = " + std::to_string(n);
        EXPECT_EQ(outcome, Calculation::completed) << name;
        EXPECT_EQ(records_of(calculated.world), records_of(stepped.world)) << name;
        ASSERT_EQ(reported.size(), static_cast<std::size_t>(n)) << name;
        for (std::int32_t k = 1; k <= n; ++k) {
            EXPECT_EQ(reported[k - 1], progress_position(k, n)) << name << ", step " << k;
        }
        EXPECT_EQ(calculated.board.count_text, std::to_string(calculated.world.cells().size()))
            << name;
        expect_board_pixels(calculated.board, name);
    }
}

TEST(CalculateGenerations, ZeroOrNegativeCountsStepNothingButRedraw) {
    for (std::int32_t n : {0, -5, INT32_MIN}) {
        StartedBoard started;
        testing::add_random_cells(started.world, 4, 25);
        const auto before = records_of(started.world);
        bool reported = false;
        calculate_generations(started.board, n, [&](int) {
            reported = true;
            return true;
        });
        const std::string name = "n = " + std::to_string(n);
        EXPECT_EQ(records_of(started.world), before) << name;
        EXPECT_FALSE(reported) << name;
        EXPECT_EQ(started.board.count_text, "0") << name << ": no step wrote the count";
        expect_board_pixels(started.board, name);
    }
}

// A board with two records at one position and an orphan (its field entry erased), painted, with
// the age readout over a live cell.
void build_busy_board(StartedBoard& b) {
    testing::add_random_cells(b.world, 5, 30);
    b.world.add_cell(20, 20, 0, 4);
    b.world.add_cell(20, 20, 0, 9);
    b.world.add_cell(40, 30, 0, 1);
    b.world.add_cell(40, 30, 0, 2);
    b.world.remove_cell(b.world.field()[30][40]);
    b.board.redraw_board();
    b.board.last_x = 20 * 7 + 3;
    b.board.last_y = 20 * 7 + 3;
    b.board.show_age();
    b.board.show_count();
}

TEST(CalculateGenerations, AbandonedRunPutsTheWorldReadoutsAndImageBack) {
    const std::int32_t n = 10;
    for (int stop_at : {1, 4, 10}) {
        StartedBoard started;
        build_busy_board(started);
        Board& board = started.board;
        const auto list = records_of(started.world);
        const auto field = reference::field_indices_of(started.world);
        const std::string count = board.count_text;
        const std::string age = board.age_text;
        const std::vector<Color> pixels = board.image1.surface().pixels();
        int calls = 0;
        std::string count_at_stop;
        const Calculation outcome = calculate_generations(board, n, [&](int) {
            count_at_stop = board.count_text;
            return ++calls < stop_at;
        });
        const std::string name = "stopped at report " + std::to_string(stop_at);
        EXPECT_EQ(outcome, Calculation::abandoned) << name;
        EXPECT_EQ(calls, stop_at) << name;
        EXPECT_NE(count_at_stop, count) << name << ": the run changed the count before it stopped";
        EXPECT_EQ(records_of(started.world), list) << name;
        EXPECT_EQ(reference::field_indices_of(started.world), field) << name;
        EXPECT_EQ(board.count_text, count) << name;
        EXPECT_EQ(board.age_text, age) << name;
        EXPECT_TRUE(board.image1.surface().pixels() == pixels) << name << ": image";
        // The restored world goes on as the untouched one would.
        StartedBoard twin;
        build_busy_board(twin);
        board.next_generation(Paint::off);
        twin.board.next_generation(Paint::off);
        EXPECT_EQ(records_of(started.world), records_of(twin.world)) << name << ", one step on";
    }
}

}  // namespace
}  // namespace life
