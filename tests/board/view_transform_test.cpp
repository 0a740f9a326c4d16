// SPDX-License-Identifier: GPL-3.0-or-later
// The view of a zoomed picture: clamping, zooming at a point, panning, pointer mapping and the
// zoomed copy.
#include "board/view_transform.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace life {
namespace {

ViewTransform view(int zoom, int x, int y) { return ViewTransform{100, 80, zoom, x, y}; }

TEST(ViewTransformTest, ClampKeepsTheViewInsideThePicture) {
    struct Case {
        const char* name;
        ViewTransform given;
        int x;
        int y;
    };
    const Case cases[] = {
        {"zoom 1 has no room", view(1, 5, 7), 0, 0},
        {"inside at zoom 2", view(2, 50, 40), 50, 40},
        {"past the right and bottom at zoom 2", view(2, 101, 81), 100, 80},
        {"before the left and top", view(4, -3, -1), 0, 0},
        {"last offset at zoom 16", view(16, 1500, 1200), 1500, 1200},
        {"zoom 0 becomes 1", view(0, 9, 9), 0, 0},
    };
    for (const Case& c : cases) {
        ViewTransform v = c.given;
        v.clamp();
        EXPECT_EQ(v.x, c.x) << c.name;
        EXPECT_EQ(v.y, c.y) << c.name;
        EXPECT_GE(v.zoom, 1) << c.name;
    }
}

TEST(ViewTransformTest, PointerMapsToThePicturePixelUnderIt) {
    struct Case {
        const char* name;
        ViewTransform v;
        int at_x;
        int at_y;
        int picture_x;
        int picture_y;
    };
    const Case cases[] = {
        {"zoom 1 is the identity", view(1, 0, 0), 37, 41, 37, 41},
        {"zoom 2, no offset", view(2, 0, 0), 37, 41, 18, 20},
        {"zoom 3 with offset", view(3, 30, 9), 0, 0, 10, 3},
        {"zoom 3, last pixel of a block", view(3, 30, 9), 2, 2, 10, 3},
        {"zoom 3, first pixel of the next", view(3, 30, 9), 3, 3, 11, 4},
        {"off the view to the left and top", view(4, 0, 0), -1, -5, -1, -2},
        {"off the view to the right", view(2, 100, 80), 100, 80, 100, 80},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.v.to_picture_x(c.at_x), c.picture_x) << c.name;
        EXPECT_EQ(c.v.to_picture_y(c.at_y), c.picture_y) << c.name;
    }
}

// Every view position and every pair of zooms: the picture pixel under the position stays under
// it, unless the view was stopped at an edge.
TEST(ViewTransformTest, ZoomAtKeepsThePixelUnderThePointer) {
    for (int from : zoom_steps) {
        for (int to : zoom_steps) {
            for (int at = 0; at < 100; at += 7) {
                ViewTransform v = view(from, 37 * (from - 1), 21 * (from - 1));
                const int before_x = v.to_picture_x(at);
                const int before_y = v.to_picture_y(at * 4 / 5);
                v.zoom_at(to, at, at * 4 / 5);
                const std::string name = "x" + std::to_string(from) + " to x" + std::to_string(to) +
                                         " at " + std::to_string(at);
                EXPECT_EQ(v.zoom, to) << name;
                const bool x_at_edge = v.x == 0 || v.x == 100 * (to - 1);
                const bool y_at_edge = v.y == 0 || v.y == 80 * (to - 1);
                if (!x_at_edge) {
                    EXPECT_EQ(v.to_picture_x(at), before_x) << name;
                }
                if (!y_at_edge) {
                    EXPECT_EQ(v.to_picture_y(at * 4 / 5), before_y) << name;
                }
            }
        }
    }
}

TEST(ViewTransformTest, ZoomCentreAndPan) {
    ViewTransform v = view(1, 0, 0);
    v.zoom_centre(2);
    EXPECT_EQ(v, view(2, 50, 40)) << "centre at x2";
    EXPECT_EQ(v.to_picture_x(50), 50) << "the middle pixel stays in the middle";
    v.zoom_centre(1);
    EXPECT_EQ(v, view(1, 0, 0)) << "back to x1";
    v.zoom_centre(4);
    v.pan(-1000, 10);
    EXPECT_EQ(v.x, 0) << "pan stops at the left edge";
    v.pan(10000, 10000);
    EXPECT_EQ(v.x, 300) << "pan stops at the right edge";
    EXPECT_EQ(v.y, 240) << "pan stops at the bottom edge";
    EXPECT_EQ(v.shown().right, 100) << "the last column shows";
    EXPECT_EQ(v.shown().left, 75) << "a quarter of the width shows";
}

TEST(ViewTransformTest, ZoomSteps) {
    const int in[][2] = {{1, 2},  {2, 3},   {3, 4},   {4, 6}, {6, 8},
                         {8, 12}, {12, 16}, {16, 16}, {5, 6}};
    for (const auto& [from, to] : in)
        EXPECT_EQ(zoom_in_step(from), to) << "in from " << from;
    const int out[][2] = {{16, 12}, {12, 8}, {8, 6}, {6, 4}, {4, 3},
                          {3, 2},   {2, 1},  {1, 1}, {5, 4}};
    for (const auto& [from, to] : out)
        EXPECT_EQ(zoom_out_step(from), to) << "out from " << from;
}

// Every pixel of the zoomed copy against the pixel it maps to, for whole and partial areas.
TEST(ViewTransformTest, MagnifyCopiesThePixelUnderEveryViewPixel) {
    const int width = 23;
    const int height = 17;
    std::vector<std::uint32_t> picture(width * height);
    std::mt19937 random(3);
    for (std::uint32_t& pixel : picture)
        pixel = random();
    for (int zoom : zoom_steps) {
        ViewTransform v{width, height, zoom, 0, 0};
        v.pan(5 * zoom + 3, 2 * zoom + 1);
        const Rect areas[] = {{0, 0, width, height}, {3, 4, 11, 9}, {-2, -2, 50, 50}};
        for (const Rect& area : areas) {
            std::vector<std::uint32_t> shown(width * height, 0u);
            magnify(v, picture.data(), shown.data(), area);
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const bool inside =
                        x >= area.left && x < area.right && y >= area.top && y < area.bottom;
                    const std::uint32_t want =
                        inside ? picture[v.to_picture_y(y) * width + v.to_picture_x(x)] : 0u;
                    ASSERT_EQ(shown[y * width + x], want)
                        << "zoom " << zoom << " area " << area.left << "," << area.top << " at "
                        << x << "," << y;
                }
            }
        }
    }
}

}  // namespace
}  // namespace life
