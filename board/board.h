// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "model/world.h"
#include "platform/canvas.h"
#include "platform/language.h"

namespace life {

// An image control: its size as laid out (which fit_image changes) and its drawing surface,
// made at the control's size on first use and never resized afterwards.
class Image {
public:
    Image(int width, int height) : width_(width), height_(height) {}
    int width() const { return width_; }
    int height() const { return height_; }
    void set_width(int width) { width_ = width; }
    void set_height(int height) { height_ = height; }
    // The surface; the first call makes it at the control's current size.
    Canvas& canvas() {
        canvas_.make(width_, height_);
        return canvas_;
    }
    // The surface without making it (for viewers); empty before the first canvas() call.
    const Canvas& surface() const { return canvas_; }
    Canvas& surface() { return canvas_; }

private:
    int width_;
    int height_;
    Canvas canvas_;
};

inline constexpr Color default_back_color = 0x804000u;  // dark blue
inline constexpr Color default_cell_color = 0x00E53Fu;  // bright green
inline constexpr Color grid_color = 0u;                 // black
inline constexpr Color clear_border_color = 777u;       // bound of the whole-surface fills

inline const char* age_prefix() { return localized("Возраст этой клетки ", "Age of this cell "); }
// The readout over a dying square, followed by the generations it has left.
inline const char* dying_prefix() { return localized("Угасает: ", "Dying: "); }

// The colour of a square dying in `state` (2 .. states - 1) under a rule of `states` states: a
// ramp from the cell colour (state 1) towards the background (state `states`), never equal to
// either of them nor to the grid's black.
Color dying_color(Color back, Color cell, int state, int states);

// The board view: the two colours, the board image Image1 and the swatch Image2, the two readout
// texts and the last pointer position, with the routines that paint and read the board.
// The readout texts and image sizes are plain data; the windows mirror them into widgets.
class Board : public Painter {
public:
    explicit Board(World& world);

    World& world() { return world_; }
    const World& world() const { return world_; }

    Color back_color = default_back_color;
    Color cell_color = default_cell_color;
    std::int32_t last_x = 0;
    std::int32_t last_y = 0;
    Image image1{777, 673};
    Image image2{49, 17};
    std::string count_text = "0";  // Edit1 of the main window
    std::string age_text;          // Edit2 of the main window
    // The number of the generation on the board: 0 after a start, a clear, a new cell size or a
    // load; one more for every generation computed, whether stepped or jumped over.
    std::int64_t generation = 0;

    // The generation readout: the number in full decimal digits.
    std::string generation_text() const { return std::to_string(generation); }
    // generation := generation + n, stopping at the largest 64-bit value.
    void count_generations(std::int64_t n);

    // Replaces both colours by what the swatch reads back for them.
    void sync_colors();
    // Paints the whole surface background with the black grid; touches nothing else.
    void draw_grid();
    // draw_grid, then every cell of the field, row by row, then the dying squares.
    void redraw_board();
    // The colour of a square dying in `state` under the world's rule, with the board's colours.
    Color dying_color(int state) const;
    // Whether the pixel (px, py) shows a dying square: the world has one there and the pixel is
    // none of the grid, background and cell colours.
    bool shows_dying(std::int32_t px, std::int32_t py);
    // Paints the interior of square (x, y) with `color`.
    void fill_cell(std::int32_t x, std::int32_t y, Color color);
    // Sizes Image1 to cols x cell_size by rows x cell_size, at most the drawing area (which only a
    // board of a chosen size reaches past), and keeps the part shown on the board.
    void fit_image();

    // The part of a board of a chosen size that Image1 shows: its top-left square. The surface is
    // a window onto the board's pixels from (origin_col x cell_size, origin_row x cell_size) on,
    // and every pixel position the board takes or gives (fill_cell, show_age, last_x, the
    // pointer's) is a position on the whole board. (0, 0) on the board of the window's area,
    // whose pixels all fit the surface.
    std::int32_t origin_col() const { return origin_col_; }
    std::int32_t origin_row() const { return origin_row_; }
    // Shows the part from square (col, row) on, as far as the board's edges allow, repainting it
    // from the world when it moves. Returns whether it moved.
    bool show_from(std::int32_t col, std::int32_t row);
    // The squares that fit Image1 across and down (the board's, when it is smaller).
    std::int32_t shown_cols() const;
    std::int32_t shown_rows() const;
    // Age readout for the cell at pixel (px, py), or the generations left to the dying square
    // there; unchanged text when neither is there.
    void show_age(std::int32_t px, std::int32_t py);
    void show_age() { show_age(last_x, last_y); }
    // count_text := the length of the live-cell list.
    void show_count();

    // One generation: the model's step, painting each record when asked, then show_count and
    // show_age at the last pointer position.
    void next_generation(Paint paint);

    // Painter: fills the square with cell_color (alive) or back_color, or the dying colour.
    void paint_cell(int x, int y, bool alive) override;
    void paint_dying(int x, int y, int state) override;

private:
    // Sets the surface's origin to the shown part's, the part first kept on the board.
    void place_origin();

    World& world_;
    std::int32_t origin_col_ = 0;
    std::int32_t origin_row_ = 0;
};

}  // namespace life
