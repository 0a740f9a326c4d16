// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/after_load.h"

namespace life {

void after_load(Board& board) {
    board.show_from(0, 0);
    board.fit_image();
    board.redraw_board();
    board.show_count();
    board.generation = 0;
}

}  // namespace life
