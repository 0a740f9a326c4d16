// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/board.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tests/board/board_support.h"

namespace life {
namespace {

using testing::expect_board_pixels;
using testing::set_size;
using testing::StartedBoard;

TEST(BoardPainting, StartUpShowsTheEmptyGridOn777By672) {
    StartedBoard started;
    Board& board = started.board;
    const Canvas& canvas = board.image1.surface();
    EXPECT_EQ(canvas.width(), 777);
    EXPECT_EQ(canvas.height(), 672);
    EXPECT_EQ(board.image1.width(), 777);
    EXPECT_EQ(board.image1.height(), 672);
    EXPECT_EQ(board.back_color, default_back_color);
    EXPECT_EQ(board.cell_color, default_cell_color);
    EXPECT_EQ(board.count_text, "0");
    EXPECT_EQ(board.age_text, "");
    expect_board_pixels(board, "start-up");
    for (int x = 0; x <= 770; x += 7) {
        EXPECT_EQ(canvas.pixel(x, 300), grid_color) << "vertical line at x = " << x;
    }
    for (int y = 0; y <= 665; y += 7) {
        EXPECT_EQ(canvas.pixel(300, y), grid_color) << "horizontal line at y = " << y;
    }
    for (int x = 771; x <= 776; ++x) {
        EXPECT_EQ(canvas.pixel(x, 1), default_back_color) << "rightmost interior, x = " << x;
    }
}

struct SizeCase {
    std::int32_t size;
    int image_width;
    int image_height;
};

TEST(BoardPainting, EveryCellSizeGivesItsGridOnTheUnchangedSurface) {
    const SizeCase cases[] = {
        {2, 776, 672},   {3, 777, 672}, {7, 777, 672},   {10, 770, 670},
        {150, 750, 600}, {1, 777, 673}, {673, 673, 673},
    };
    for (const auto& c : cases) {
        StartedBoard started;
        Board& board = started.board;
        set_size(board, c.size);
        const std::string name = "size " + std::to_string(c.size);
        EXPECT_EQ(board.image1.width(), c.image_width) << name;
        EXPECT_EQ(board.image1.height(), c.image_height) << name;
        EXPECT_EQ(board.image1.surface().width(), 777) << name;
        EXPECT_EQ(board.image1.surface().height(), 672) << name;
        expect_board_pixels(board, name);
    }
}

TEST(BoardPainting, AtSizeTenTheClosingLinesLieOnTheSurfaceBeyondTheImage) {
    StartedBoard started;
    set_size(started.board, 10);
    const Canvas& canvas = started.board.image1.surface();
    EXPECT_EQ(canvas.pixel(770, 5), grid_color) << "line x = 770";
    EXPECT_EQ(canvas.pixel(5, 670), grid_color) << "line y = 670";
    EXPECT_EQ(canvas.pixel(770, 670), default_back_color) << "no line past both ends";
    EXPECT_EQ(canvas.pixel(775, 5), default_back_color) << "beyond the board";
}

TEST(BoardPainting, RedrawOfAnEmptyFieldEqualsDrawGrid) {
    for (std::int32_t size : {2, 7, 10, 150}) {
        StartedBoard started;
        set_size(started.board, size);
        const std::vector<Color> grid = started.board.image1.surface().pixels();
        started.board.redraw_board();
        EXPECT_EQ(started.board.image1.surface().pixels(), grid) << "size " << size;
    }
}

TEST(BoardPainting, RedrawPaintsEveryFieldCellIncludingCornersAndEdges) {
    for (std::int32_t size : {2, 7, 10, 150}) {
        StartedBoard started;
        World& world = started.world;
        set_size(started.board, size);
        world.add_cell(0, 0, 0, 0);
        world.add_cell(world.cols() - 1, 0, 0, 0);
        world.add_cell(0, world.rows() - 1, 0, 0);
        world.add_cell(world.cols() - 1, world.rows() - 1, 0, 0);
        testing::add_random_cells(world, 5, 30);
        started.board.redraw_board();
        expect_board_pixels(started.board, "redraw at size " + std::to_string(size));
    }
}

TEST(BoardPainting, FillCellRepaintsOneInteriorAndNothingElse) {
    StartedBoard started;
    World& world = started.world;
    Board& board = started.board;
    for (auto [x, y] : {std::pair{3, 4}, {4, 4}, {3, 5}, {110, 95}}) {
        world.add_cell(x, y, 0, 0);
        board.fill_cell(x, y, board.cell_color);
    }
    expect_board_pixels(board, "four cells filled");
    board.fill_cell(3, 4, board.back_color);
    world.remove_cell(world.field()[4][3]);
    expect_board_pixels(board, "middle cell emptied");
    board.fill_cell(110, 95, board.back_color);
    world.remove_cell(world.field()[95][110]);
    expect_board_pixels(board, "corner cell emptied");
}

TEST(BoardReadouts, ShowAgeReadsOnlyALiveCellUnderTheRightColour) {
    StartedBoard started;
    World& world = started.world;
    Board& board = started.board;
    set_size(board, 10);
    world.add_cell(2, 3, 0, 3);
    board.redraw_board();
    // A stray cell-coloured pixel beyond the board, where no field entry exists.
    board.image1.canvas().set_pixel(775, 665, board.cell_color);
    struct Case {
        const char* name;
        std::int32_t x;
        std::int32_t y;
        const char* expected;
    };
    const std::string kept = "kept";
    const Case cases[] = {
        {"live cell of age 3", 25, 35, "Возраст этой клетки 3"},
        {"live cell, its last pixel", 29, 39, "Возраст этой клетки 3"},
        {"grid line of that cell", 20, 35, nullptr},
        {"background", 45, 35, nullptr},
        {"outside, negative", -5, 35, nullptr},
        {"outside, beyond the surface", 800, 35, nullptr},
        {"beyond the board, cell colour", 775, 665, nullptr},
        {"far negative", INT32_MIN, INT32_MIN, nullptr},
    };
    for (const auto& c : cases) {
        board.age_text = kept;
        board.show_age(c.x, c.y);
        EXPECT_EQ(board.age_text, c.expected ? std::string(c.expected) : kept) << c.name;
    }
}

TEST(BoardReadouts, ShowAgeSkipsACellColouredSquareWhoseCellHasGone) {
    StartedBoard started;
    World& world = started.world;
    Board& board = started.board;
    world.add_cell(1, 1, 0, 0);
    board.redraw_board();
    world.remove_cell(world.field()[1][1]);
    board.age_text = "kept";
    board.show_age(10, 10);
    EXPECT_EQ(board.age_text, "kept");
}

TEST(BoardReadouts, ShowCountCountsEveryRecordIncludingTwoAtOnePosition) {
    StartedBoard started;
    started.world.add_cell(5, 5, 0, 0);
    started.world.add_cell(5, 5, 0, 0);
    started.world.add_cell(6, 5, 0, 0);
    started.board.show_count();
    EXPECT_EQ(started.board.count_text, "3");
}

TEST(BoardColours, SyncColorsKeeps24BitColoursAndDropsTheHighByte) {
    struct Case {
        Color back;
        Color cell;
        Color back_after;
        Color cell_after;
    };
    const Case cases[] = {
        {default_back_color, default_cell_color, default_back_color, default_cell_color},
        {0x123456u, 0xFEDCBAu, 0x123456u, 0xFEDCBAu},
        {clear_border_color, 0x00FFFFu, clear_border_color, 0x00FFFFu},
        {0x00FFFFu, clear_border_color, 0x00FFFFu, clear_border_color},
        {0x01000001u, 0xFF0000FFu, 0x000001u, 0x0000FFu},
    };
    for (const auto& c : cases) {
        World world;
        Board board(world);
        board.back_color = c.back;
        board.cell_color = c.cell;
        board.sync_colors();
        EXPECT_EQ(board.back_color, c.back_after) << std::hex << c.back;
        EXPECT_EQ(board.cell_color, c.cell_after) << std::hex << c.cell;
        for (Color p : board.image2.surface().pixels()) {
            ASSERT_EQ(p, c.cell_after) << "whole swatch, " << std::hex << c.cell;
        }
    }
}

TEST(BoardColours, TheClearBorderColourAsAColourStillLetsEveryClearCoverTheSurface) {
    StartedBoard started;
    World& world = started.world;
    Board& board = started.board;
    testing::add_random_cells(world, 9, 20);
    board.back_color = clear_border_color;
    board.redraw_board();
    expect_board_pixels(board, "background 777");
    board.back_color = 0x102030u;
    board.redraw_board();
    expect_board_pixels(board, "background back from 777");
    board.cell_color = clear_border_color;
    board.redraw_board();
    expect_board_pixels(board, "cells 777");
    board.cell_color = 0x405060u;
    board.sync_colors();
    board.redraw_board();
    expect_board_pixels(board, "cells back from 777");
}

// At size 1 every board pixel lies on a grid line (the board covers the whole 777 x 672
// surface), so no readout is possible. At size 673 the board is one square: lines at x = 0 and
// x = 673 and at y = 0 (the one at y = 673 is off the surface), the interior x 1..672,
// y 1..671 in the cell colour, and background from x = 674 on.
TEST(BoardPainting, LargestFileSizesPaintAndReadWithoutLeavingTheField) {
    const std::pair<int, int> points[] = {{0, 0}, {1, 1}, {776, 671}, {672, 671}, {700, 100}};
    struct Case {
        std::int32_t size;
        const char* shown[std::size(points)];  // the age text at each point; null: kept
    };
    const char* const age_41 = "Возраст этой клетки 41";
    const Case cases[] = {
        {1, {nullptr, nullptr, nullptr, nullptr, nullptr}},
        {673, {nullptr, age_41, nullptr, age_41, nullptr}},
    };
    for (const Case& c : cases) {
        const std::int32_t size = c.size;
        StartedBoard started;
        World& world = started.world;
        Board& board = started.board;
        set_size(board, size);
        testing::add_random_cells(world, 3, 50);
        // The last record at a position is the one the field refers to; its age tells it apart.
        world.add_cell(world.cols() - 1, world.rows() - 1, 0, 41);
        board.redraw_board();
        const std::string name = "size " + std::to_string(size);
        expect_board_pixels(board, name);
        for (std::size_t i = 0; i < std::size(points); ++i) {
            const auto [x, y] = points[i];
            board.age_text = "kept";
            board.show_age(x, y);
            EXPECT_EQ(board.age_text, c.shown[i] ? c.shown[i] : "kept")
                << name << ", show_age at " << x << "," << y;
        }
        board.next_generation(Paint::on);
        EXPECT_EQ(board.count_text, std::to_string(world.cells().size())) << name;
        expect_board_pixels(board, name + " after a painted step");
    }
}

}  // namespace
}  // namespace life
