// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "board/board.h"

namespace life {

// The board part of a new board size ("Размер поля…"): the world takes `size` (none: rows and
// cols follow the window's area and the cell size again), keeping every square that lies on the
// new board: each listed record the field refers to, with its age, in list order, and each dying
// square. The image is fitted, the part shown goes back to the top-left corner and is painted from
// the world, and the generation number goes back to 0. A size outside the limits, or the size the
// board has already, changes nothing and returns false. Throws std::bad_alloc with the board as
// it was. Cost: linear in the listed records and the new field's squares.
bool apply_board_size(Board& board, std::optional<BoardSize> size);

}  // namespace life
