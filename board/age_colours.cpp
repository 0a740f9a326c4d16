// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/age_colours.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "board/board.h"

namespace life {

namespace {

// 0x00BBGGRR from a hue in degrees, a saturation and a value in [0, 1].
Color from_hsv(double hue, double saturation, double value) {
    const double c = value * saturation;
    const double h = std::fmod(hue, 360.0) / 60.0;
    const double x = c * (1 - std::abs(std::fmod(h, 2.0) - 1));
    double r = 0;
    double g = 0;
    double b = 0;
    switch (int(h)) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    const double m = value - c;
    const auto byte = [&](double channel) { return Color(std::lround((channel + m) * 255)); };
    return byte(r) | byte(g) << 8 | byte(b) << 16;
}

}  // namespace

int age_band(std::int32_t age) { return std::bit_width(std::uint32_t(age) + 1u) - 1; }

std::int64_t band_first_age(int band) { return (std::int64_t{1} << band) - 1; }

AgeRamp age_ramp(Color back, Color grid) {
    AgeRamp ramp{};
    for (int band = 0; band < age_bands; ++band) {
        // Yellow (60 degrees) round through green, cyan, blue and magenta to red (360).
        const double hue = 60.0 + band * 300.0 / (age_bands - 1);
        const double value = band % 2 == 0 ? 1.0 : 0.72;
        const double saturation = band % 4 < 2 ? 0.95 : 0.7;
        Color colour = from_hsv(hue, saturation, value);
        while (colour == (back & 0xFFFFFFu) || colour == (grid & 0xFFFFFFu))
            colour ^= 0x010101u;
        ramp[band] = colour;
    }
    return ramp;
}

Rect paint_ages(const World& world, const AgeRamp& ramp, Color cell, const std::uint32_t* from,
                std::uint32_t* to, int width, int height, std::pair<int, int> origin) {
    const int s = world.cell_size();
    int left = width;
    int top = height;
    int right = 0;
    int bottom = 0;
    for (const life::cell* record : world.cells()) {
        const Color colour = ramp[age_band(std::max(record->age, 0))];
        const std::int64_t left_edge = std::int64_t{record->x} * s + 1 - origin.first;
        const std::int64_t top_edge = std::int64_t{record->y} * s + 1 - origin.second;
        if (left_edge >= width || top_edge >= height || left_edge + s - 1 <= 0 ||
            top_edge + s - 1 <= 0)
            continue;
        const int x0 = static_cast<int>(std::max<std::int64_t>(left_edge, 0));
        const int y0 = static_cast<int>(std::max<std::int64_t>(top_edge, 0));
        const int x1 = static_cast<int>(std::min<std::int64_t>(left_edge + s - 1, width));
        const int y1 = static_cast<int>(std::min<std::int64_t>(top_edge + s - 1, height));
        bool changed = false;
        for (int y = y0; y < y1; ++y) {
            const std::size_t row = std::size_t(y) * std::size_t(width);
            for (int x = x0; x < x1; ++x) {
                if (from[row + x] != cell || to[row + x] == colour)
                    continue;
                to[row + x] = colour;
                changed = true;
            }
        }
        if (changed) {
            left = std::min(left, x0);
            top = std::min(top, y0);
            right = std::max(right, x1);
            bottom = std::max(bottom, y1);
        }
    }
    return right > left ? Rect{left, top, right, bottom} : Rect{};
}

std::vector<Color> aged_picture(const World& world, const Canvas& picture, Color back, Color cell) {
    std::vector<Color> pixels = picture.pixels();
    paint_ages(world, age_ramp(back, grid_color), cell & 0xFFFFFFu, picture.pixels().data(),
               pixels.data(), picture.width(), picture.height(),
               {picture.origin_x(), picture.origin_y()});
    return pixels;
}

std::uint32_t bands_present(const World& world) {
    std::uint32_t bands = 0;
    for (const cell* record : world.cells())
        bands |= std::uint32_t{1} << age_band(record->age);
    return bands;
}

std::size_t cells_within(const World& world, const Rect& pixels) {
    if (pixels.empty())
        return 0;
    const std::int64_t size = world.cell_size();
    std::size_t count = 0;
    for (const cell* record : world.cells()) {
        // The square's pixels run from x * size to (x + 1) * size, its right grid line included.
        const std::int64_t left = record->x * size;
        const std::int64_t top = record->y * size;
        if (left <= pixels.right - 1 && left + size >= pixels.left && top <= pixels.bottom - 1 &&
            top + size >= pixels.top)
            ++count;
    }
    return count;
}

}  // namespace life
