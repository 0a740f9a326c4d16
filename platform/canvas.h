// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace life {

// A colour as the surface stores it: 0x00BBGGRR, red in the low byte.
using Color = std::uint32_t;

// What a pixel read returns outside the surface: all 32 bits set, equal to no colour.
inline constexpr Color no_pixel = 0xFFFFFFFFu;

// A rectangle of pixels, right and bottom exclusive. Empty when width or height is 0.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
};

// A 32-bit pixel surface with a pen, a brush, lines and a border-stop flood fill.
//
// The surface does not exist until `make(width, height)` is first called; that call creates it
// at that size, filled with black, and every later call leaves it as it is. All drawing clips at
// the edges. The surface holds 24-bit colours: painting drops a colour's high byte, so no pixel
// inside the surface ever reads back as `no_pixel`. The surface remembers the rectangle changed
// since the last `take_dirty()`, so a viewer can copy only what changed.
//
// The surface may stand for a window onto a larger plane: with an origin (ox, oy) set, the
// coordinates that move_to, line_to, flood_fill_border, pixel and set_pixel take are the plane's,
// and the surface's pixel (x, y) is the plane's (ox + x, oy + y); everything past the surface is
// outside, as always. pixels(), replace_pixels() and take_dirty() speak of the surface itself.
// The origin is (0, 0) unless set, and then the two are one.
class Canvas {
public:
    // Creates the surface at the given size on the first call; later calls do nothing.
    void make(int width, int height);
    bool exists() const { return width_ > 0 && height_ > 0; }
    int width() const { return width_; }
    int height() const { return height_; }

    // The pen is always one pixel wide: the board's grid is the only thing drawn with it.
    void set_pen_color(Color color) { pen_color_ = color; }
    void set_brush_color(Color color) { brush_color_ = color; }
    Color brush_color() const { return brush_color_; }

    // Sets the current position without drawing.
    void move_to(int x, int y);
    // Draws a line from the current position to (x, y) with the pen, the end point itself not
    // drawn, and makes (x, y) the current position. Pixels outside the surface are skipped.
    void line_to(int x, int y);

    // Paints with the brush colour the 4-connected region of pixels around (x, y) that do not
    // have the border colour. Paints nothing when (x, y) is outside the surface or has the border
    // colour. A scanline fill: cost linear in the pixels of the region, no recursion.
    void flood_fill_border(int x, int y, Color border);

    // The colour at (x, y), or `no_pixel` outside the surface.
    Color pixel(int x, int y) const;
    // Sets one pixel; outside the surface it does nothing.
    void set_pixel(int x, int y, Color color);
    // Paints every pixel of the surface with the brush colour, whatever colours it held.
    // Linear in the pixels; no border colour can stop it.
    void fill_surface();

    // The plane's pixel the surface's top-left pixel shows. Draws nothing.
    void set_origin(int x, int y) {
        origin_x_ = x;
        origin_y_ = y;
    }
    int origin_x() const { return origin_x_; }
    int origin_y() const { return origin_y_; }

    // Row-major pixels, `width()` per row; empty before `make`.
    const std::vector<Color>& pixels() const { return pixels_; }
    // Takes `pixels` as the whole surface (high bytes dropped, as painting does) and marks it all
    // changed. REQUIRES: pixels.size() == width() * height().
    void replace_pixels(std::vector<Color> pixels);

    // The rectangle changed since the last call, then forgets it.
    Rect take_dirty();

private:
    // A plane coordinate as a surface coordinate (itself at origin 0; else kept far from the
    // ends of the int range, so no later sum overflows).
    static int local(int at, int origin);
    Color read(int x, int y) const;
    void write(int x, int y, Color color);
    void mark_dirty(int left, int top, int right, int bottom);
    void draw_span(int y, int x0, int x1, Color color);
    void draw_column(int x, int y0, int y1, Color color);
    void draw_general_line(int x0, int y0, int x1, int y1);
    void fill_span(int x, int y, Color border);
    void push_runs(int y, int left, int right, Color border);
    bool fillable(int index, Color border) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<Color> pixels_;
    Color pen_color_ = 0;
    Color brush_color_ = 0x00FFFFFFu;
    int pen_x_ = 0;  // in plane coordinates
    int pen_y_ = 0;
    int origin_x_ = 0;
    int origin_y_ = 0;
    Rect dirty_;
    // Fill bookkeeping reused between fills: a stamp per pixel marks pixels already painted by
    // the running fill, so no per-fill clearing of a whole-surface buffer is needed.
    std::vector<std::uint32_t> fill_stamp_;
    std::uint32_t stamp_ = 0;
    std::vector<int> fill_stack_;
};

}  // namespace life
