// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/cell_size.h"
#include "model/world.h"

namespace life::testing {

// A world and board in the state that start-up leaves: cell size 7, the image fitted to
// 777 x 672 before its surface is first made, the colours synced, the empty grid painted.
struct StartedBoard {
    World world;
    Board board{world};
    StartedBoard() {
        world.set_area(board.image1.width(), board.image1.height());
        board.fit_image();
        board.sync_colors();
        board.draw_grid();
    }
};

// What a surface pixel must show, stated per pixel: horizontal grid lines on rows k*s
// (k = 0..rows) over columns 0..cols*s-1, vertical ones on columns k*s over rows 0..rows*s-1,
// square interiors by the field, and the background everywhere else.
inline Color board_rule(const World& world, Color back, Color cell, int x, int y) {
    const std::int64_t s = world.cell_size();
    const std::int64_t width = world.cols() * s;
    const std::int64_t height = world.rows() * s;
    const bool horizontal_line = y % s == 0 && y <= height && x < width;
    const bool vertical_line = x % s == 0 && x <= width && y < height;
    if (horizontal_line || vertical_line) {
        return grid_color;
    }
    if (x < width && y < height) {
        return world.field()[y / s][x / s] != nullptr ? cell : back;
    }
    return back;
}

// Checks every pixel of Image1's surface against board_rule; reports the first wrong pixel.
inline void expect_board_pixels(Board& board, const std::string& name) {
    const Canvas& canvas = board.image1.surface();
    ASSERT_TRUE(canvas.exists()) << name;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const Color want = board_rule(board.world(), board.back_color, board.cell_color, x, y);
            if (canvas.pixel(x, y) != want) {
                ADD_FAILURE() << name << ": pixel (" << x << ", " << y << ") is " << std::hex
                              << canvas.pixel(x, y) << ", expected " << want;
                return;
            }
        }
    }
}

// The board at `size` with an empty field, as the cell-size command leaves it, for any size
// the world accepts (the command itself refuses sizes outside 2 to 150; a file can give them).
inline void set_size(Board& board, std::int32_t size) { resize_board(board, size); }

// Adds cells at random empty positions, each position taken with the given chance in percent.
inline void add_random_cells(World& world, unsigned seed, int percent) {
    std::mt19937 random(seed);
    for (std::int32_t y = 0; y < world.rows(); ++y) {
        for (std::int32_t x = 0; x < world.cols(); ++x) {
            if (static_cast<int>(random() % 100) < percent) {
                world.add_cell(x, y, 0, 0);
            }
        }
    }
}

}  // namespace life::testing
