// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "board/board.h"

namespace life {

// The board part of a new cell size: cell_size, rows and cols for `size`, the image fitted, every
// cell gone, an empty field, the empty grid painted and the generation number back to 0. Sizes
// outside 2 to 150 are refused (returns false) and change nothing. The readouts and the last
// pointer position stay. On a board of a chosen size the size only says how big a square is
// drawn: the cells, the field and the generation number stay, and the part shown is repainted.
bool apply_cell_size(Board& board, std::int32_t size);

// The same steps without the range test, for any size the world accepts (a pattern file can give
// sizes from 1 up to the drawing area's side).
void resize_board(Board& board, std::int32_t size);

}  // namespace life
