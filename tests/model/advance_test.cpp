// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/advance.h"
#include "model/world.h"
#include "tests/model/step_support.h"
#include "tests/reference/reference_step.h"

// advance_generations against the same number of single steps, and its progress reports.

namespace life {
namespace {

using reference::Record;

// Checks that advancing many generations in one call ends on the same board as taking them singly.
// stepped() supplies the expected records from a world of its own, while a callback collects the
// counts that advance_generations reports. Those counts show whether a recurring board was jumped
// over, and the callback's answer decides whether the run goes on.
struct AdvanceCase {
    std::string name;
    std::int32_t cell_size;
    std::vector<Record> start;
    std::int64_t n;
    bool recurs;  // jumped over: far fewer reports than generations; else one per generation
};

const std::vector<Record> r_pentomino = {
    {51, 50, 0}, {52, 50, 0}, {50, 51, 0}, {51, 51, 0}, {51, 52, 0}};

// The slow way on purpose: one unpainted step per generation on a fresh world, so no jump can
// affect the expected result. With n = 0 it returns the starting records.
std::vector<Record> stepped(std::int32_t cell_size, const std::vector<Record>& start,
                            std::int64_t n) {
    World world;
    testing::resize_world(world, cell_size);
    testing::add_records(world, start);
    for (std::int64_t k = 0; k < n; ++k)
        next_generation(world, Paint::off);
    return reference::list_of(world);
}

TEST(AdvanceGenerations, SameAsSingleStepsReportingEachStepOrJump) {
    const std::vector<Record> blinker = {{4, 10, 0}, {5, 10, 0}, {6, 10, 0}};
    // The blinker cases use odd counts, so the board ends in the other phase from its start and a
    // jump that is one generation off shows up.
    const std::vector<AdvanceCase> cases = {
        {"empty board", 7, {}, 5, false},
        {"no generations", 7, r_pentomino, 0, false},
        {"blinker", 7, blinker, 7, false},
        {"blinker, long", 7, blinker, 100001, true},
        {"R-pentomino at size 2", 2, r_pentomino, 300, false},
    };
    for (const AdvanceCase& c : cases) {
        World world;
        testing::resize_world(world, c.cell_size);
        testing::add_records(world, c.start);
        std::vector<std::int64_t> reports;
        const std::int64_t done = advance_generations(world, c.n, [&](std::int64_t k) {
            reports.push_back(k);
            return true;
        });
        EXPECT_EQ(done, c.n) << c.name;
        EXPECT_EQ(reference::list_of(world), stepped(c.cell_size, c.start, c.n)) << c.name;
        // A run of no generations makes no report; an empty board still reports, once for each of
        // its 5.
        ASSERT_EQ(reports.empty(), c.n == 0) << c.name;
        if (!reports.empty()) {
            // Reports are running totals: they rise strictly and the last equals n, even when a
            // jump skips many in between.
            EXPECT_EQ(reports.back(), c.n) << c.name;
            for (std::size_t i = 1; i < reports.size(); ++i)
                ASSERT_LT(reports[i - 1], reports[i]) << c.name << ": report " << i;
        }
        if (c.recurs) {
            // For 100001 generations this asks for fewer than 1000 reports.
            EXPECT_LT(reports.size(), static_cast<std::size_t>(c.n / 100)) << c.name;
        } else {
            EXPECT_EQ(reports.size(), static_cast<std::size_t>(c.n)) << c.name;
        }
    }
}

TEST(AdvanceGenerations, StopsWhereTheReportSaysSo) {
    World world;
    testing::resize_world(world, 2);
    testing::add_records(world, r_pentomino);
    std::int64_t last = 0;
    // The callback agrees to reports 1 to 36 and declines at 37. Generation 37 is already done by
    // then, so it counts in the result and stays on the board.
    const std::int64_t done = advance_generations(world, 1000, [&](std::int64_t k) {
        last = k;
        return k < 37;
    });
    EXPECT_EQ(done, 37);
    EXPECT_EQ(last, 37);
    EXPECT_EQ(reference::list_of(world), stepped(2, r_pentomino, 37));
}

TEST(AdvanceGenerations, RunsWithoutAReport) {
    World world;
    testing::resize_world(world, 7);
    testing::add_records(world, r_pentomino);
    // An empty callback means no reports and no way to stop early, so all 50 generations must run.
    EXPECT_EQ(advance_generations(world, 50, nullptr), 50);
    EXPECT_EQ(reference::list_of(world), stepped(7, r_pentomino, 50));
}

}  // namespace
}  // namespace life
