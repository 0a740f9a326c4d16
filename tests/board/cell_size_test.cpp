// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/cell_size.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "tests/board/board_support.h"
#include "tests/support/cell_list.h"

namespace life {
namespace {

using testing::expect_board_pixels;
using testing::records_of;
using testing::StartedBoard;

// Applies sizes to a freshly started board, accepted ones first and refused ones after. An
// accepted size must swap in an empty world and a new image while the readouts and the last
// pointer position stay; a refused one must leave the cells, the size and the pixels alone. Each
// case builds its own board, so no size sees what an earlier one did.
TEST(CellSize, AcceptedSizesRebuildAnEmptyBoardAndKeepTheReadouts) {
    // Size, columns, rows, then image width and height. The image holds whole squares only: at 10,
    // 77 x 10 = 770 and 67 x 10 = 670.
    const std::tuple<std::int32_t, int, int, int, int> cases[] = {
        {2, 388, 336, 776, 672},
        {7, 111, 96, 777, 672},
        {10, 77, 67, 770, 670},
        {150, 5, 4, 750, 600},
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
    // 1 and 151 sit just outside the accepted range, whose ends, 2 and 150, are tested above.
    for (std::int32_t size : {1, 151, 0, -7, INT32_MAX}) {
        StartedBoard started;
        testing::add_random_cells(started.world, 2, 30);
        // The cells went into the world alone, so they must be painted before the picture is
        // saved.
        started.board.redraw_board();
        const auto before = records_of(started.world);
        const std::vector<Color> pixels = started.board.image1.surface().pixels();
        const std::string name = "size " + std::to_string(size);
        EXPECT_FALSE(apply_cell_size(started.board, size)) << name;
        EXPECT_EQ(started.world.cell_size(), 7) << name;
        EXPECT_EQ(started.board.image1.width(), 777) << name;
        EXPECT_EQ(records_of(started.world), before) << name;
        EXPECT_EQ(started.board.image1.surface().pixels(), pixels) << name;
    }
}

}  // namespace
}  // namespace life
