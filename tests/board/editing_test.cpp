// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/editing.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "tests/board/board_support.h"
#include "tests/support/cell_list.h"

namespace life {
namespace {

using testing::expect_board_pixels;
using testing::positions_of;
using testing::set_size;
using testing::StartedBoard;

using Position = std::pair<int, int>;

// The pixel at the middle of square (x, y) at the board's cell size.
Position middle(const World& world, int x, int y) {
    // At size 7, square (4, 6) gives (28 + 3 + 1, 42 + 3 + 1) = (32, 46). The offset stays off the
    // grid lines and inside the square for sizes of 3 and up.
    const int s = world.cell_size();
    return {x * s + s / 2 + 1, y * s + s / 2 + 1};
}

// Drives an Editor over a started board as the mouse would, then compares the world's cell list
// with the picture. Cells that a test adds straight to the world are not painted, so it calls
// redraw_board before the pointer acts. The editor and the references depend on the started board,
// which must be declared first.
struct Editing : ::testing::Test {
    StartedBoard started;
    World& world = started.world;
    Board& board = started.board;
    Editor editor{board};

    // A press alone, with no move after it, so what only a move updates, such as the count, is
    // still old when this returns.
    void click(Position p, const char* tool, LeftButton left = LeftButton::held) {
        editor.tool = tool;
        editor.mouse_down(p.first, p.second, left);
    }
    // A single move with the button held and no press before it; a longer stroke is a loop of
    // these calls.
    void drag(Position p, const char* tool) {
        editor.tool = tool;
        editor.mouse_move(p.first, p.second, LeftButton::held);
    }
};

TEST_F(Editing, ClickWithDrawFillsAnEmptySquareAndAddsOneCell) {
    click(middle(world, 4, 6), tool_draw);
    ASSERT_EQ(positions_of(world), (std::vector<Position>{{4, 6}}));
    EXPECT_EQ(world.cells()[0]->age, 0);
    expect_board_pixels(board, "one drawn cell");
    EXPECT_EQ(board.count_text, "0") << "the press leaves the count";
    EXPECT_EQ(board.last_x, 0) << "the press leaves the last position";
    // The button is up, so this move draws nothing and the 1 counts the cell from the press.
    editor.mouse_move(200, 200, LeftButton::up);
    EXPECT_EQ(board.count_text, "1") << "the next move writes the count";
}

TEST_F(Editing, ClicksThatFindNothingToDoChangeNothing) {
    // Size 10 gives 77 x 67 squares, or 770 x 670 pixels, so x = 775 and y = 671 in the cases lie
    // past the board's edges.
    set_size(board, 10);
    world.add_cell(4, 6, 0, 0);
    board.redraw_board();
    const std::vector<Color> before = board.image1.surface().pixels();
    struct Case {
        const char* name;
        Position at;
        const char* tool;
        LeftButton left;
    };
    // Square (4, 6) covers x 40 to 49 and y 60 to 69, which puts (40, 65) on its left grid line.
    const Case cases[] = {
        {"draw on a live square", middle(world, 4, 6), tool_draw, LeftButton::held},
        {"erase on an empty square", middle(world, 5, 6), tool_erase, LeftButton::held},
        {"draw on a grid line", {40, 65}, tool_draw, LeftButton::held},
        {"erase on the live square's grid line", {40, 65}, tool_erase, LeftButton::held},
        {"draw without the left button", middle(world, 5, 6), tool_draw, LeftButton::up},
        {"erase without the left button", middle(world, 4, 6), tool_erase, LeftButton::up},
        {"draw beyond the board on background", {775, 5}, tool_draw, LeftButton::held},
        {"draw below the board on background", {5, 671}, tool_draw, LeftButton::held},
        {"draw outside the surface", {-3, 5}, tool_draw, LeftButton::held},
        {"draw at the 32-bit corner", {INT_MIN, INT_MAX}, tool_draw, LeftButton::held},
    };
    // No case may change anything, so all of them run on one board against one saved picture.
    for (const auto& c : cases) {
        click(c.at, c.tool, c.left);
        EXPECT_EQ(positions_of(world), (std::vector<Position>{{4, 6}})) << c.name;
        EXPECT_EQ(board.image1.surface().pixels(), before) << c.name;
    }
}

TEST_F(Editing, ClickWithEraserEmptiesOnlyThatSquare) {
    for (int x = 3; x <= 5; ++x) {
        for (int y = 3; y <= 5; ++y) {
            world.add_cell(x, y, 0, 0);
        }
    }
    board.redraw_board();
    // A press erases just the square under the pointer. The wider block that eraser_radius gives,
    // 7 x 7 at this cell size, belongs to a held move.
    click(middle(world, 4, 4), tool_erase);
    EXPECT_EQ(world.cells().size(), 8u);
    EXPECT_EQ(world.field()[4][4], nullptr);
    expect_board_pixels(board, "one square erased");
}

TEST_F(Editing, EraserRadiusTable) {
    // Several rows sit on either side of a change in radius: 20 / 13 = 1.54 gives 2 and 20 / 14 =
    // 1.43 gives 1; 20 / 39 = 0.51 gives 1 and 20 / 40 = 0.5 gives 0.
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {1, 20}, {2, 10}, {3, 7},  {4, 5},  {5, 4},  {6, 3},   {7, 3},
        {8, 2},  {13, 2}, {14, 1}, {39, 1}, {40, 0}, {150, 0}, {673, 0},
    };
    for (const auto& [size, radius] : cases) {
        EXPECT_EQ(Editor::eraser_radius(size), radius) << "cell size " << size;
    }
}

// The squares an eraser drag must empty: columns left..right and rows top..bottom, inclusive.
struct Block {
    int left;
    int top;
    int right;
    int bottom;
};

// A full board at `size`, then one eraser drag at `offset` pixels into `square`: exactly the
// squares of `block` go, and the surface shows it.
void expect_eraser_block(std::int32_t size, Position square, Position offset, Block block) {
    StartedBoard started;
    World& world = started.world;
    set_size(started.board, size);
    // With every square filled, a null field entry after the drag can only be the eraser's work.
    testing::add_random_cells(world, 1, 100);
    started.board.redraw_board();
    Editor editor(started.board);
    editor.tool = tool_erase;
    // Column 50 at size 7 with offset 3 is pixel 353. Offsets are at least 1, since a drag on a
    // grid line does nothing.
    const Position pointer{square.first * size + offset.first,
                           square.second * size + offset.second};
    editor.mouse_move(pointer.first, pointer.second, LeftButton::held);
    const std::string name = "size " + std::to_string(size) + " at " +
                             std::to_string(pointer.first) + "," + std::to_string(pointer.second);
    int erased = 0;
    for (int y = 0; y < world.rows(); ++y) {
        for (int x = 0; x < world.cols(); ++x) {
            const bool in_block =
                x >= block.left && x <= block.right && y >= block.top && y <= block.bottom;
            erased += in_block;
            // Checks both directions: squares in the block must be empty and squares outside it
            // must still be filled. The field is indexed row first.
            ASSERT_EQ(world.field()[y][x] == nullptr, in_block)
                << name << ": square " << x << "," << y;
        }
    }
    // Only squares on the board were counted, so this fails if the expected block itself reaches
    // past an edge.
    EXPECT_EQ(erased, (block.right - block.left + 1) * (block.bottom - block.top + 1)) << name;
    // The list is checked as well as the field, since a cell has to leave both.
    EXPECT_EQ(world.cells().size(), static_cast<std::size_t>(world.rows() * world.cols() - erased))
        << name;
    EXPECT_EQ(started.board.count_text, std::to_string(world.cells().size())) << name;
    expect_board_pixels(started.board, name);
}

// The eraser reaches r squares each side of the pointer's square, r the nearest whole number to
// 20 / size with ties to even: 3 at size 7 (a 7 x 7 block), 2 at 8 (2.5 rounds down), 0 at 40
// (0.5 rounds down), 10 at 2. The board is 111 x 96 squares at size 7, 97 x 84 at 8,
// 19 x 16 at 40 and 388 x 336 at 2; a block is cut off at the board's edges.
TEST(SquareEraser, EmptiesTheBlockAroundThePointersSquare) {
    expect_eraser_block(7, {50, 40}, {3, 5}, {47, 37, 53, 43});
    // Radius 3 around column 1 and row 94 spans columns -2 to 4 and rows 91 to 97, cut to 0 to 4
    // and 91 to 95.
    expect_eraser_block(7, {1, 94}, {6, 1}, {0, 91, 4, 95});
    expect_eraser_block(8, {20, 20}, {1, 1}, {18, 18, 22, 22});
    expect_eraser_block(8, {0, 0}, {7, 7}, {0, 0, 2, 2});
    expect_eraser_block(40, {5, 5}, {20, 20}, {5, 5, 5, 5});
    expect_eraser_block(2, {100, 100}, {1, 1}, {90, 90, 110, 110});
    // Radius 10 around the last square would reach column 397 and row 345; the board ends at 387
    // and 335.
    expect_eraser_block(2, {387, 335}, {1, 1}, {377, 325, 387, 335});
}

TEST_F(Editing, DragAlongAGridLineChangesNothingWithEitherTool) {
    testing::add_random_cells(world, 12, 40);
    board.redraw_board();
    const auto list = positions_of(world);
    const std::vector<Color> before = board.image1.surface().pixels();
    for (const char* tool : {tool_draw, tool_erase}) {
        // 3 and 7 share no factor, so the steps land on every pixel offset within a square, line
        // crossings such as x = 21 included.
        for (int x = 0; x < 300; x += 3) {
            drag({x, 7 * 20}, tool);
        }
        for (int y = 0; y < 300; y += 3) {
            drag({7 * 33, y}, tool);
        }
        EXPECT_EQ(positions_of(world), list) << tool;
        EXPECT_EQ(board.image1.surface().pixels(), before) << tool;
    }
}

TEST_F(Editing, DragWithDrawAddsEachCrossedEmptySquareOnceInOrder) {
    world.add_cell(2, 2, 0, 0);
    world.add_cell(4, 2, 0, 0);
    board.redraw_board();
    // Pixel by pixel through columns 0 to 7 at y = 17, inside row 2. Where x is a multiple of 7
    // the pointer is on a grid line and adds nothing.
    for (int x = 1; x < 56; ++x) {
        drag({x, 2 * 7 + 3}, tool_draw);
    }
    // The two cells already there keep their places at the front, and the new ones follow in the
    // order they were crossed.
    const std::vector<Position> expected{{2, 2}, {4, 2}, {0, 2}, {1, 2},
                                         {3, 2}, {5, 2}, {6, 2}, {7, 2}};
    EXPECT_EQ(positions_of(world), expected);
    expect_board_pixels(board, "drawn row");
    EXPECT_EQ(board.count_text, "8");
}

TEST_F(Editing, DragThatLeavesTheBoardActsOnlyOnTheBoardAndEndsOutside) {
    testing::add_random_cells(world, 13, 100);
    board.redraw_board();
    // At (-3, 52) the test points with dx >= 1 fall in columns 0, 1, 2 of rows 4 to 10.
    drag({-3, 52}, tool_erase);
    for (int y = 0; y < world.rows(); ++y) {
        for (int x = 0; x < world.cols(); ++x) {
            // y = 52 is in row 7, and radius 3 makes that rows 4 to 10.
            const bool in_block = x <= 2 && y >= 4 && y <= 10;
            ASSERT_EQ(world.field()[y][x] == nullptr, in_block) << "square " << x << "," << y;
        }
    }
    expect_board_pixels(board, "eraser half off the board");
    drag({-40, 800}, tool_draw);
    EXPECT_EQ(board.last_x, -40);
    EXPECT_EQ(board.last_y, 800);
    board.age_text = "kept";
    // Without arguments the readout uses the last position, here (-40, 800), where there is no
    // square to report on.
    board.show_age();
    EXPECT_EQ(board.age_text, "kept") << "age readout at a position off the board";
    // One pixel further left or down would overflow an int, so this corner tries the pointer
    // arithmetic at its limits.
    drag({INT_MIN, INT_MAX}, tool_erase);
    EXPECT_EQ(board.last_x, INT_MIN) << "extreme drag";
    expect_board_pixels(board, "after drags outside");
}

TEST_F(Editing, MoveWithoutButtonShowsTheAgeAndKeepsItOverEmptySquares) {
    click(middle(world, 3, 3), tool_draw);
    editor.mouse_move(3 * 7 + 2, 3 * 7 + 2, LeftButton::up);
    EXPECT_EQ(board.age_text, "Возраст этой клетки 0") << "fresh cell";
    EXPECT_EQ(board.count_text, "1");
    EXPECT_EQ(board.last_x, 23);
    EXPECT_EQ(board.last_y, 23);
    editor.mouse_move(100, 100, LeftButton::up);
    EXPECT_EQ(board.age_text, "Возраст этой клетки 0") << "moved on to the background";
    world.add_cell(10, 10, 0, 5);
    // add_cell changes the world only; without this fill the picture would still show background
    // at the square.
    board.fill_cell(10, 10, board.cell_color);
    editor.tool = tool_draw;
    // Pixel 73 is in square 10, which covers 70 to 76. Drawing on a live square adds nothing, so
    // the held button is all that differs from the next move.
    editor.mouse_move(73, 73, LeftButton::held);
    EXPECT_EQ(board.age_text, "Возраст этой клетки 0") << "no readout while the button is held";
    editor.mouse_move(73, 73, LeftButton::up);
    EXPECT_EQ(board.age_text, "Возраст этой клетки 5") << "readout once released";
}

}  // namespace
}  // namespace life
