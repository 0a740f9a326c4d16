// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "platform/canvas.h"

namespace life {

// The magnifications the board can be shown at, smallest first.
inline constexpr int zoom_steps[] = {1, 2, 3, 4, 6, 8, 12, 16};

// Which part of a picture a view of the picture's own size shows when every picture pixel is
// drawn as a zoom x zoom block: the view shows the zoomed picture from (x, y) on, in zoomed
// pixels. The view never shows beyond the picture's edges: 0 <= x <= width * (zoom - 1), and the
// same for y (see clamp). At zoom 1 the view is the picture itself.
//
// Use: set width and height to the picture's size, then zoom_at / pan, and map a view position
// with to_picture. Nothing here knows the screen; the image control feeds it view pixels.
struct ViewTransform {
    int width = 0;
    int height = 0;
    int zoom = 1;
    int x = 0;
    int y = 0;

    // Keeps the offset within the zoomed picture.
    void clamp();
    // Changes the zoom (at least 1) keeping the picture pixel under view position (at_x, at_y)
    // under it, as far as the edges allow.
    void zoom_at(int new_zoom, int at_x, int at_y);
    // zoom_at the middle of the view.
    void zoom_centre(int new_zoom) { zoom_at(new_zoom, width / 2, height / 2); }
    // Moves the view by (dx, dy) zoomed pixels, as far as the edges allow.
    void pan(int dx, int dy);
    // The picture pixel under view position v (any integer, also off the view).
    int to_picture_x(int v) const;
    int to_picture_y(int v) const;
    // The view rectangle that picture rectangle `rect` covers, clipped to the view.
    Rect to_view(const Rect& rect) const;
    // The picture rectangle the view shows (partly shown pixels included).
    Rect shown() const;
    bool operator==(const ViewTransform&) const = default;
};

// The next magnification of zoom_steps above or below `zoom` (the largest or smallest stays).
int zoom_in_step(int zoom);
int zoom_out_step(int zoom);

// Paints the view rectangle `area` of `to` (width x height pixels, as the transform's) with the
// zoomed picture `from` of the same size. Pixels are copied as they are, so any 32-bit order.
// Cost: linear in the pixels of `area`.
void magnify(const ViewTransform& view, const std::uint32_t* from, std::uint32_t* to,
             const Rect& area);

}  // namespace life
