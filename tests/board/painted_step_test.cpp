// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstddef>
#include <ios>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "board/board.h"
#include "tests/board/board_support.h"

namespace life {
namespace {

using testing::expect_board_pixels;
using testing::set_size;
using testing::StartedBoard;

// A glider and a blinker, five generations, as cells of a 10 x 6 window of the board ('#' live).
// Generation 4 is generation 0 with the glider one square further right and down.
using Picture = std::vector<std::string>;
const Picture generations[] = {
    {".#........", "..#....#..", "###....#..", ".......#..", "..........", ".........."},
    {"..........", "#.#.......", ".##...###.", ".#........", "..........", ".........."},
    {"..........", "..#....#..", "#.#....#..", ".##....#..", "..........", ".........."},
    {"..........", ".#........", "..##..###.", ".##.......", "..........", ".........."},
    {"..........", "..#....#..", "...#...#..", ".###...#..", "..........", ".........."},
};

// The window's top-left square on the board.
constexpr int window_x = 1;
constexpr int window_y = 1;

bool alive(const Picture& picture, int x, int y) {
    const int wx = x - window_x;
    const int wy = y - window_y;
    if (wy < 0 || wy >= static_cast<int>(picture.size()) || wx < 0 ||
        wx >= static_cast<int>(picture[wy].size())) {
        return false;
    }
    return picture[wy][wx] == '#';
}

// The board's squares at one cell size, worked out from the 777 x 673 drawing area.
struct Geometry {
    int size;
    int cols;
    int rows;
};

// What pixel (px, py) of the 777 x 672 surface must show: a black line on every column and row
// that is a multiple of the size, horizontal ones over pixel columns 0 .. cols*size-1 and
// vertical ones over pixel rows 0 .. rows*size-1 (the closing lines at cols*size and rows*size
// included, where they fall on the surface); inside a square, the cell colour where the picture
// has a live cell and the background elsewhere; the background beyond the board.
Color expected_pixel(const Geometry& g, const Picture& picture, int px, int py) {
    const int width = g.cols * g.size;
    const int height = g.rows * g.size;
    const bool on_horizontal_line = py % g.size == 0 && py <= height && px < width;
    const bool on_vertical_line = px % g.size == 0 && px <= width && py < height;
    if (on_horizontal_line || on_vertical_line) {
        return grid_color;
    }
    if (px < width && py < height && alive(picture, px / g.size, py / g.size)) {
        return default_cell_color;
    }
    return default_back_color;
}

TEST(PaintedStep, PaintsAGliderAndABlinkerGenerationByGeneration) {
    const Geometry geometries[] = {{2, 388, 336}, {7, 111, 96}, {10, 77, 67}, {40, 19, 16}};
    for (const Geometry& g : geometries) {
        StartedBoard started;
        World& world = started.world;
        Board& board = started.board;
        set_size(board, g.size);
        ASSERT_EQ(world.cols(), g.cols) << "size " << g.size;
        ASSERT_EQ(world.rows(), g.rows) << "size " << g.size;
        for (int y = 0; y < g.rows; ++y) {
            for (int x = 0; x < g.cols; ++x) {
                if (alive(generations[0], x, y)) {
                    world.add_cell(x, y, 0, 0);
                }
            }
        }
        board.redraw_board();
        for (std::size_t n = 1; n < std::size(generations); ++n) {
            board.next_generation(Paint::on);
            const std::string name =
                "size " + std::to_string(g.size) + ", generation " + std::to_string(n);
            const Canvas& surface = board.image1.surface();
            ASSERT_EQ(surface.width(), 777) << name;
            ASSERT_EQ(surface.height(), 672) << name;
            for (int py = 0; py < 672; ++py) {
                for (int px = 0; px < 777; ++px) {
                    const Color want = expected_pixel(g, generations[n], px, py);
                    if (surface.pixel(px, py) != want) {
                        FAIL() << name << ": pixel (" << px << ", " << py << ") is " << std::hex
                               << surface.pixel(px, py) << ", expected " << want;
                    }
                }
            }
            EXPECT_EQ(board.count_text, "8") << name;
        }
    }
}

// Random boards: after every painted step each pixel shows what the field holds (grid lines at
// multiples of the size, cell colour in the squares of live cells, background elsewhere).
TEST(PaintedStep, LeavesTheSurfaceShowingTheField) {
    struct Case {
        std::int32_t size;
        int percent;
        int steps;
    };
    const Case cases[] = {{2, 35, 10}, {7, 30, 30}, {10, 40, 30}, {150, 50, 10}, {7, 8, 30}};
    for (const auto& c : cases) {
        StartedBoard started;
        set_size(started.board, c.size);
        const auto seed = static_cast<unsigned>(c.size * 31 + c.percent);
        testing::add_random_cells(started.world, seed, c.percent);
        started.board.redraw_board();
        for (int step = 1; step <= c.steps; ++step) {
            started.board.next_generation(Paint::on);
            const std::string name = "size " + std::to_string(c.size) + ", " +
                                     std::to_string(c.percent) + "%, step " + std::to_string(step);
            expect_board_pixels(started.board, name);
            ASSERT_FALSE(::testing::Test::HasFailure()) << name;
            ASSERT_EQ(started.board.count_text, std::to_string(started.world.cells().size()))
                << name;
        }
    }
}

TEST(PaintedStep, RefreshesTheAgeAtTheLastPointerPosition) {
    StartedBoard started;
    World& world = started.world;
    Board& board = started.board;
    for (auto [x, y] : {std::pair{10, 10}, {11, 10}, {10, 11}, {11, 11}}) {
        world.add_cell(x, y, 0, 0);
    }
    board.redraw_board();
    board.last_x = 10 * 7 + 3;
    board.last_y = 10 * 7 + 3;
    board.next_generation(Paint::on);
    EXPECT_EQ(board.age_text, "Возраст этой клетки 1") << "block after one step";
    board.next_generation(Paint::off);
    EXPECT_EQ(board.age_text, "Возраст этой клетки 2")
        << "unpainted step, the square still shows the cell";
    EXPECT_EQ(board.count_text, "4");
}

}  // namespace
}  // namespace life
