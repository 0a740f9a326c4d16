// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/after_load.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/board/board_support.h"

namespace life {
namespace {

using testing::expect_board_pixels;
using testing::StartedBoard;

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
