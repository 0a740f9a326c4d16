// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/board.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "model/squares.h"
#include "platform/integer_text.h"

namespace life {

namespace {

// Paints the whole surface with `color`. The literal clear is a fill from (1, 1) bounded by
// clear_border_color, which covers the whole surface as long as no pixel has that colour; painting
// every pixel gives the same picture then, and still covers everything once a user has picked
// that colour for the background or the cells.
void clear_surface(Canvas& canvas, Color color) {
    canvas.set_brush_color(color);
    if (canvas.width() > 1 && canvas.height() > 1) {
        canvas.fill_surface();
    }
}

// A pixel coordinate as int, or nothing when it lies beyond the 32-bit range (and so outside
// every surface).
bool to_pixel(std::int64_t value, int& pixel) {
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return false;
    }
    pixel = static_cast<int>(value);
    return true;
}

}  // namespace

Color dying_color(Color back, Color cell, int state, int states) {
    // Each channel moves from the cell's value towards the background's by (state - 1) / states
    // of the way, so the last dying state still stops short of the background.
    const auto channel = [&](int shift) {
        const int from = static_cast<int>((cell >> shift) & 0xFFu);
        const int to = static_cast<int>((back >> shift) & 0xFFu);
        return static_cast<Color>(from + (to - from) * (state - 1) / std::max(states, 2)) << shift;
    };
    Color color = channel(0) | channel(8) | channel(16);
    // Two near colours may round onto one of the three; a step of the lowest channel parts them.
    for (int k = 0; k < 3 && (color == back || color == cell || color == grid_color); ++k)
        color ^= 1u << k;
    return color;
}

Board::Board(World& world) : world_(world) {}

Color Board::dying_color(int state) const {
    return life::dying_color(back_color, cell_color, state, world_.rule().states);
}

bool Board::shows_dying(std::int32_t px, std::int32_t py) {
    if (px < 0 || py < 0 || world_.dying().empty())
        return false;
    const Color pixel = image1.canvas().pixel(px, py);
    if (pixel == back_color || pixel == cell_color || pixel == grid_color)
        return false;
    const std::int32_t s = world_.cell_size();
    return world_.state_at(square_of(px, s), square_of(py, s)) >= 2;
}

void Board::sync_colors() {
    Canvas& canvas = image2.canvas();
    clear_surface(canvas, back_color);
    back_color = canvas.pixel(1, 1);
    clear_surface(canvas, cell_color);
    cell_color = canvas.pixel(2, 2);
}

void Board::draw_grid() {
    Canvas& canvas = image1.canvas();
    const std::int64_t s = world_.cell_size();
    const std::int64_t rows = world_.rows();
    const std::int64_t cols = world_.cols();
    canvas.set_pen_color(grid_color);
    clear_surface(canvas, back_color);
    int from = 0;
    int to = 0;
    for (std::int64_t k = 0; k <= rows; ++k) {
        if (to_pixel(k * s, from) && to_pixel(cols * s, to)) {
            canvas.move_to(0, from);
            canvas.line_to(to, from);
        }
    }
    for (std::int64_t k = 0; k <= cols; ++k) {
        if (to_pixel(k * s, from) && to_pixel(rows * s, to)) {
            canvas.move_to(from, 0);
            canvas.line_to(from, to);
        }
    }
}

// Walks the field by its own dimensions, row by row, so a field that briefly differs from the
// geometry is never indexed outside. Cost: one lookup per field entry, one fill per cell; on a
// board of a chosen size only the entries of the part shown.
void Board::redraw_board() {
    draw_grid();
    const FieldView field = world_.field();
    std::size_t first_row = 0, last_row = field.size(), first_col = 0, last_col = SIZE_MAX;
    if (world_.chosen_size()) {
        first_row = static_cast<std::size_t>(origin_row_);
        first_col = static_cast<std::size_t>(origin_col_);
        last_row = std::min(field.size(), first_row + static_cast<std::size_t>(shown_rows()) + 1);
        last_col = first_col + static_cast<std::size_t>(shown_cols()) + 1;
    }
    for (std::size_t y = first_row; y < last_row; ++y) {
        for (std::size_t x = first_col; x < std::min(last_col, field[y].size()); ++x) {
            if (field[y][x] != nullptr) {
                fill_cell(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), cell_color);
            }
        }
    }
    for (const DyingSquare& d : world_.dying())
        fill_cell(d.x, d.y, dying_color(d.state));
}

void Board::fill_cell(std::int32_t x, std::int32_t y, Color color) {
    // On a board of a chosen size most squares lie outside the part shown, and a painted step
    // reports them all: they are passed over before any pixel work.
    if (world_.chosen_size() && (x < origin_col_ || y < origin_row_ ||
                                 x > origin_col_ + shown_cols() || y > origin_row_ + shown_rows()))
        return;
    Canvas& canvas = image1.canvas();
    const std::int64_t s = world_.cell_size();
    int px = 0;
    int py = 0;
    canvas.set_brush_color(color);
    if (to_pixel(x * s + 1, px) && to_pixel(y * s + 1, py)) {
        canvas.flood_fill_border(px, py, grid_color);
    }
}

// The board of the window's area never reaches past the area; a board of a chosen size may, and
// its image then holds the whole squares the area holds, as the surface does.
void Board::fit_image() {
    const std::int32_t s = std::max(world_.cell_size(), 1);
    image1.set_width(std::min(world_.cols(), world_.area_width() / s) * s);
    image1.set_height(std::min(world_.rows(), world_.area_height() / s) * s);
    place_origin();
}

std::int32_t Board::shown_cols() const {
    return std::min(world_.cols(), image1.width() / std::max(world_.cell_size(), 1));
}

std::int32_t Board::shown_rows() const {
    return std::min(world_.rows(), image1.height() / std::max(world_.cell_size(), 1));
}

void Board::place_origin() {
    if (!world_.chosen_size()) {
        origin_col_ = origin_row_ = 0;
    }
    origin_col_ = std::clamp(origin_col_, 0, std::max(world_.cols() - shown_cols(), 0));
    origin_row_ = std::clamp(origin_row_, 0, std::max(world_.rows() - shown_rows(), 0));
    const std::int32_t s = world_.cell_size();
    image1.surface().set_origin(origin_col_ * s, origin_row_ * s);
}

bool Board::show_from(std::int32_t col, std::int32_t row) {
    const std::int32_t was_col = origin_col_, was_row = origin_row_;
    if (world_.chosen_size()) {
        origin_col_ = col;
        origin_row_ = row;
    }
    place_origin();
    if (origin_col_ == was_col && origin_row_ == was_row)
        return false;
    redraw_board();
    return true;
}

// The row and column are checked against the field before the lookup: the surface reaches
// beyond the board, and a pointer dragged off the board gives negative positions.
void Board::show_age(std::int32_t px, std::int32_t py) {
    if (shows_dying(px, py)) {
        const std::int32_t s = world_.cell_size();
        const int state = world_.state_at(square_of(px, s), square_of(py, s));
        age_text = std::string(dying_prefix()) + int_to_str(world_.rule().states - state);
        return;
    }
    if (image1.canvas().pixel(px, py) != cell_color || px < 0 || py < 0) {
        return;
    }
    const FieldView field = world_.field();
    const auto row = static_cast<std::size_t>(square_of(py, world_.cell_size()));
    const auto column = static_cast<std::size_t>(square_of(px, world_.cell_size()));
    if (row >= field.size() || column >= field[row].size() || field[row][column] == nullptr) {
        return;
    }
    age_text = std::string(age_prefix()) + int_to_str(field[row][column]->age);
}

void Board::show_count() {
    count_text = int_to_str(static_cast<std::int64_t>(world_.cells().size()));
}

void Board::count_generations(std::int64_t n) {
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    generation = n > most - generation ? most : generation + n;
}

void Board::next_generation(Paint paint) {
    life::next_generation(world_, paint, this);
    count_generations(1);
    show_count();
    show_age();
}

void Board::paint_cell(int x, int y, bool alive) {
    fill_cell(x, y, alive ? cell_color : back_color);
}

void Board::paint_dying(int x, int y, int state) { fill_cell(x, y, dying_color(state)); }

}  // namespace life
