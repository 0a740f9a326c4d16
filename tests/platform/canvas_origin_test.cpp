// SPDX-License-Identifier: GPL-3.0-or-later
// A surface that stands for a window onto a larger plane: every drawing call and pixel read in
// the plane's coordinates, the pixels and the changed rectangle in the surface's own.
#include <gtest/gtest.h>

#include <climits>

#include "platform/canvas.h"

namespace life {
namespace {

constexpr Color pen = 0x000001u;
constexpr Color brush = 0x00FF00u;

Canvas window_at(int x, int y) {
    Canvas canvas;
    canvas.make(20, 10);
    canvas.take_dirty();
    canvas.set_origin(x, y);
    return canvas;
}

Color local(const Canvas& canvas, int x, int y) {
    return canvas.pixels()[static_cast<std::size_t>(y) * 20 + static_cast<std::size_t>(x)];
}

TEST(CanvasOrigin, ReadsAndWritesThePlanesPixels) {
    Canvas canvas = window_at(1000, 2000);
    canvas.set_pixel(1019, 2009, brush);
    EXPECT_EQ(local(canvas, 19, 9), brush);
    EXPECT_EQ(canvas.pixel(1019, 2009), brush);
    const Rect dirty = canvas.take_dirty();
    EXPECT_EQ((std::pair{dirty.left, dirty.top}), (std::pair{19, 9})) << "the surface's own";
    const int outside[][2] = {{999, 2000}, {1020, 2000},    {1000, 1999},   {1000, 2010},
                              {19, 9},     {INT_MIN, 2005}, {INT_MAX, 2005}};
    for (const auto& at : outside) {
        EXPECT_EQ(canvas.pixel(at[0], at[1]), no_pixel) << at[0] << ", " << at[1];
        canvas.set_pixel(at[0], at[1], brush);
    }
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(local(canvas, x, y), x == 19 && y == 9 ? brush : 0u) << x << ", " << y;
}

TEST(CanvasOrigin, LinesAndFillsAreClippedToTheWindow) {
    Canvas canvas = window_at(100, 50);
    canvas.set_pen_color(pen);
    // A frame from the plane's (90, 52) to (130, 57): its left and right sides lie outside.
    canvas.move_to(90, 52);
    canvas.line_to(130, 52);
    canvas.line_to(130, 57);
    canvas.line_to(90, 57);
    canvas.line_to(90, 52);
    canvas.set_brush_color(brush);
    canvas.flood_fill_border(105, 54, pen);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            const Color expected = y == 2 || y == 7 ? pen : (y > 2 && y < 7 ? brush : 0u);
            EXPECT_EQ(local(canvas, x, y), expected) << x << ", " << y;
        }
    }
}

TEST(CanvasOrigin, OriginZeroIsTheSurfaceItself) {
    Canvas plain = window_at(0, 0);
    Canvas moved = window_at(5, 5);
    moved.set_origin(0, 0);
    for (Canvas* canvas : {&plain, &moved}) {
        canvas->set_pen_color(pen);
        canvas->move_to(INT_MIN, 3);
        canvas->line_to(INT_MAX, 3);
        EXPECT_EQ(canvas->pixel(0, 3), pen);
        EXPECT_EQ(canvas->pixel(19, 3), pen);
    }
    EXPECT_EQ(plain.pixels(), moved.pixels());
}

}  // namespace
}  // namespace life
