// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "board/board.h"
#include "board/editing.h"
#include "tests/board/board_support.h"

// Dying squares on the board: their colours, the readout over them, and drawing and erasing on
// them through the pointer's reading of the pixels.

namespace life {
namespace {

using testing::StartedBoard;

// Star Wars: B2/S345 with 4 states (dying states 2 and 3).
const Rule star_wars{1u << 2, (1u << 3) | (1u << 4) | (1u << 5), 4};

// Pixel inside square (x, y), clear of the grid line on its left and top edges. At size 7, square
// 5 covers pixels 35 to 41 and gives 5 * 7 + 3 + 1 = 39. At size 2 the offset would be 2, already
// the next square, so this needs a size of 3 or more.
std::pair<int, int> middle(const World& world, int x, int y) {
    const int s = world.cell_size();
    return {x * s + s / 2 + 1, y * s + s / 2 + 1};
}

TEST(DyingColours, RampStaysApartFromTheCellTheBackgroundAndTheGrid) {
    // The default colours, near colours, and colours one step from black.
    const std::pair<Color, Color> pairs[] = {{default_back_color, default_cell_color},
                                             {0x000001u, 0x000002u},
                                             {0xFFFFFFu, 0xFFFFFEu},
                                             {0x000000u, 0xFFFFFFu}};
    for (const auto& [back, cell] : pairs) {
        // Dying states run from 2 to states - 1, so 3 states have one of them and 256 have 254.
        for (const int states : {3, 4, 25, 256}) {
            std::set<Color> seen;
            for (int state = 2; state < states; ++state) {
                const Color c = dying_color(back, cell, state, states);
                EXPECT_NE(c, back) << states << " states, state " << state;
                EXPECT_NE(c, cell) << states << " states, state " << state;
                EXPECT_NE(c, grid_color) << states << " states, state " << state;
                seen.insert(c);
            }
            // Two dying states may share a colour when the ramp is short of room, so telling them
            // apart is asked only for 4 states on the default background.
            if (states == 4 && back == default_back_color) {
                EXPECT_EQ(seen.size(), 2u) << "the default colours tell the two states apart";
            }
        }
    }
}

// Row 3 holds one square of each kind: live at column 3, state 2 at 5, state 3 at 7, and nothing
// at 9. The references and the editor are bound to the started board, so it has to be declared
// before them.
struct DyingBoard : ::testing::Test {
    StartedBoard started;
    World& world = started.world;
    Board& board = started.board;
    Editor editor{board};

    void SetUp() override {
        world.set_rule(star_wars);
        world.add_cell(3, 3, 0, 5);
        world.set_dying(5, 3, 2);
        world.set_dying(7, 3, 3);
        // The squares above were set in the world alone; the tests read pixels, so the picture has
        // to catch up first.
        board.redraw_board();
    }
    Color pixel_of(int x, int y) {
        const auto [px, py] = middle(world, x, y);
        return board.image1.canvas().pixel(px, py);
    }
};

TEST_F(DyingBoard, DrawsEachStateInItsRampColour) {
    EXPECT_EQ(pixel_of(3, 3), board.cell_color);
    EXPECT_EQ(pixel_of(5, 3), board.dying_color(2));
    EXPECT_EQ(pixel_of(7, 3), board.dying_color(3));
    EXPECT_EQ(pixel_of(9, 3), board.back_color);
    EXPECT_NE(board.dying_color(2), board.dying_color(3));
}

// The calls share one board, so each starts with the text the last one left. That is how the empty
// square and the grid line are seen to write nothing.
TEST_F(DyingBoard, ReadoutTellsTheGenerationsLeft) {
    const auto [lx, ly] = middle(world, 3, 3);
    board.show_age(lx, ly);
    EXPECT_EQ(board.age_text, std::string(age_prefix()) + "5");
    const auto [ax, ay] = middle(world, 5, 3);
    board.show_age(ax, ay);
    EXPECT_EQ(board.age_text, "Угасает: 2");  // state 2 of 4: states 3, then empty
    const auto [bx, by] = middle(world, 7, 3);
    board.show_age(bx, by);
    // 4 states less state 3 leaves 1.
    EXPECT_EQ(board.age_text, "Угасает: 1");
    const auto [ex, ey] = middle(world, 9, 3);
    board.show_age(ex, ey);
    EXPECT_EQ(board.age_text, "Угасает: 1") << "an empty square leaves the text";
    // On the grid line beside a dying square: unchanged.
    board.show_age(5 * world.cell_size(), ay);
    EXPECT_EQ(board.age_text, "Угасает: 1");
}

TEST_F(DyingBoard, DrawingMakesADyingSquareLiveAndErasingEmptiesIt) {
    const auto [ax, ay] = middle(world, 5, 3);
    editor.tool = tool_draw;
    // No redraw follows, so the pixel checks below show that the press itself painted the square.
    editor.mouse_down(ax, ay, LeftButton::held);
    EXPECT_EQ(world.state_at(5, 3), 1);
    EXPECT_EQ(pixel_of(5, 3), board.cell_color);
    const auto [bx, by] = middle(world, 7, 3);
    editor.tool = tool_erase;
    editor.mouse_down(bx, by, LeftButton::held);
    EXPECT_EQ(world.state_at(7, 3), 0);
    EXPECT_EQ(pixel_of(7, 3), board.back_color);
    // One dying square became live and the other was emptied, so neither may stay listed as dying.
    EXPECT_TRUE(world.dying().empty());
}

TEST_F(DyingBoard, PaintedStepsRepaintTheRamp) {
    board.next_generation(Paint::on);
    // The lone cell dies into state 2, state 2 moves to 3 and state 3 empties.
    EXPECT_EQ(pixel_of(3, 3), board.dying_color(2));
    // Nothing is born in this step: a birth needs 2 live neighbours, and there is only one live
    // cell on the board.
    EXPECT_EQ(pixel_of(5, 3), board.dying_color(3));
    EXPECT_EQ(pixel_of(7, 3), board.back_color);
    EXPECT_EQ(world.state_at(3, 3), 2);
    EXPECT_EQ(world.state_at(5, 3), 3);
}

}  // namespace
}  // namespace life
