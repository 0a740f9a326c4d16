// SPDX-License-Identifier: GPL-3.0-or-later
// Colours by age: the bands, the ramp, and the squares painted by age, checked pixel by pixel.
#include "board/age_colours.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "board/board.h"
#include "board_support.h"

namespace life {
namespace {

TEST(AgeColoursTest, BandIsTheFloorOfLog2OfAgePlusOne) {
    const std::int32_t largest = std::numeric_limits<std::int32_t>::max();
    const std::pair<std::int32_t, int> cases[] = {{0, 0},
                                                  {1, 1},
                                                  {2, 1},
                                                  {3, 2},
                                                  {6, 2},
                                                  {7, 3},
                                                  {14, 3},
                                                  {15, 4},
                                                  {1000, 9},
                                                  {(1 << 30) - 2, 29},
                                                  {(1 << 30) - 1, 30},
                                                  {largest - 1, 30},
                                                  {largest, 31}};
    for (const auto& [age, band] : cases) {
        EXPECT_EQ(age_band(age), band) << "age " << age;
        EXPECT_LE(band_first_age(band), age) << "first age of band " << band;
        if (band < 31) {
            EXPECT_GT(band_first_age(band + 1), age) << "first age of band " << band + 1;
        }
    }
}

// The ramp's 32 colours differ from each other, from the background and from the grid, also when
// the background is one of the ramp's own colours.
TEST(AgeColoursTest, RampColoursAreDistinctAndAvoidBackgroundAndGrid) {
    std::vector<Color> backs = {default_back_color, 0xFFFFFFu, 0u};
    for (Color colour : age_ramp(default_back_color, grid_color))
        backs.push_back(colour);
    for (Color back : backs) {
        const AgeRamp ramp = age_ramp(back, grid_color);
        const std::set<Color> distinct(ramp.begin(), ramp.end());
        EXPECT_EQ(distinct.size(), std::size_t(age_bands)) << "background " << std::hex << back;
        EXPECT_EQ(distinct.count(back), 0u) << "background " << std::hex << back;
        EXPECT_EQ(distinct.count(grid_color), 0u) << "background " << std::hex << back;
        for (Color colour : ramp)
            EXPECT_EQ(colour >> 24, 0u) << "a 24-bit colour, background " << std::hex << back;
    }
}

// Every pixel of the aged copy: inside a listed cell's square it has the colour of the cell's
// band (the last record at a position winning), everywhere else the picture's own.
void expect_aged(const testing::StartedBoard& s, const std::vector<Color>& aged, const char* name) {
    const Canvas& picture = s.board.image1.surface();
    const AgeRamp ramp = age_ramp(s.board.back_color, grid_color);
    const int size = s.world.cell_size();
    std::vector<int> age_at(std::size_t(picture.width() * picture.height()), -1);
    for (const cell* record : s.world.cells())
        for (int y = record->y * size + 1; y < (record->y + 1) * size; ++y)
            for (int x = record->x * size + 1; x < (record->x + 1) * size; ++x)
                age_at[std::size_t(y * picture.width() + x)] = record->age;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const int age = age_at[std::size_t(y * picture.width() + x)];
            const Color want = age >= 0 ? ramp[age_band(age)] : picture.pixel(x, y);
            ASSERT_EQ(aged[std::size_t(y * picture.width() + x)], want)
                << name << ": pixel " << x << "," << y;
        }
    }
}

TEST(AgeColoursTest, AgedPictureColoursEachLiveSquareByItsAge) {
    for (int size : {2, 3, 7, 20}) {
        testing::StartedBoard s;
        resize_board(s.board, size);
        const int ages[] = {0, 1, 2, 3, 7, 100, 65535, std::numeric_limits<std::int32_t>::max()};
        int k = 0;
        for (int age : ages) {
            s.world.add_cell(k % s.world.cols(), (k * 3) % s.world.rows(), 0, age);
            ++k;
        }
        s.world.add_cell(s.world.cols() - 1, s.world.rows() - 1, 0, 5);  // the last square
        s.board.redraw_board();
        const std::string name = "cell size " + std::to_string(size);
        expect_aged(
            s,
            aged_picture(s.world, s.board.image1.surface(), s.board.back_color, s.board.cell_color),
            name.c_str());
    }
}

// Painting again over an up-to-date copy changes nothing and says so; a generation that moves
// the block's ages into another band changes just the block's squares.
TEST(AgeColoursTest, PaintAgesReportsTheChangedRectangle) {
    testing::StartedBoard s;
    for (const auto& [x, y] : {std::pair{3, 4}, {4, 4}, {3, 5}, {4, 5}})
        s.world.add_cell(x, y, 0, 0);
    s.board.redraw_board();
    const Canvas& picture = s.board.image1.surface();
    const AgeRamp ramp = age_ramp(s.board.back_color, grid_color);
    std::vector<Color> aged = picture.pixels();
    const auto paint = [&] {
        return paint_ages(s.world, ramp, s.board.cell_color, picture.pixels().data(), aged.data(),
                          picture.width(), picture.height());
    };
    const struct {
        const char* name;
        int steps;
        Rect changed;
    } cases[] = {
        {"first paint", 0, {3 * 7 + 1, 4 * 7 + 1, 5 * 7, 6 * 7}},   {"painted again", 0, {}},
        {"age 1: band 1", 1, {3 * 7 + 1, 4 * 7 + 1, 5 * 7, 6 * 7}}, {"age 2: still band 1", 1, {}},
        {"age 3: band 2", 1, {3 * 7 + 1, 4 * 7 + 1, 5 * 7, 6 * 7}},
    };
    for (const auto& c : cases) {
        for (int k = 0; k < c.steps; ++k)
            s.board.next_generation(Paint::on);
        const Rect changed = paint();
        EXPECT_EQ(changed.left, c.changed.left) << c.name;
        EXPECT_EQ(changed.top, c.changed.top) << c.name;
        EXPECT_EQ(changed.right, c.changed.right) << c.name;
        EXPECT_EQ(changed.bottom, c.changed.bottom) << c.name;
        expect_aged(s, aged, c.name);
    }
}

}  // namespace
}  // namespace life
