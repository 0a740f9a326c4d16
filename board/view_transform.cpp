// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/view_transform.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "model/squares.h"

namespace life {

namespace {

int clamped(int value, int high) { return std::clamp(value, 0, std::max(high, 0)); }

}  // namespace

void ViewTransform::clamp() {
    zoom = std::max(zoom, 1);
    x = clamped(x, width * (zoom - 1));
    y = clamped(y, height * (zoom - 1));
}

// The pointer is at zoomed position (at + offset); at the new zoom that same point of the picture
// lies at that position times new / old, whose floor is in the same picture pixel.
void ViewTransform::zoom_at(int new_zoom, int at_x, int at_y) {
    new_zoom = std::max(new_zoom, 1);
    const auto moved = [&](int at, int offset) {
        const std::int64_t zoomed = std::int64_t(at) + offset;
        const std::int64_t scaled = zoomed * new_zoom;
        const std::int64_t floor = scaled >= 0 ? scaled / zoom : -((-scaled + zoom - 1) / zoom);
        return int(floor - at);
    };
    x = moved(at_x, x);
    y = moved(at_y, y);
    zoom = new_zoom;
    clamp();
}

void ViewTransform::pan(int dx, int dy) {
    x += dx;
    y += dy;
    clamp();
}

int ViewTransform::to_picture_x(int v) const { return floor_div(v + x, zoom); }

int ViewTransform::to_picture_y(int v) const { return floor_div(v + y, zoom); }

Rect ViewTransform::to_view(const Rect& rect) const {
    return Rect{
        std::clamp(rect.left * zoom - x, 0, width), std::clamp(rect.top * zoom - y, 0, height),
        std::clamp(rect.right * zoom - x, 0, width), std::clamp(rect.bottom * zoom - y, 0, height)};
}

Rect ViewTransform::shown() const {
    return Rect{to_picture_x(0), to_picture_y(0), to_picture_x(width - 1) + 1,
                to_picture_y(height - 1) + 1};
}

int zoom_in_step(int zoom) {
    for (int step : zoom_steps)
        if (step > zoom)
            return step;
    return zoom_steps[std::size(zoom_steps) - 1];
}

int zoom_out_step(int zoom) {
    int below = zoom_steps[0];
    for (int step : zoom_steps)
        if (step < zoom)
            below = step;
    return below;
}

// Each view row is a zoomed copy of one picture row; rows that show the same picture row copy
// the row made first.
void magnify(const ViewTransform& view, const std::uint32_t* from, std::uint32_t* to,
             const Rect& area) {
    const int left = std::max(area.left, 0);
    const int right = std::min(area.right, view.width);
    if (right <= left)
        return;
    const std::size_t stride = std::size_t(view.width);
    int made = -1;  // the view row holding a copy of picture row `made_source`
    int made_source = -1;
    for (int v = std::max(area.top, 0); v < std::min(area.bottom, view.height); ++v) {
        const int source = view.to_picture_y(v);
        std::uint32_t* row = to + std::size_t(v) * stride;
        if (source == made_source) {
            std::memcpy(row + left, to + std::size_t(made) * stride + left,
                        std::size_t(right - left) * sizeof(std::uint32_t));
            continue;
        }
        const std::uint32_t* in = from + std::size_t(source) * stride;
        int u = left;
        while (u < right) {
            const int pixel = view.to_picture_x(u);
            const int end = std::min(right, (pixel + 1) * view.zoom - view.x);
            std::fill(row + u, row + end, in[pixel]);
            u = end;
        }
        made = v;
        made_source = source;
    }
}

}  // namespace life
