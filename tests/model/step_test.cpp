// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "model/world.h"
#include "tests/model/step_support.h"
#include "tests/reference/reference_step.h"
#include "tests/support/cell_list.h"

namespace life {
namespace {

using reference::Record;
using reference::ReferenceWorld;
using testing::PaintCall;
using testing::RecordingPainter;

struct KnownCase {
    std::string name;
    std::vector<Record> start;
    std::vector<std::pair<int, int>> erased;  // field records erased after loading, in order
    int steps;
    std::vector<Record> expected;
};

const std::vector<Record> glider = {{1, 0, 0}, {2, 1, 0}, {0, 2, 0}, {1, 2, 0}, {2, 2, 0}};
const std::vector<Record> block = {{5, 5, 0}, {6, 5, 0}, {5, 6, 0}, {6, 6, 0}};

std::vector<KnownCase> known_cases() {
    return {
        {"empty list", {}, {}, 1, {}},
        {"single cell", {{7, 7, 0}}, {}, 1, {}},
        {"2x2 block, one step", block, {}, 1, {{5, 5, 1}, {6, 5, 1}, {5, 6, 1}, {6, 6, 1}}},
        {"2x2 block, three steps", block, {}, 3, {{5, 5, 3}, {6, 5, 3}, {5, 6, 3}, {6, 6, 3}}},
        {"blinker, one step",
         {{4, 10, 0}, {5, 10, 0}, {6, 10, 0}},
         {},
         1,
         {{5, 10, 1}, {5, 9, 0}, {5, 11, 0}}},
        {"blinker, two steps",
         {{4, 10, 0}, {5, 10, 0}, {6, 10, 0}},
         {},
         2,
         {{5, 10, 2}, {4, 10, 0}, {6, 10, 0}}},
        {"top-row blinker, one step",
         {{5, 0, 0}, {6, 0, 0}, {7, 0, 0}},
         {},
         1,
         {{6, 0, 1}, {6, 1, 0}}},
        {"top-row blinker, two steps", {{5, 0, 0}, {6, 0, 0}, {7, 0, 0}}, {}, 2, {}},
        {"corner, one step",
         {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
         {},
         1,
         {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 0}}},
        {"corner, five steps",
         {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
         {},
         5,
         {{0, 0, 5}, {1, 0, 5}, {0, 1, 5}, {1, 1, 4}}},
        {"bottom-right corner",
         {{110, 95, 0}, {109, 95, 0}, {110, 94, 0}},
         {},
         1,
         {{110, 95, 1}, {109, 95, 1}, {110, 94, 1}, {109, 94, 0}}},
        {"glider, four steps",
         glider,
         {},
         4,
         {{1, 3, 3}, {2, 3, 2}, {3, 2, 1}, {2, 1, 0}, {3, 3, 0}}},
        {"duplicate in a block survives twice",
         {{5, 5, 0}, {6, 5, 0}, {5, 6, 0}, {6, 6, 0}, {5, 5, 2}},
         {},
         1,
         {{5, 5, 1}, {6, 5, 1}, {5, 6, 1}, {6, 6, 1}, {5, 5, 3}}},
        {"lone duplicate dies twice", {{3, 3, 0}, {3, 3, 0}}, {}, 1, {}},
        {"duplicate blinker centre",
         {{4, 10, 0}, {5, 10, 0}, {5, 10, 0}, {6, 10, 0}},
         {},
         1,
         {{5, 10, 1}, {5, 10, 1}, {5, 9, 0}, {5, 11, 0}}},
        {"ages saturate",
         {{5, 5, INT32_MAX}, {6, 5, INT32_MAX - 1}, {5, 6, 0}, {6, 6, -5}},
         {},
         2,
         {{5, 5, INT32_MAX}, {6, 5, INT32_MAX}, {5, 6, 2}, {6, 6, -3}}},
        // The field's record at (5, 5) is erased, leaving the first listed: it has three
        // neighbours, so it survives and a cell is also born under it.
        {"orphan survives and a cell is born at its position",
         {{5, 5, 7}, {6, 5, 0}, {5, 6, 0}, {6, 6, 0}, {5, 5, 0}},
         {{5, 5}},
         1,
         {{5, 5, 8}, {6, 5, 1}, {5, 6, 1}, {6, 6, 1}, {5, 5, 0}}},
        {"orphan with four neighbours survives alone",
         {{5, 5, 0}, {4, 4, 0}, {6, 4, 0}, {4, 6, 0}, {6, 6, 0}, {5, 5, 0}},
         {{5, 5}},
         1,
         {{5, 5, 1}}},
        {"orphan with one neighbour dies", {{5, 5, 0}, {6, 5, 0}, {5, 5, 0}}, {{5, 5}}, 1, {}},
    };
}

TEST(Step, KnownOutcomesAgreeWithTheReference) {
    for (const KnownCase& c : known_cases()) {
        World world;
        ReferenceWorld ref(world.rows(), world.cols());
        testing::add_records(world, c.start);
        for (const Record& r : c.start)
            ref.add(r.x, r.y, r.age);
        for (const auto& [x, y] : c.erased) {
            world.remove_cell(world.field()[y][x]);
            ref.erase_at(x, y);
        }
        for (int i = 0; i < c.steps; ++i) {
            next_generation(world, Paint::off);
            ref.step(nullptr);
        }
        EXPECT_EQ(reference::list_of(world), c.expected) << c.name;
        EXPECT_EQ(ref.list(), c.expected) << c.name << " (reference)";
        EXPECT_EQ(reference::field_indices_of(world), ref.field_indices()) << c.name;
        for (const cell* record : world.cells()) {
            EXPECT_EQ(record->next_alive, 1) << c.name;
            EXPECT_EQ(record->newborn, 0) << c.name;
        }
    }
}

TEST(Step, OrphanSurvivorAndNewbornShareThePositionWithTheFieldOnTheNewborn) {
    World world;
    testing::add_records(world, {{5, 5, 7}, {6, 5, 0}, {5, 6, 0}, {6, 6, 0}, {5, 5, 0}});
    world.remove_cell(world.field()[5][5]);
    next_generation(world, Paint::off);
    ASSERT_EQ(world.cells().size(), 5u);
    EXPECT_EQ(world.field()[5][5], world.cells()[4]);
    EXPECT_EQ(world.count_block(5, 5), 4) << "the position counts once";
}

TEST(Step, PaintsEveryRecordInListOrderThenTheNewborns) {
    World world;
    testing::add_records(world, {{4, 10, 0}, {5, 10, 0}, {6, 10, 0}});
    RecordingPainter painter;
    next_generation(world, Paint::on, &painter);
    const std::vector<PaintCall> expected = {
        {4, 10, false}, {5, 10, true}, {6, 10, false}, {5, 9, true}, {5, 11, true}};
    EXPECT_EQ(painter.calls, expected);
}

TEST(Step, PaintsNothingWithPaintingOff) {
    World world;
    testing::add_records(world, {{4, 10, 0}, {5, 10, 0}, {6, 10, 0}});
    RecordingPainter painter;
    next_generation(world, Paint::off, &painter);
    EXPECT_TRUE(painter.calls.empty());
    EXPECT_EQ(world.cells().size(), 3u);
}

TEST(Step, KeepsTheFieldAndTheCountsInStepAfterManyGenerations) {
    // An R-pentomino grows for hundreds of generations and reaches the edges of the default
    // board; the block counts seen through the field must agree with the reference throughout.
    World world;
    testing::add_records(world, {{50, 40, 0}, {51, 40, 0}, {49, 41, 0}, {50, 41, 0}, {50, 42, 0}});
    ReferenceWorld ref(world.rows(), world.cols());
    for (const auto& [x, y, age] : testing::records_of(world))
        ref.add(x, y, age);
    for (int i = 0; i < 300; ++i) {
        next_generation(world, Paint::off);
        ref.step(nullptr);
        ASSERT_EQ(reference::list_of(world), ref.list()) << "generation " << i + 1;
        for (int y = 0; y < world.rows(); y += 7)
            for (int x = 0; x < world.cols(); x += 5)
                ASSERT_EQ(world.count_block(x, y), ref.count_block(x, y))
                    << "generation " << i + 1 << " at " << x << "," << y;
    }
}

}  // namespace
}  // namespace life
