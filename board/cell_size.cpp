// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/cell_size.h"

namespace life {

bool apply_cell_size(Board& board, std::int32_t size) {
    if (size < 2 || size > 150) {
        return false;
    }
    resize_board(board, size);
    return true;
}

void resize_board(Board& board, std::int32_t size) {
    World& world = board.world();
    if (world.chosen_size()) {
        // The board keeps its squares: the cell size only says how big they are drawn.
        world.set_cell_size(size);
        board.fit_image();
        board.redraw_board();
        return;
    }
    world.set_cell_size(size);
    board.fit_image();
    world.clear_cells();
    world.reset_field();
    board.draw_grid();
    board.generation = 0;
}

}  // namespace life
