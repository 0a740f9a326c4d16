// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/picture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace life {
namespace {

// A surface of the given size whose pixels take the colours in turn, in runs of `run` pixels.
Canvas surface(int width, int height, const std::vector<Color>& colors, int run) {
    Canvas canvas;
    canvas.make(width, height);
    std::vector<Color> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = colors[(i / static_cast<std::size_t>(run)) % colors.size()];
    canvas.replace_pixels(std::move(pixels));
    return canvas;
}

// A copy puts every pixel back, whatever the number of colours (the packing holds four, a fifth
// takes the plain copy), the order they first appear in, their runs, and a pixel count that is
// not a multiple of four; under new colours the old background and cell colours take them.
TEST(Picture, PutsEveryPixelBackAndRecoloursBackgroundAndCells) {
    constexpr Color back = 0x804000u;
    constexpr Color cell = 0x00E53Fu;
    const struct {
        const char* name;
        int width, height;
        std::vector<Color> colors;
        int run;
        bool packed;  // a quarter byte a pixel, or four bytes
    } cases[] = {
        {"one colour", 7, 3, {back}, 1, true},
        {"grid, background, cells alternating", 9, 5, {0u, back, 0u, cell, back}, 1, true},
        {"the cells first, runs of three", 13, 7, {cell, 0u, back}, 3, true},
        {"four colours, the last one late", 11, 11, {back, cell, 0u, back, cell, 777u}, 2, true},
        {"five colours", 10, 3, {back, cell, 0u, 777u, 0x123456u}, 1, false},
        {"a fifth late", 6, 6, {back, cell, 0u, 777u, back, cell, 0u, 777u, 0xABCDEFu}, 4, false},
    };
    constexpr Color new_back = 0x111111u;
    constexpr Color new_cell = 0x222222u;
    for (const auto& c : cases) {
        const Canvas original = surface(c.width, c.height, c.colors, c.run);
        const Picture picture(original, back, cell);
        const std::size_t pixels = static_cast<std::size_t>(c.width * c.height);
        if (c.packed)
            EXPECT_LE(picture.bytes(), sizeof(Picture) + 4 * sizeof(Color) + (pixels + 3) / 4)
                << c.name;
        else
            EXPECT_GE(picture.bytes(), pixels * sizeof(Color)) << c.name;
        Canvas copy;
        copy.make(c.width, c.height);
        picture.restore(copy, back, cell);
        EXPECT_EQ(copy.pixels(), original.pixels()) << c.name;
        picture.restore(copy, new_back, new_cell);
        for (std::size_t i = 0; i < copy.pixels().size(); ++i) {
            const Color was = original.pixels()[i];
            const Color want = was == back ? new_back : was == cell ? new_cell : was;
            ASSERT_EQ(copy.pixels()[i], want) << c.name << ", pixel " << i;
        }
    }
}

}  // namespace
}  // namespace life
