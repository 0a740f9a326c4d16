// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "model/world.h"
#include "platform/canvas.h"

namespace life {

// Colours by age: every live cell's square shown in the colour of its age band, on the screen or
// in a copy of the board's picture, never in the picture itself.
//
// Use: ramp = age_ramp(board.back_color, grid_color); then paint_ages over a copy of the picture
// after every change, or aged_picture for a one-off copy.

inline constexpr int age_bands = 32;
using AgeRamp = std::array<Color, age_bands>;

// floor(log2(age + 1)): 0 for age 0, 1 for 1 and 2, 2 for 3 to 6, ... 31 for 2^31 - 1.
// REQUIRES: age >= 0.
int age_band(std::int32_t age);
// The first age of band `band` (2^band - 1).
std::int64_t band_first_age(int band);

// The ramp, youngest band first: hues from yellow through green, blue and violet to red, each
// band lighter or darker than its neighbours. No colour equals `back` or `grid`: one that would
// is moved to a neighbouring colour. Colours are 0x00BBGGRR.
AgeRamp age_ramp(Color back, Color grid);

// The same colours in another 32-bit order, each through `convert`.
template <typename Convert>
AgeRamp converted(const AgeRamp& ramp, Convert convert) {
    AgeRamp out{};
    for (int band = 0; band < age_bands; ++band)
        out[band] = convert(ramp[band]);
    return out;
}

// For every record of the world's list, in list order: each pixel inside its square (the
// square's pixels but its grid lines, the first column and row) that has the colour `cell` in
// `from` is set in `to` to ramp[age_band(age)]. `from` and `to` are pictures of width x height
// 32-bit pixels, rows one after another, in one pixel order (`cell` and the ramp in it too), and
// distinct. A later record at the same position wins. Returns the rectangle of the pixels
// of `to` whose value changed (empty when none did). The pictures show the board's pixels from
// `origin` on (a part of a board of a chosen size; see Board::origin_col); squares outside them
// are skipped.
// Cost: linear in the listed records times the square's pixels.
Rect paint_ages(const World& world, const AgeRamp& ramp, Color cell, const std::uint32_t* from,
                std::uint32_t* to, int width, int height, std::pair<int, int> origin = {0, 0});

// A copy of the board's picture (0x00BBGGRR, row by row) with every live cell's square in its
// age band's colour of age_ramp(back, grid_color): the picture as the window shows it at zoom 1
// with ages coloured. REQUIRES: the picture exists.
std::vector<Color> aged_picture(const World& world, const Canvas& picture, Color back, Color cell);

// The bands that the ages of the world's listed records fall in: bit b set for band b. For the
// legend, which lists only those. Cost: linear in the listed records.
std::uint32_t bands_present(const World& world);

// How many listed records have a pixel of their square (grid lines included) inside `pixels`,
// a rectangle of picture pixels. For the legend, which sits where it hides the fewest.
// Cost: linear in the listed records.
std::size_t cells_within(const World& world, const Rect& pixels);

}  // namespace life
