// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/board_picture.h"

#include <algorithm>
#include <cstring>

#include "model/squares.h"

namespace life {

Rect shown_area(const Board& board) {
    const Canvas& surface = board.image1.surface();
    return {0, 0, std::min(board.image1.width(), surface.width()),
            std::min(board.image1.height(), surface.height())};
}

Rect selection_area(const World& world, const Rect& shown, const Area& selection) {
    const std::int64_t size = world.cell_size();
    const std::int64_t left = std::max<std::int64_t>(selection.left, 0);
    const std::int64_t top = std::max<std::int64_t>(selection.top, 0);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t{selection.left} + selection.width, world.cols());
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{selection.top} + selection.height, world.rows());
    if (right <= left || bottom <= top)
        return {};
    const auto clip = [](std::int64_t value, int low, int high) {
        return static_cast<int>(std::clamp<std::int64_t>(value, low, high));
    };
    const Rect area{clip(left * size, shown.left, shown.right), clip(top * size, shown.top, shown.bottom),
                    clip(right * size + 1, shown.left, shown.right),
                    clip(bottom * size + 1, shown.top, shown.bottom)};
    return area.empty() ? Rect{} : area;
}

int shown_state(int state, int states, int shades) {
    const int dying = states - 2;
    if (dying <= shades || shades < 1)
        return state;
    // State 2 + i is in run i * shades / dying; run r starts at i = ceil(r * dying / shades).
    const int run = (state - 2) * shades / dying;
    return 2 + (run * dying + shades - 1) / shades;
}

std::vector<Color> picture_palette(Color back, Color cell, int states) {
    std::vector<Color> palette{grid_color};
    const auto add = [&](Color color) {
        if (std::find(palette.begin(), palette.end(), color) == palette.end())
            palette.push_back(color);
    };
    add(back & 0x00FFFFFFu);
    add(cell & 0x00FFFFFFu);
    for (int state = 2; state < states; ++state)
        add(dying_color(back & 0x00FFFFFFu, cell & 0x00FFFFFFu,
                        shown_state(state, states, gif_dying_shades), states));
    return palette;
}

PictureDrawer::PictureDrawer(int width, int height, Color back, Color cell, int shades)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      back_(back & 0x00FFFFFFu),
      cell_(cell & 0x00FFFFFFu),
      shades_(shades),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

// One row of pixels through the insides of the squares of `square_row`: square by square, a grid
// pixel and then the inside's pixels in one colour.
void PictureDrawer::draw_square_row(const World& world, int square_row, Color* out) const {
    const FieldView field = world.field();
    const std::int64_t size = world.cell_size();
    const bool in_field = static_cast<std::size_t>(square_row) < field.size();
    const RowView row = in_field ? field[static_cast<std::size_t>(square_row)] : RowView();
    const bool dying = !world.dying().empty();
    std::int64_t x = 0;
    for (std::size_t column = 0; x < width_; ++column, x += size) {
        out[x] = grid_color;
        const bool alive = column < row.size() && row[column] != nullptr;
        const std::int64_t end = std::min<std::int64_t>(x + size, width_);
        Color color = alive ? cell_ : back_;
        if (dying && !alive) {
            const int state = world.state_at(static_cast<std::int32_t>(column), square_row);
            const int states = world.rule().states;
            if (state >= 2)
                color = dying_color(back_, cell_, shown_state(state, states, shades_), states);
        }
        std::fill(out + x + 1, out + end, color);
    }
}

void PictureDrawer::draw(const World& world) {
    const std::int64_t size = world.cell_size();
    const auto width = static_cast<std::size_t>(width_);
    Color* first_inside = nullptr;
    for (int y = 0; y < height_; ++y) {
        Color* out = pixels_.data() + static_cast<std::size_t>(y) * width;
        if (y % size == 0) {
            std::fill(out, out + width, grid_color);
            first_inside = nullptr;
        } else if (first_inside == nullptr) {
            draw_square_row(world, square_of(y, world.cell_size()), out);
            first_inside = out;
        } else {
            std::memcpy(out, first_inside, width * sizeof(Color));
        }
    }
}

}  // namespace life
