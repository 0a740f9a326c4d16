// SPDX-License-Identifier: GPL-3.0-or-later
// Boards of a chosen size: the geometry they keep, and the step on them against the reference
// step at all four corners, under both edges.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "model/world.h"
#include "model/world_check.h"
#include "tests/model/step_support.h"
#include "tests/reference/reference_step.h"
#include "tests/support/sanitized.h"

namespace life {
namespace {

// Covers worlds whose number of squares is chosen outright instead of following from the area and
// cell size. The first tests check how such a size is set, refused, dropped and handed from one
// world to another. The parameterized test then fills the corners of very small, thin and very
// large boards and steps them beside a reference world, comparing cells, paint calls and internal
// consistency after every step.
TEST(BoardSize, ChosenSizeHoldsWhateverTheCellSizeAndTheArea) {
    World world;
    EXPECT_FALSE(world.chosen_size().has_value());
    ASSERT_TRUE(world.choose_size(BoardSize{300, 200}));
    EXPECT_EQ(world.cols(), 300);
    EXPECT_EQ(world.rows(), 200);
    ASSERT_TRUE(world.set_cell_size(2));
    world.set_area(100, 50);
    EXPECT_EQ(world.cols(), 300) << "a new cell size or area leaves a chosen size";
    EXPECT_EQ(world.rows(), 200);
    // Dropping the choice brings out the area and cell size set meanwhile: 100 / 2 = 50 columns
    // and 50 / 2 = 25 rows.
    ASSERT_TRUE(world.choose_size(std::nullopt));
    EXPECT_EQ(world.cols(), 50) << "back to the area divided by the cell size";
    EXPECT_EQ(world.rows(), 25);
}

TEST(BoardSize, SizesOutsideTheLimitsAreRefused) {
    // Each entry has one side outside 1 to 4096 and the other within it, so both sides must be
    // checked separately. 4096 itself is accepted in the cases at the end.
    const BoardSize refused[] = {{0, 10}, {10, 0}, {-1, 5}, {4097, 1}, {1, 4097}};
    for (const BoardSize size : refused) {
        World world;
        EXPECT_FALSE(world.choose_size(size)) << size.cols << " x " << size.rows;
        EXPECT_FALSE(world.chosen_size().has_value());
        // A refusal must leave the world as it was, here with its default 111 x 96 squares.
        EXPECT_EQ(world.cols(), 111);
        EXPECT_EQ(world.rows(), 96);
    }
}

TEST(BoardSize, SwapAndTakeGeometryCarryTheChosenSize) {
    World chosen, plain;
    ASSERT_TRUE(chosen.choose_size(BoardSize{7, 9}));
    // Makes the field fit the new 7 x 9 size before a cell goes into its last square, 6,8.
    chosen.reset_field();
    chosen.add_cell(6, 8, 0, 0);
    plain.swap(chosen);
    EXPECT_EQ(plain.chosen_size(), (BoardSize{7, 9}));
    EXPECT_EQ(plain.cols(), 7);
    EXPECT_EQ(plain.field().size(), 9u);
    // The swap works both ways: this world now has the default geometry the other one held.
    EXPECT_FALSE(chosen.chosen_size().has_value());
    EXPECT_EQ(chosen.cols(), 111);

    World like;
    like.take_geometry(plain);
    EXPECT_EQ(like.chosen_size(), (BoardSize{7, 9}));
    EXPECT_EQ(like.rows(), 9);
}

struct SizeCase {
    BoardSize size;
    Edges edges;
};

std::string case_name(const SizeCase& c) {
    return std::to_string(c.size.cols) + " x " + std::to_string(c.size.rows) +
           (c.edges == Edges::wrap ? ", wrapped" : ", dead edges");
}

class BoardSizeStep : public ::testing::TestWithParam<SizeCase> {};

// A random block of about half its squares live at each corner (clipped to the board), with
// ages, stepped by the real step and the reference step side by side.
TEST_P(BoardSizeStep, CornersMatchTheReference) {
    const SizeCase c = GetParam();
    const std::string name = case_name(c);
    World world;
    ASSERT_TRUE(world.choose_size(c.size));
    world.reset_field();
    world.set_edges(c.edges);
    reference::ReferenceWorld ref(c.size.rows, c.size.cols, Rule{}, c.edges);
    // The edges play no part in the seed, so the dead and wrapped cases of one size start from the
    // same cells.
    std::mt19937 rng(static_cast<unsigned>(c.size.cols * 7 + c.size.rows));
    const std::int32_t block = 6;
    for (const bool right : {false, true}) {
        for (const bool bottom : {false, true}) {
            for (std::int32_t dy = 0; dy < block; ++dy) {
                for (std::int32_t dx = 0; dx < block; ++dx) {
                    // Blocks on the far sides count inwards from the last column or row, so every
                    // corner square itself is a candidate.
                    const std::int32_t x = right ? c.size.cols - 1 - dx : dx;
                    const std::int32_t y = bottom ? c.size.rows - 1 - dy : dy;
                    // On thin boards the four blocks overlap: with one column, left and right are
                    // the same squares. Squares off the board or already filled are skipped, and
                    // the bounds come first because the field lookup needs a valid position.
                    if (x < 0 || y < 0 || x >= c.size.cols || y >= c.size.rows ||
                        world.field()[y][x] != nullptr || rng() % 2 == 0)
                        continue;
                    // Ages run from 0 to 4, and both worlds get the same one.
                    const auto age = static_cast<std::int32_t>(rng() % 5);
                    world.add_cell(x, y, 0, age);
                    ref.add(x, y, age);
                }
            }
        }
    }
    // The literal step walks every square, so the largest board takes a share of the steps
    // under the sanitizers (painted and unpainted ones still).
    const bool large = std::int64_t{c.size.cols} * c.size.rows > 1'000'000;
    // Of the sizes below only 4096 x 4096, with 16,777,216 squares, passes the million and takes
    // the reduced count.
    const int steps = large ? testing::sanitized_share(16, 4) : 16;
    for (int step = 1; step <= steps; ++step) {
        // Odd steps run unpainted and even ones painted. The real step is given its recorder
        // either way, so on odd steps the comparison also demands that it makes no paint calls.
        const Paint paint = step % 2 == 0 ? Paint::on : Paint::off;
        testing::RecordingPainter real, literal;
        next_generation(world, paint, &real);
        ref.step(paint == Paint::on ? &literal : nullptr);
        const std::string where = name + ", step " + std::to_string(step);
        ASSERT_EQ(reference::list_of(world), ref.list()) << where;
        ASSERT_EQ(real.calls, literal.calls) << where << ": paint calls";
        // Looks at the world's internal consistency, which can break while the list of cells still
        // matches.
        ASSERT_EQ(world_fault(world), "") << where;
    }
    // Compared once, after the last step: the field's own entries must agree with the reference as
    // well as the list.
    EXPECT_EQ(reference::field_indices_of(world), ref.field_indices()) << name << ": field";
    EXPECT_EQ(world.cols(), c.size.cols) << name;
    EXPECT_EQ(world.rows(), c.size.rows) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, BoardSizeStep,
    ::testing::Values(SizeCase{{1, 1}, Edges::dead}, SizeCase{{1, 1}, Edges::wrap},
                      SizeCase{{1, 4096}, Edges::dead}, SizeCase{{1, 4096}, Edges::wrap},
                      SizeCase{{4096, 1}, Edges::dead}, SizeCase{{4096, 1}, Edges::wrap},
                      SizeCase{{4096, 4096}, Edges::dead}, SizeCase{{4096, 4096}, Edges::wrap},
                      SizeCase{{65, 3}, Edges::wrap}),
    [](const ::testing::TestParamInfo<SizeCase>& info) {
        // googletest allows only letters, digits and underscores in these names and needs each to
        // be unique, so case_name(), with its spaces and comma, cannot serve here.
        return std::to_string(info.param.size.cols) + "x" + std::to_string(info.param.size.rows) +
               (info.param.edges == Edges::wrap ? "_wrapped" : "_dead");
    });

}  // namespace
}  // namespace life
