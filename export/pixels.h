// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

#include "platform/canvas.h"

namespace life {

// A rectangle of pixels in memory, read-only, that the picture writers take: `width` colours a
// row from `first`, rows `stride` colours apart. Whoever makes the view keeps the pixels alive
// while it is used.
struct PixelView {
    const Color* first = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;

    const Color* row(int y) const { return first + static_cast<std::ptrdiff_t>(y) * stride; }
    bool empty() const { return width <= 0 || height <= 0; }
};

// The pixels of `area` on the surface. REQUIRES: `area` lies within the surface.
inline PixelView view_of(const Canvas& canvas, const Rect& area) {
    const std::ptrdiff_t stride = canvas.width();
    return {canvas.pixels().data() + area.top * stride + area.left, area.right - area.left,
            area.bottom - area.top, stride};
}

}  // namespace life
