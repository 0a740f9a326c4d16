// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/squares.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace life {
namespace {

TEST(Squares, FloorDivisionRoundsTowardsMinusInfinity) {
    struct Case {
        std::int32_t value, divisor, quotient;
    };
    const Case cases[] = {
        {0, 7, 0},
        {6, 7, 0},
        {7, 7, 1},
        {-1, 7, -1},
        {-7, 7, -1},
        {-8, 7, -2},
        {0, -3, 0},
        {1, -3, -1},
        {3, -3, -1},
        {-3, -3, 1},
        {-4, -3, 1},
        {-1, 1, -1},
        {INT32_MAX, 2, INT32_MAX / 2},
        {INT32_MIN, 2, INT32_MIN / 2},
        {INT32_MIN + 1, 2, INT32_MIN / 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(floor_div(c.value, c.divisor), c.quotient) << c.value << " / " << c.divisor;
}

// Pixels on both sides of a square's edges, at cell sizes 1, 2 and 7; negative pixels are off
// the board on the left or top.
TEST(Squares, APixelLiesInTheSquareThatHoldsIt) {
    struct Case {
        std::int32_t pixel, cell_size, square;
    };
    const Case cases[] = {
        {0, 1, 0},   {5, 1, 5},   {-1, 1, -1}, {0, 2, 0},   {1, 2, 0},   {2, 2, 1},
        {-1, 2, -1}, {-2, 2, -1}, {-3, 2, -2}, {0, 7, 0},   {6, 7, 0},   {7, 7, 1},
        {13, 7, 1},  {14, 7, 2},  {-1, 7, -1}, {-7, 7, -1}, {-8, 7, -2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(square_of(c.pixel, c.cell_size), c.square)
            << "pixel " << c.pixel << " at cell size " << c.cell_size;
    }
}

// Both wraps agree with each other wherever the near one applies, and the plain one reaches
// every distance from the board.
TEST(Squares, APlaceWrapsRoundToTheOppositeEdge) {
    struct Case {
        std::int32_t at, size, place;
    };
    const Case cases[] = {
        {0, 1, 0},  {-1, 1, 0},  {1, 1, 0},         {0, 5, 0},         {4, 5, 4},
        {5, 5, 0},  {-1, 5, 4},  {-5, 5, 0},        {9, 5, 4},         {-6, 5, 4},
        {12, 5, 2}, {-13, 5, 2}, {INT32_MIN, 7, 5}, {INT32_MAX, 7, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wrapped(c.at, c.size), c.place) << c.at << " on " << c.size;
        if (c.at >= -c.size && c.at < 2 * c.size) {
            EXPECT_EQ(wrapped_near(c.at, c.size), c.place) << c.at << " on " << c.size << ", near";
        }
    }
}

}  // namespace
}  // namespace life
