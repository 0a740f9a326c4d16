#pragma once

#include "board/board.h"

namespace life {

// The board part of a pattern load, after the world holds the loaded cells: the image fitted,
// the whole board repainted and the count readout written.
void after_load(Board& board);

}  // namespace life
