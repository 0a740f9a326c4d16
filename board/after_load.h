// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/board.h"

namespace life {

// The board part of a pattern load, after the world holds the loaded cells: the image fitted,
// the whole board repainted (on a board of a chosen size the part shown, from its top-left
// corner), the count readout written and the generation number back to 0.
void after_load(Board& board);

}  // namespace life
