// SPDX-License-Identifier: GPL-3.0-or-later
// A board of a chosen size far larger than its picture: the part shown, painted from the world
// and kept up by painted steps, at every cell size and wherever it starts.
#include <gtest/gtest.h>

#include <string>

#include "board/board.h"
#include "board/board_size.h"
#include "board/selection.h"
#include "tests/board/board_support.h"

namespace life {
namespace {

using testing::board_rule;
using testing::StartedBoard;

// Every pixel of the surface against the board's pixel it shows.
void expect_part_shown(Board& board, const std::string& name) {
    const Canvas& canvas = board.image1.surface();
    const int s = board.world().cell_size();
    const int left = board.origin_col() * s, top = board.origin_row() * s;
    for (int y = 0; y < board.image1.height(); ++y) {
        for (int x = 0; x < board.image1.width(); ++x) {
            const Color want =
                board_rule(board.world(), board.back_color, board.cell_color, left + x, top + y);
            const Color shown = canvas.pixels()[std::size_t(y) * canvas.width() + x];
            if (shown != want) {
                ADD_FAILURE() << name << ": pixel (" << x << ", " << y << ") is " << std::hex
                              << shown << ", expected " << want;
                return;
            }
        }
    }
}

struct PartCase {
    int cell_size;
    int col;
    int row;
    int side;  // of the board
};

TEST(BoardOrigin, ThePartShownIsTheBoardThereBeforeAndAfterPaintedSteps) {
    const PartCase cases[] = {{7, 0, 0, 300},
                              {7, 1234, 3000, 4096},
                              {2, 3708, 3760, 4096},
                              {13, 17, 4, 300},
                              {150, 4091, 4092, 4096}};
    for (const PartCase& c : cases) {
        StartedBoard s;
        ASSERT_TRUE(apply_board_size(s.board, BoardSize{c.side, c.side}));
        s.world.set_cell_size(c.cell_size);
        s.board.fit_image();
        // A blinker and a glider straddling the part's top-left corner and its far corner.
        const int cols = s.board.shown_cols(), rows = s.board.shown_rows();
        for (const auto& [x, y] : {std::pair{c.col - 1, c.row},
                                   {c.col, c.row},
                                   {c.col + 1, c.row},
                                   {c.col + cols - 1, c.row + rows - 2},
                                   {c.col + cols, c.row + rows - 1},
                                   {c.col + cols - 2, c.row + rows},
                                   {c.col + cols - 1, c.row + rows},
                                   {c.col + cols, c.row + rows}})
            s.world.add_cell(x, y, 0, 0);
        if (!s.board.show_from(c.col, c.row))
            s.board.redraw_board();
        const std::string name = "size " + std::to_string(c.cell_size) + " from " +
                                 std::to_string(c.col) + ", " + std::to_string(c.row);
        EXPECT_EQ(s.board.origin_col(), c.col) << name;
        EXPECT_EQ(s.board.origin_row(), c.row) << name;
        expect_part_shown(s.board, name);
        for (int step = 0; step < 3; ++step)
            s.board.next_generation(Paint::on);
        expect_part_shown(s.board, name + " after three steps");
    }
}

TEST(BoardOrigin, ThePartStaysOnTheBoardAndTheWindowsBoardNeverMoves) {
    StartedBoard s;
    EXPECT_FALSE(s.board.show_from(10, 10));
    EXPECT_EQ(s.board.origin_col(), 0);
    ASSERT_TRUE(apply_board_size(s.board, BoardSize{200, 100}));
    EXPECT_TRUE(s.board.show_from(500, -3));
    EXPECT_EQ(s.board.origin_col(), 200 - 111);
    EXPECT_EQ(s.board.origin_row(), 0);
    EXPECT_FALSE(s.board.show_from(500, -3)) << "already there";
    ASSERT_TRUE(apply_board_size(s.board, std::nullopt));
    EXPECT_EQ(s.board.origin_col(), 0);
    EXPECT_EQ(s.board.image1.surface().origin_x(), 0);
    testing::expect_board_pixels(s.board, "back on the window's board");
}

TEST(BoardOrigin, TheReadoutsAndThePointerSpeakOfTheWholeBoard) {
    StartedBoard s;
    ASSERT_TRUE(apply_board_size(s.board, BoardSize{3000, 3000}));
    s.world.add_cell(2500, 2900, 0, 0);
    s.board.show_from(2450, 2850);
    s.board.show_age(2500 * 7 + 3, 2900 * 7 + 3);
    EXPECT_EQ(s.board.age_text, std::string(age_prefix()) + "0");
    s.board.age_text.clear();
    s.board.show_age(3, 3);  // the board's own corner, not shown
    EXPECT_EQ(s.board.age_text, "");
}

// The clipboard gets the cells alone, as from the window's board: no grid, the cells' own box.
TEST(BoardOrigin, ASelectionIsCopiedAsItsCellsAlone) {
    World world;
    ASSERT_TRUE(world.choose_size(BoardSize{3000, 2000}));
    world.reset_field();
    world.set_edges(Edges::wrap);
    world.add_cell(2500, 1500, 0, 0);
    world.add_cell(2501, 1500, 0, 0);
    world.add_cell(10, 10, 0, 0);
    EXPECT_EQ(copy_text(world, Area{2400, 1400, 200, 200}), "x = 2, y = 1, rule = B3/S23\n2o!\n");
}

}  // namespace
}  // namespace life
