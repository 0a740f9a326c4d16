// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/canvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace life {
namespace {

constexpr Color red = 0x0000FFu;
constexpr Color border = 0x000309u;
constexpr Color green = 0x00FF00u;

using Point = std::pair<int, int>;

// Checks every pixel of the surface against `rule`, naming the case and the first wrong pixel.
void expect_pixels(const Canvas& canvas, const std::function<Color(int, int)>& rule,
                   const std::string& name) {
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (canvas.pixel(x, y) != rule(x, y)) {
                ADD_FAILURE() << name << ": pixel (" << x << ", " << y << ") is " << std::hex
                              << canvas.pixel(x, y) << ", expected " << rule(x, y);
                return;
            }
        }
    }
}

Canvas black_canvas(int width, int height) {
    Canvas canvas;
    canvas.make(width, height);
    canvas.take_dirty();
    return canvas;
}

TEST(Canvas, MakeCreatesBlackSurfaceOnceOnly) {
    Canvas canvas;
    EXPECT_FALSE(canvas.exists());
    EXPECT_EQ(canvas.pixel(0, 0), no_pixel) << "before make";
    canvas.make(5, 3);
    ASSERT_TRUE(canvas.exists());
    EXPECT_EQ(canvas.width(), 5);
    EXPECT_EQ(canvas.height(), 3);
    expect_pixels(
        canvas, [](int, int) { return 0u; }, "fresh surface");
    canvas.set_pixel(1, 1, red);
    canvas.make(9, 9);
    EXPECT_EQ(canvas.width(), 5) << "second make keeps the size";
    EXPECT_EQ(canvas.height(), 3) << "second make keeps the size";
    EXPECT_EQ(canvas.pixel(1, 1), red) << "second make keeps the pixels";
}

TEST(Canvas, PixelOutsideIsNoPixelAndSetPixelOutsideIsIgnored) {
    Canvas canvas = black_canvas(4, 3);
    const Point outside[] = {{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {INT_MIN, INT_MIN}, {INT_MAX, 1}};
    for (const auto& [x, y] : outside) {
        EXPECT_EQ(canvas.pixel(x, y), no_pixel) << "at " << x << ", " << y;
        canvas.set_pixel(x, y, red);
    }
    expect_pixels(
        canvas, [](int, int) { return 0u; }, "after writes outside");
    EXPECT_TRUE(canvas.take_dirty().empty()) << "writes outside change nothing";
}

TEST(Canvas, SurfaceKeepsOnly24BitColours) {
    Canvas canvas = black_canvas(3, 3);
    canvas.set_pixel(0, 0, 0xFF123456u);
    EXPECT_EQ(canvas.pixel(0, 0), 0x123456u) << "set_pixel";
    canvas.set_brush_color(no_pixel);
    canvas.flood_fill_border(1, 1, border);
    EXPECT_EQ(canvas.pixel(2, 2), 0x00FFFFFFu) << "fill with all bits set";
}

struct StraightLine {
    const char* name;
    Point from;
    Point to;
    std::function<bool(int, int)> lit;
};

TEST(Canvas, StraightLinesLeaveOutTheEndPointAndClip) {
    const StraightLine cases[] = {
        {"rightward", {1, 2}, {6, 2}, [](int x, int y) { return y == 2 && x >= 1 && x <= 5; }},
        {"leftward", {6, 2}, {1, 2}, [](int x, int y) { return y == 2 && x >= 2 && x <= 6; }},
        {"downward", {3, 0}, {3, 4}, [](int x, int y) { return x == 3 && y >= 0 && y <= 3; }},
        {"upward", {3, 4}, {3, 0}, [](int x, int y) { return x == 3 && y >= 1 && y <= 4; }},
        {"one pixel", {2, 2}, {3, 2}, [](int x, int y) { return x == 2 && y == 2; }},
        {"zero length", {2, 2}, {2, 2}, [](int, int) { return false; }},
        {"whole row", {INT_MIN, 3}, {INT_MAX, 3}, [](int, int y) { return y == 3; }},
        {"whole column", {7, INT_MAX}, {7, INT_MIN}, [](int x, int) { return x == 7; }},
        {"ends at the edge", {0, 5}, {8, 5}, [](int, int y) { return y == 5; }},
        {"starts past the edge", {20, 1}, {5, 1}, [](int x, int y) { return y == 1 && x >= 6; }},
        {"row above", {-5, -1}, {50, -1}, [](int, int) { return false; }},
        {"column right of it", {8, -5}, {8, 50}, [](int, int) { return false; }},
    };
    for (const auto& line : cases) {
        Canvas canvas = black_canvas(8, 6);
        canvas.set_pen_color(red);
        canvas.move_to(line.from.first, line.from.second);
        canvas.line_to(line.to.first, line.to.second);
        expect_pixels(
            canvas, [&](int x, int y) { return line.lit(x, y) ? red : 0u; }, line.name);
    }
}

TEST(Canvas, LineToMovesThePenForTheNextLine) {
    Canvas canvas = black_canvas(6, 6);
    canvas.set_pen_color(red);
    canvas.move_to(0, 0);
    canvas.line_to(4, 0);
    canvas.line_to(4, 4);
    canvas.line_to(-1, 4);
    expect_pixels(
        canvas,
        [](int x, int y) {
            const bool top = y == 0 && x <= 3;
            const bool right = x == 4 && y <= 3;
            const bool bottom = y == 4 && x <= 4;
            return top || right || bottom ? red : 0u;
        },
        "three joined lines");
}

// Every lit pixel of a sloped line on a surface, as a set.
std::set<Point> lit_pixels(const Canvas& canvas) {
    std::set<Point> lit;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (canvas.pixel(x, y) != 0u) {
                lit.insert({x, y});
            }
        }
    }
    return lit;
}

TEST(Canvas, SlopedLinesStepOncePerMajorColumnAndStayNearTheIdealLine) {
    const std::pair<Point, Point> cases[] = {
        {{0, 0}, {9, 9}},  {{0, 0}, {12, 5}}, {{12, 9}, {1, 2}},
        {{3, 14}, {8, 0}}, {{0, 7}, {15, 6}},
    };
    for (const auto& [from, to] : cases) {
        Canvas canvas = black_canvas(16, 16);
        canvas.set_pen_color(red);
        canvas.move_to(from.first, from.second);
        canvas.line_to(to.first, to.second);
        const std::set<Point> lit = lit_pixels(canvas);
        const int dx = to.first - from.first;
        const int dy = to.second - from.second;
        const int major = std::max(std::abs(dx), std::abs(dy));
        const std::string name = std::to_string(from.first) + "," + std::to_string(from.second) +
                                 " to " + std::to_string(to.first) + "," +
                                 std::to_string(to.second);
        EXPECT_EQ(static_cast<int>(lit.size()), major) << name << ": one pixel per step";
        EXPECT_TRUE(lit.count(from)) << name << ": start drawn";
        EXPECT_FALSE(lit.count(to)) << name << ": end not drawn";
        for (const auto& [x, y] : lit) {
            // Distance from the ideal line along the minor axis, times `major`.
            const long long across =
                std::abs(dx) >= std::abs(dy)
                    ? std::llabs(1LL * (y - from.second) * dx - 1LL * (x - from.first) * dy)
                    : std::llabs(1LL * (x - from.first) * dy - 1LL * (y - from.second) * dx);
            EXPECT_LE(2 * across, major) << name << ": pixel " << x << "," << y << " off the line";
        }
    }
}

TEST(Canvas, ClippedSlopedLineMatchesTheSameLineDrawnWhole) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-40, 60);
    for (int trial = 0; trial < 300; ++trial) {
        const int x0 = coordinate(random), y0 = coordinate(random);
        const int x1 = coordinate(random), y1 = coordinate(random);
        Canvas whole = black_canvas(200, 200);
        whole.set_pen_color(red);
        whole.move_to(x0 + 100, y0 + 100);
        whole.line_to(x1 + 100, y1 + 100);
        Canvas small = black_canvas(20, 20);
        small.set_pen_color(red);
        small.move_to(x0, y0);
        small.line_to(x1, y1);
        expect_pixels(
            small, [&](int x, int y) { return whole.pixel(x + 100, y + 100); },
            "line " + std::to_string(trial));
    }
}

TEST(Canvas, LongSlopedLinesAcrossThe32BitRangeStayExact) {
    Canvas diagonal = black_canvas(8, 6);
    diagonal.set_pen_color(red);
    diagonal.move_to(INT_MIN, INT_MIN);
    diagonal.line_to(INT_MAX, INT_MAX);
    expect_pixels(
        diagonal, [](int x, int y) { return x == y ? red : 0u; }, "full diagonal");

    // Slope (2^32 - 3) / (2^32 - 1): at column k >= 0 the ideal row is
    // k - 1 - (2k + 1) / (2^32 - 1).
    Canvas steep = black_canvas(8, 6);
    steep.set_pen_color(red);
    steep.move_to(INT_MIN, INT_MIN);
    steep.line_to(INT_MAX, INT_MAX - 2);
    expect_pixels(
        steep, [](int x, int y) { return y == x - 1 ? red : 0u; }, "near diagonal");

    // Rises by one row over 2^32 - 1 columns: the step falls exactly between columns -1 and 0.
    Canvas shallow = black_canvas(8, 6);
    shallow.set_pen_color(red);
    shallow.move_to(INT_MIN, 0);
    shallow.line_to(INT_MAX, 1);
    expect_pixels(
        shallow, [](int, int y) { return y == 1 ? red : 0u; }, "one-row rise");
}

// A square ring of border pixels from (2, 2) to (6, 6) on a 9 x 9 black surface.
Canvas ring_canvas() {
    Canvas canvas = black_canvas(9, 9);
    canvas.set_pen_color(border);
    canvas.move_to(2, 2);
    canvas.line_to(6, 2);
    canvas.line_to(6, 6);
    canvas.line_to(2, 6);
    canvas.line_to(2, 2);
    canvas.take_dirty();
    return canvas;
}

bool on_ring(int x, int y) {
    const bool in_box = x >= 2 && x <= 6 && y >= 2 && y <= 6;
    return in_box && (x == 2 || x == 6 || y == 2 || y == 6);
}

bool inside_ring(int x, int y) { return x >= 3 && x <= 5 && y >= 3 && y <= 5; }

TEST(Canvas, FillInsideARingStopsAtTheRing) {
    Canvas canvas = ring_canvas();
    canvas.set_brush_color(red);
    canvas.flood_fill_border(4, 4, border);
    expect_pixels(
        canvas, [](int x, int y) { return on_ring(x, y)       ? border
                                          : inside_ring(x, y) ? red
                                                              : 0u; },
        "inside ring");
    const Rect dirty = canvas.take_dirty();
    EXPECT_EQ(dirty.left, 3);
    EXPECT_EQ(dirty.top, 3);
    EXPECT_EQ(dirty.right, 6);
    EXPECT_EQ(dirty.bottom, 6);
}

TEST(Canvas, FillOutsideARingReachesEveryEdgeAndLeavesTheInside) {
    Canvas canvas = ring_canvas();
    canvas.set_brush_color(red);
    canvas.flood_fill_border(0, 8, border);
    expect_pixels(
        canvas, [](int x, int y) { return on_ring(x, y)       ? border
                                          : inside_ring(x, y) ? 0u
                                                              : red; },
        "outside ring");
}

TEST(Canvas, FillPaintsEveryNonBorderColourOfTheRegion) {
    Canvas canvas = black_canvas(6, 4);
    canvas.set_pixel(1, 1, green);
    canvas.set_pixel(4, 2, 0x123456u);
    canvas.set_brush_color(red);
    canvas.flood_fill_border(5, 3, border);
    expect_pixels(
        canvas, [](int, int) { return red; }, "mixed colours");
}

// A surface drawn from a picture, one character per pixel: '.' black, '#' the border colour,
// 'g' green, 'r' red.
Color picture_color(char c) {
    switch (c) {
        case '#': return border;
        case 'g': return green;
        case 'r': return red;
        default: return 0u;
    }
}

Canvas picture_canvas(const std::vector<std::string>& rows) {
    Canvas canvas = black_canvas(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            canvas.set_pixel(static_cast<int>(x), static_cast<int>(y), picture_color(rows[y][x]));
        }
    }
    canvas.take_dirty();
    return canvas;
}

void expect_picture(const Canvas& canvas, const std::vector<std::string>& rows,
                    const std::string& name) {
    ASSERT_EQ(canvas.height(), static_cast<int>(rows.size())) << name;
    ASSERT_EQ(canvas.width(), static_cast<int>(rows[0].size())) << name;
    expect_pixels(
        canvas, [&](int x, int y) { return picture_color(rows[y][x]); }, name);
}

TEST(Canvas, FillWithBrushEqualToOldOrBorderColourEnds) {
    // The brush has the start pixel's colour, black. The fill still covers every pixel of the
    // region that is not the border colour, the green and red ones that only black pixels lead
    // to included; the ring's inside is another region and keeps its colours.
    Canvas same = picture_canvas({
        "..g.....r",
        ".g.g.....",
        "..#####..",
        "..#...#.g",
        "r.#.g.#..",
        "..#..r#..",
        "..#####..",
        "g......rg",
        "...g.....",
    });
    same.set_brush_color(0u);
    same.flood_fill_border(0, 0, border);
    expect_picture(same,
                   {
                       ".........",
                       ".........",
                       "..#####..",
                       "..#...#..",
                       "..#.g.#..",
                       "..#..r#..",
                       "..#####..",
                       ".........",
                       ".........",
                   },
                   "brush = old");
    EXPECT_FALSE(same.take_dirty().empty()) << "brush = old still paints";

    Canvas as_border = ring_canvas();
    as_border.set_brush_color(border);
    as_border.flood_fill_border(4, 4, border);
    expect_pixels(
        as_border, [](int x, int y) { return on_ring(x, y) || inside_ring(x, y) ? border : 0u; },
        "brush = border");
}

TEST(Canvas, FillFromBorderOrOutsidePaintsNothing) {
    const Point starts[] = {{2, 2}, {6, 4}, {-1, 4}, {4, 9}, {INT_MIN, INT_MAX}};
    for (const auto& [x, y] : starts) {
        Canvas canvas = ring_canvas();
        canvas.set_brush_color(red);
        canvas.flood_fill_border(x, y, border);
        const std::string name = "start " + std::to_string(x) + "," + std::to_string(y);
        expect_pixels(
            canvas, [](int px, int py) { return on_ring(px, py) ? border : 0u; }, name);
        EXPECT_TRUE(canvas.take_dirty().empty()) << name;
    }
    Canvas unmade;
    unmade.flood_fill_border(0, 0, border);
    EXPECT_FALSE(unmade.exists()) << "fill before make";
}

TEST(Canvas, FillIsFourConnectedSoADiagonalGapDoesNotLeak) {
    Canvas canvas = black_canvas(8, 8);
    for (int i = 0; i < 8; ++i) {
        canvas.set_pixel(i, i, border);
    }
    canvas.set_brush_color(red);
    canvas.flood_fill_border(7, 0, border);
    expect_pixels(
        canvas, [](int x, int y) { return x == y  ? border
                                          : x > y ? red
                                                  : 0u; }, "diagonal wall");
}

// The fill's rule stated plainly: breadth-first over 4-neighbours that are not border pixels.
std::vector<bool> reference_region(const Canvas& canvas, int x, int y, Color wall) {
    const int w = canvas.width();
    std::vector<bool> in(static_cast<std::size_t>(w) * canvas.height(), false);
    if (canvas.pixel(x, y) == wall || canvas.pixel(x, y) == no_pixel) {
        return in;
    }
    std::deque<Point> queue{{x, y}};
    in[y * w + x] = true;
    while (!queue.empty()) {
        const auto [px, py] = queue.front();
        queue.pop_front();
        const Point next[] = {{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}};
        for (const auto& [nx, ny] : next) {
            const Color c = canvas.pixel(nx, ny);
            if (c != no_pixel && c != wall && !in[ny * w + nx]) {
                in[ny * w + nx] = true;
                queue.push_back({nx, ny});
            }
        }
    }
    return in;
}

TEST(Canvas, FillAgreesWithABreadthFirstFillOnRandomMazes) {
    std::mt19937 random(11);
    for (int trial = 0; trial < 200; ++trial) {
        const int w = 3 + static_cast<int>(random() % 30);
        const int h = 3 + static_cast<int>(random() % 30);
        Canvas canvas = black_canvas(w, h);
        const unsigned density = 20 + random() % 40;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const unsigned roll = random() % 100;
                canvas.set_pixel(x, y, roll < density ? border : roll % 2 ? green : 0u);
            }
        }
        const int sx = static_cast<int>(random() % w);
        const int sy = static_cast<int>(random() % h);
        const std::vector<Color> before = canvas.pixels();
        const std::vector<bool> region = reference_region(canvas, sx, sy, border);
        canvas.set_brush_color(trial % 3 == 0 ? green : red);
        canvas.flood_fill_border(sx, sy, border);
        expect_pixels(
            canvas,
            [&](int x, int y) {
                return region[y * w + x] ? canvas.brush_color() : before[y * w + x];
            },
            "maze " + std::to_string(trial));
    }
}

TEST(Canvas, FillSurfaceCoversPixelsOfAnyColour) {
    Canvas canvas = ring_canvas();
    canvas.set_brush_color(green);
    canvas.fill_surface();
    expect_pixels(
        canvas, [](int, int) { return green; }, "whole surface");
    const Rect dirty = canvas.take_dirty();
    EXPECT_EQ(dirty.right - dirty.left, 9);
    EXPECT_EQ(dirty.bottom - dirty.top, 9);
}

TEST(Canvas, DirtyRectangleGrowsWithEveryChangeAndIsForgottenWhenTaken) {
    Canvas canvas;
    canvas.make(10, 10);
    Rect dirty = canvas.take_dirty();
    EXPECT_EQ(dirty.right, 10) << "make marks the whole surface";
    EXPECT_EQ(dirty.bottom, 10) << "make marks the whole surface";
    EXPECT_TRUE(canvas.take_dirty().empty()) << "taken twice";
    canvas.set_pixel(2, 3, red);
    canvas.set_pen_color(red);
    canvas.move_to(5, 7);
    canvas.line_to(8, 7);
    dirty = canvas.take_dirty();
    EXPECT_EQ(dirty.left, 2);
    EXPECT_EQ(dirty.top, 3);
    EXPECT_EQ(dirty.right, 8);
    EXPECT_EQ(dirty.bottom, 8);
}

}  // namespace
}  // namespace life
