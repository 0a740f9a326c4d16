// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/picture.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace life {

namespace {

constexpr std::size_t packed_colors = 4;

// The index of `color` in `palette`, adding it when there is room; packed_colors when full.
std::size_t palette_index(std::vector<Color>& palette, Color color) {
    const auto found = std::find(palette.begin(), palette.end(), color);
    if (found != palette.end())
        return static_cast<std::size_t>(found - palette.begin());
    if (palette.size() == packed_colors)
        return packed_colors;
    palette.push_back(color);
    return palette.size() - 1;
}

Color recolored(Color color, Color old_back, Color old_cell, Color back, Color cell) {
    if (color == old_back)
        return back;
    if (color == old_cell)
        return cell;
    return color;
}

}  // namespace

// One pass packs the pixels, four to a byte; a fifth colour abandons the packing for a plain copy.
// Runs of one colour are the rule on the board, so the palette is searched only where the colour
// changes. Cost: linear in the pixels.
Picture::Picture(const Canvas& canvas, Color back, Color cell)
    : width_(canvas.width()), height_(canvas.height()), back_(back), cell_(cell) {
    const std::vector<Color>& pixels = canvas.pixels();
    packed_.assign((pixels.size() + 3) / 4, 0);
    Color last = pixels.empty() ? 0 : pixels[0];
    std::size_t index = palette_index(palette_, last);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i] != last) {
            last = pixels[i];
            index = palette_index(palette_, last);
            if (index == packed_colors) {
                palette_.clear();
                packed_.clear();
                packed_.shrink_to_fit();
                raw_ = pixels;
                return;
            }
        }
        packed_[i / 4] |= static_cast<std::uint8_t>(index << (2 * (i % 4)));
    }
}

void Picture::restore(Canvas& canvas, Color back, Color cell) const {
    assert(canvas.width() == width_ && canvas.height() == height_);
    std::vector<Color> pixels;
    if (!raw_.empty()) {
        pixels = raw_;
        for (Color& pixel : pixels)
            pixel = recolored(pixel, back_, cell_, back, cell);
    } else {
        std::vector<Color> palette = palette_;
        for (Color& color : palette)
            color = recolored(color, back_, cell_, back, cell);
        const std::size_t count =
            static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
        palette.resize(packed_colors, 0);
        pixels.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            pixels[i] = palette[(packed_[i / 4] >> (2 * (i % 4))) & 3u];
    }
    canvas.replace_pixels(std::move(pixels));
}

std::size_t Picture::bytes() const {
    return sizeof(*this) + palette_.capacity() * sizeof(Color) + packed_.capacity() +
           raw_.capacity() * sizeof(Color);
}

}  // namespace life
