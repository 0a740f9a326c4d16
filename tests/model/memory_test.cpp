// SPDX-License-Identifier: GPL-3.0-or-later
// The world gives memory back when it shrinks: after a clear, and after a step in which most
// cells die, the room for records falls to what the cells left need, and the world stays exact.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/world.h"
#include "model/world_check.h"
#include "tests/support/cell_list.h"

namespace life {
namespace {

using Records = std::vector<testing::CellRecord>;
using testing::records_of;

// Cell size 1; every third column and row holds two records (a duplicate position): each has no
// neighbour, so all of them die in the next step, and no position has three to give a birth.
// Far more records than the world keeps room for after shrinking.
void add_lonely_pairs(World& world) {
    for (std::int32_t y = 0; y < world.rows(); y += 3) {
        for (std::int32_t x = 20; x < world.cols(); x += 3) {
            world.add_cell(x, y, 0, 0);
            world.add_cell(x, y, 0, 0);
        }
    }
}

class WorldMemory : public ::testing::Test {
protected:
    void SetUp() override {
        world.set_cell_size(1);
        world.reset_field();
    }
    World world;
};

TEST_F(WorldMemory, ClearGivesEveryRecordBack) {
    add_lonely_pairs(world);
    ASSERT_GT(world.record_room(), 100000u);
    world.clear_cells();
    EXPECT_EQ(world.record_room(), 0u);
    EXPECT_EQ(world_fault(world), "");
    world.add_cell(1, 1, 0, 0);
    EXPECT_EQ(world.cells().size(), 1u) << "grows again after giving back";
}

TEST_F(WorldMemory, AStepThatKillsMostCellsGivesTheirRoomBack) {
    // A blinker far from the lonely cells survives every step.
    world.add_cell(5, 10, 0, 0);
    world.add_cell(5, 11, 0, 0);
    world.add_cell(5, 12, 0, 0);
    add_lonely_pairs(world);
    const std::size_t room_before = world.record_room();
    ASSERT_GT(room_before, 100000u);
    for (const Paint paint : {Paint::off, Paint::on}) {
        next_generation(world, paint);
        EXPECT_EQ(records_of(world), (Records{{5, 11, 1}, {4, 11, 0}, {6, 11, 0}}));
        EXPECT_LT(world.record_room(), room_before / 10);
        EXPECT_EQ(world_fault(world), "");
        for (const cell* c : world.cells()) {
            EXPECT_EQ(world.field()[c->y][c->x], c) << "field refers to the moved record";
        }
        next_generation(world, Paint::off);
        EXPECT_EQ(records_of(world), (Records{{5, 11, 2}, {5, 10, 0}, {5, 12, 0}}));
        world.clear_cells();
        world.add_cell(5, 10, 0, 0);
        world.add_cell(5, 11, 0, 0);
        world.add_cell(5, 12, 0, 0);
        add_lonely_pairs(world);
    }
}

TEST_F(WorldMemory, SmallWorldsKeepTheirRoom) {
    // Below a few chunks of records nothing moves, even when every cell dies.
    for (std::int32_t x = 0; x < 600; x += 3)
        world.add_cell(x, 0, 0, 0);
    const std::size_t room = world.record_room();
    next_generation(world, Paint::off);
    EXPECT_TRUE(world.cells().empty());
    EXPECT_EQ(world.record_room(), room);
}

}  // namespace
}  // namespace life
