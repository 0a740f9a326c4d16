// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <set>
#include <utility>

#include "windows/Unit1.h"

// The squares of the board's live cells.
using Positions = std::set<std::pair<int, int>>;
inline Positions positions(const TForm1& form) {
    Positions out;
    for (const life::cell* c : form.world.cells())
        out.insert({c->x, c->y});
    return out;
}

// Live cells on `cells`, the board redrawn and its readouts shown, as after a load.
inline void put_cells(TForm1& form, const Positions& cells) {
    for (const auto& [x, y] : cells)
        form.world.add_cell(x, y, 0, 0);
    form.board.redraw_board();
    form.refresh_board();
}
