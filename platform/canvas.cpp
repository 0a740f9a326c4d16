// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/canvas.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace life {

namespace {

// Positions are 32-bit, so a line's step count and the product of a step index with the minor
// extent can both reach 2^32; their product needs more than 64 bits.
__extension__ using Wide = __int128;

constexpr Color stored_bits = 0x00FFFFFFu;

}  // namespace

void Canvas::make(int width, int height) {
    if (exists() || width <= 0 || height <= 0) {
        return;
    }
    width_ = width;
    height_ = height;
    const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    pixels_.assign(count, 0u);
    fill_stamp_.assign(count, 0u);
    stamp_ = 0;
    mark_dirty(0, 0, width, height);
}

int Canvas::local(int at, int origin) {
    if (origin == 0) {
        return at;
    }
    constexpr std::int64_t far = std::int64_t{1} << 29;
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{at} - origin, -far, far));
}

Color Canvas::pixel(int x, int y) const { return read(local(x, origin_x_), local(y, origin_y_)); }

void Canvas::set_pixel(int x, int y, Color color) {
    write(local(x, origin_x_), local(y, origin_y_), color);
}

Color Canvas::read(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return no_pixel;
    }
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Canvas::write(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    pixels_[static_cast<std::size_t>(y) * width_ + x] = color & stored_bits;
    mark_dirty(x, y, x + 1, y + 1);
}

void Canvas::replace_pixels(std::vector<Color> pixels) {
    assert(pixels.size() == pixels_.size());
    for (Color& pixel : pixels)
        pixel &= stored_bits;
    pixels_ = std::move(pixels);
    mark_dirty(0, 0, width_, height_);
}

void Canvas::fill_surface() {
    std::fill(pixels_.begin(), pixels_.end(), brush_color_ & stored_bits);
    mark_dirty(0, 0, width_, height_);
}

Rect Canvas::take_dirty() {
    const Rect taken = dirty_;
    dirty_ = Rect{};
    return taken;
}

void Canvas::mark_dirty(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) {
        return;
    }
    if (dirty_.empty()) {
        dirty_ = Rect{left, top, right, bottom};
        return;
    }
    dirty_.left = std::min(dirty_.left, left);
    dirty_.top = std::min(dirty_.top, top);
    dirty_.right = std::max(dirty_.right, right);
    dirty_.bottom = std::max(dirty_.bottom, bottom);
}

void Canvas::move_to(int x, int y) {
    pen_x_ = x;
    pen_y_ = y;
}

// Only 1-pixel pens are drawn; a wider pen width draws the same 1-pixel line.
void Canvas::line_to(int plane_x, int plane_y) {
    const int x0 = local(pen_x_, origin_x_);
    const int y0 = local(pen_y_, origin_y_);
    pen_x_ = plane_x;
    pen_y_ = plane_y;
    const int x = local(plane_x, origin_x_);
    const int y = local(plane_y, origin_y_);
    if (!exists() || (x0 == x && y0 == y)) {
        return;
    }
    if (y0 == y || x0 == x) {
        // Clip the covered range first, so that a long line costs no more than the surface.
        const bool horizontal = y0 == y;
        const std::int64_t from = horizontal ? x0 : y0;
        const std::int64_t to = horizontal ? x : y;
        const std::int64_t low = std::max<std::int64_t>(from < to ? from : to + 1, 0);
        const std::int64_t high =
            std::min<std::int64_t>(from < to ? to - 1 : from, (horizontal ? width_ : height_) - 1);
        if (low > high) {
            return;
        }
        if (horizontal) {
            draw_span(y, static_cast<int>(low), static_cast<int>(high), pen_color_);
        } else {
            draw_column(x, static_cast<int>(low), static_cast<int>(high), pen_color_);
        }
        return;
    }
    draw_general_line(x0, y0, x, y);
}

void Canvas::draw_span(int y, int x0, int x1, Color color) {
    if (y < 0 || y >= height_) {
        return;
    }
    const auto row = static_cast<std::size_t>(y) * width_;
    std::fill(pixels_.begin() + row + x0, pixels_.begin() + row + x1 + 1, color & stored_bits);
    mark_dirty(x0, y, x1 + 1, y + 1);
}

void Canvas::draw_column(int x, int y0, int y1, Color color) {
    if (x < 0 || x >= width_) {
        return;
    }
    const Color stored = color & stored_bits;
    Color* pixel = pixels_.data() + static_cast<std::size_t>(y0) * width_ + x;
    for (int y = y0; y <= y1; ++y, pixel += width_) {
        *pixel = stored;
    }
    mark_dirty(x, y0, x + 1, y1 + 1);
}

// Bresenham's line: step i (0 <= i < major extent) lies i steps along the major axis and
// round(i * minor / major) along the minor one, halves away from the start. Only the steps whose
// major coordinate falls inside the surface are visited, so the cost is bounded by the surface.
void Canvas::draw_general_line(int x0, int y0, int x1, int y1) {
    const std::int64_t dx = std::int64_t{x1} - x0;
    const std::int64_t dy = std::int64_t{y1} - y0;
    const bool x_major = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t major = x_major ? std::llabs(dx) : std::llabs(dy);
    const std::int64_t minor = x_major ? std::llabs(dy) : std::llabs(dx);
    const std::int64_t major_start = x_major ? x0 : y0;
    const std::int64_t minor_start = x_major ? y0 : x0;
    const int major_sign = (x_major ? dx : dy) > 0 ? 1 : -1;
    const int minor_sign = (x_major ? dy : dx) > 0 ? 1 : -1;
    const std::int64_t limit = x_major ? width_ : height_;

    std::int64_t first = 0;
    std::int64_t last = major - 1;
    if (major_sign > 0) {
        first = std::max(first, -major_start);
        last = std::min(last, limit - 1 - major_start);
    } else {
        first = std::max(first, major_start - (limit - 1));
        last = std::min(last, major_start);
    }
    if (first > last) {
        return;
    }
    const std::int64_t denominator = 2 * major;
    const Wide numerator = Wide{2} * first * minor + major;
    auto offset = static_cast<std::int64_t>(numerator / denominator);
    auto remainder = static_cast<std::int64_t>(numerator % denominator);
    for (std::int64_t i = first; i <= last; ++i) {
        const std::int64_t a = major_start + major_sign * i;
        const std::int64_t b = minor_start + minor_sign * offset;
        const std::int64_t px = x_major ? a : b;
        const std::int64_t py = x_major ? b : a;
        if (py >= 0 && py < height_ && px >= 0 && px < width_) {
            write(static_cast<int>(px), static_cast<int>(py), pen_color_);
        }
        remainder += 2 * minor;
        if (remainder >= denominator) {
            remainder -= denominator;
            ++offset;
        }
    }
}

bool Canvas::fillable(int index, Color border) const {
    const auto i = static_cast<std::size_t>(index);
    return fill_stamp_[i] != stamp_ && pixels_[i] != border;
}

// A scanline fill: each seed grows to the widest run of fillable pixels in its row, the run is
// painted and stamped, and one seed is pushed for every fillable run touching it in the rows
// above and below. Stamps, not colours, mark what is done, so a brush equal to the old colour or
// to the border colour cannot loop or stop the fill early. Each pixel is painted once and each
// row run is scanned from its neighbours only, so the cost is linear in the region.
void Canvas::flood_fill_border(int plane_x, int plane_y, Color border) {
    const int x = local(plane_x, origin_x_);
    const int y = local(plane_y, origin_y_);
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || read(x, y) == border) {
        return;
    }
    if (++stamp_ == 0) {
        std::fill(fill_stamp_.begin(), fill_stamp_.end(), 0u);
        stamp_ = 1;
    }
    fill_stack_.clear();
    fill_stack_.push_back(y * width_ + x);
    while (!fill_stack_.empty()) {
        const int seed = fill_stack_.back();
        fill_stack_.pop_back();
        if (fillable(seed, border)) {
            fill_span(seed % width_, seed / width_, border);
        }
    }
}

void Canvas::fill_span(int x, int y, Color border) {
    const int row = y * width_;
    int left = x;
    while (left > 0 && fillable(row + left - 1, border)) {
        --left;
    }
    int right = x;
    while (right < width_ - 1 && fillable(row + right + 1, border)) {
        ++right;
    }
    std::fill(fill_stamp_.begin() + row + left, fill_stamp_.begin() + row + right + 1, stamp_);
    draw_span(y, left, right, brush_color_);
    push_runs(y - 1, left, right, border);
    push_runs(y + 1, left, right, border);
}

void Canvas::push_runs(int y, int left, int right, Color border) {
    if (y < 0 || y >= height_) {
        return;
    }
    const int row = y * width_;
    bool in_run = false;
    for (int x = left; x <= right; ++x) {
        const bool open = fillable(row + x, border);
        if (open && !in_run) {
            fill_stack_.push_back(row + x);
        }
        in_run = open;
    }
}

}  // namespace life
