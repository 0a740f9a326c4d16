// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/generations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "board/progress.h"
#include "tests/board/board_support.h"
#include "tests/reference/reference_step.h"
#include "tests/support/allocation_seam.h"
#include "tests/support/cell_list.h"

namespace life {
namespace {

using testing::expect_board_pixels;
using testing::records_of;
using testing::StartedBoard;

// A random quarter of the board (seed 21), which does not recur within 25 generations, or a
// blinker, which recurs at once and is jumped over; painted, with the age readout over a square
// that stays alive in the blinker.
void build_run_board(StartedBoard& b, bool blinker) {
    if (blinker) {
        for (std::int32_t x : {10, 11, 12}) {
            b.world.add_cell(x, 10, 0, 0);
        }
    } else {
        testing::add_random_cells(b.world, 21, 25);
    }
    b.board.redraw_board();
    b.board.last_x = 11 * 7 + 3;
    b.board.last_y = 10 * 7 + 3;
}

TEST(CalculateGenerations, RunsNGenerationsReportingEachStepOrJumpAndRedrawsOnce) {
    const struct {
        bool blinker;
        std::int32_t n;
    } cases[] = {{false, 1}, {false, 2}, {false, 3}, {false, 8}, {false, 25}, {true, 1001}};
    for (const auto& c : cases) {
        StartedBoard calculated;
        StartedBoard stepped;
        build_run_board(calculated, c.blinker);
        build_run_board(stepped, c.blinker);
        std::vector<int> reported;
        const Calculation outcome = calculate_generations(calculated.board, c.n, [&](int p) {
            reported.push_back(p);
            return true;
        });
        for (std::int32_t k = 0; k < c.n; ++k) {
            stepped.board.next_generation(Paint::off);
        }
        const std::string name =
            (c.blinker ? "blinker" : "random") + std::string(", n = ") + std::to_string(c.n);
        EXPECT_EQ(outcome, Calculation::completed) << name;
        EXPECT_EQ(records_of(calculated.world), records_of(stepped.world)) << name;
        EXPECT_EQ(calculated.board.count_text, stepped.board.count_text) << name;
        EXPECT_EQ(calculated.board.age_text, stepped.board.age_text) << name;
        EXPECT_EQ(calculated.board.generation, c.n) << name;
        // One report per step, or one for a whole jump: every generation of a world that never
        // recurs, far fewer for the blinker; rising to the end.
        if (c.blinker) {
            EXPECT_EQ(calculated.board.age_text, std::string(age_prefix()) + "1001") << name;
            EXPECT_LT(reported.size(), static_cast<std::size_t>(c.n) / 10) << name;
        } else {
            ASSERT_EQ(reported.size(), static_cast<std::size_t>(c.n)) << name;
            for (std::int32_t k = 1; k <= c.n; ++k) {
                EXPECT_EQ(reported[k - 1], progress_position(k, c.n)) << name << ", step " << k;
            }
        }
        ASSERT_FALSE(reported.empty()) << name;
        EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end())) << name;
        EXPECT_EQ(reported.back(), progress_position(c.n, c.n)) << name;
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

// An R-pentomino in the middle of the board at cell size 2, painted, with the age readout over a
// live cell.
void build_r_pentomino(StartedBoard& b) {
    b.world.clear_cells();
    b.world.set_cell_size(2);
    b.world.reset_field();
    b.board.draw_grid();
    for (const auto& [x, y] :
         {std::pair{194, 167}, {195, 167}, {193, 168}, {194, 168}, {194, 169}}) {
        b.world.add_cell(x, y, 0, 0);
    }
    b.board.redraw_board();
    b.board.last_x = 194 * 2 + 1;
    b.board.last_y = 168 * 2 + 1;
    b.board.show_age();
    b.board.show_count();
}

// Every allocation of a whole run made to fail in turn, on one board: each failed run leaves the
// world, both readouts, the generation number and every pixel exactly as before it, so the next
// run starts from the same board; the run past the last allocation completes as an untouched one.
TEST(CalculateGenerations, RunThatRunsOutOfMemoryPutsEverythingBack) {
    const std::int32_t n = 120;
    StartedBoard clean;
    build_r_pentomino(clean);
    ASSERT_EQ(calculate_generations(clean.board, n, [](int) { return true; }),
              Calculation::completed);
    StartedBoard started;
    build_r_pentomino(started);
    Board& board = started.board;
    const auto list = records_of(started.world);
    const auto field = reference::field_indices_of(started.world);
    const std::string count = board.count_text;
    const std::string age = board.age_text;
    const std::vector<Color> pixels = board.image1.surface().pixels();
    int failures = 0;
    int latest_failure = 0;  // the most reports made before a failure
    for (std::size_t k = 1;; ++k) {
        int reports = 0;
        bool threw = false;
        testing::fail_allocation(k);
        try {
            calculate_generations(board, n, [&](int) {
                ++reports;
                return true;
            });
        } catch (const std::bad_alloc&) {
            threw = true;
        }
        const bool failed = testing::allocation_failed();
        testing::fail_allocation(0);
        const std::string name = "allocation " + std::to_string(k);
        ASSERT_EQ(threw, failed) << name;
        if (!failed) {
            break;
        }
        ++failures;
        latest_failure = std::max(latest_failure, reports);
        ASSERT_EQ(records_of(started.world), list) << name << " after " << reports << " reports";
        ASSERT_EQ(reference::field_indices_of(started.world), field) << name;
        ASSERT_EQ(board.count_text, count) << name;
        ASSERT_EQ(board.age_text, age) << name;
        ASSERT_EQ(board.generation, 0) << name;
        ASSERT_TRUE(board.image1.surface().pixels() == pixels) << name << ": image";
    }
    EXPECT_GT(failures, 100) << "the run allocates as the pattern grows";
    EXPECT_GE(latest_failure, 50) << "some allocation failed after 50 reports";
    EXPECT_EQ(records_of(started.world), records_of(clean.world));
    EXPECT_EQ(board.count_text, clean.board.count_text);
    EXPECT_EQ(board.generation, clean.board.generation);
    EXPECT_TRUE(board.image1.surface().pixels() == clean.board.image1.surface().pixels());
    // The picture after the run is the field's, pixel for pixel, and a painted step goes on from
    // it.
    expect_board_pixels(board, "after the completed run");
    board.next_generation(Paint::on);
    expect_board_pixels(board, "one painted step on");
}

}  // namespace
}  // namespace life
