#include <gtest/gtest.h>

#include <string>

#include "board/board.h"
#include "tests/board/board_support.h"

namespace life {
namespace {

using testing::StartedBoard;
using testing::set_size;

// A second board over the same world with a surface of the main surface's size, repainted
// from the field: what a painted step must leave.
struct Redrawn {
    Board fresh;
    explicit Redrawn(const Board& painted, World& world) : fresh(world) {
        fresh.back_color = painted.back_color;
        fresh.cell_color = painted.cell_color;
        fresh.image1.set_width(painted.image1.surface().width());
        fresh.image1.set_height(painted.image1.surface().height());
        fresh.image1.canvas();
        fresh.fit_image();
    }
    const std::vector<Color>& pixels() {
        fresh.redraw_board();
        return fresh.image1.surface().pixels();
    }
};

TEST(PaintedStep, LeavesTheSurfaceARedrawFromTheFieldWouldPaint) {
    struct Case {
        std::int32_t size;
        int percent;
        int steps;
    };
    const Case cases[] = {{2, 35, 10}, {7, 30, 30}, {10, 40, 30}, {150, 50, 10}, {7, 8, 30}};
    for (const auto& c : cases) {
        StartedBoard started;
        set_size(started.board, c.size);
        testing::add_random_cells(started.world, static_cast<unsigned>(c.size * 31 + c.percent), c.percent);
        started.board.redraw_board();
        Redrawn redrawn(started.board, started.world);
        for (int step = 1; step <= c.steps; ++step) {
            started.board.next_generation(Paint::on);
            const std::string name = "size " + std::to_string(c.size) + ", " +
                                     std::to_string(c.percent) + "%, step " + std::to_string(step);
            ASSERT_EQ(started.board.image1.surface().pixels(), redrawn.pixels())
                << name;
            ASSERT_EQ(started.board.count_text, std::to_string(started.world.cells().size())) << name;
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
    EXPECT_EQ(board.age_text, "Возраст этой клетки 2") << "unpainted step, the square still shows the cell";
    EXPECT_EQ(board.count_text, "4");
}

}  // namespace
}  // namespace life
