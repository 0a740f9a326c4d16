// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/board_size.h"

namespace life {

bool apply_board_size(Board& board, std::optional<BoardSize> size) {
    World& world = board.world();
    if (world.chosen_size() == size || (size && !valid_board_size(*size)))
        return false;
    World built;
    built.take_geometry(world);
    built.choose_size(size);
    built.reset_field();
    built.reserve(world.cells().size());
    for (const cell* c : world.cells()) {
        if (built.on_board(c->x, c->y) && world.field()[c->y][c->x] == c)
            built.add_cell(c->x, c->y, 0, c->age);
    }
    for (const DyingSquare& d : world.dying())
        built.set_dying(d.x, d.y, d.state);
    world.swap(built);
    board.show_from(0, 0);
    board.fit_image();
    board.redraw_board();
    board.generation = 0;
    return true;
}

}  // namespace life
