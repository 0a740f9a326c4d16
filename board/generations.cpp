#include "board/generations.h"

#include "board/progress.h"
#include "model/advance.h"

namespace life {

void calculate_generations(Board& board, std::int32_t n, const std::function<void(int)>& progress) {
    advance_generations(board.world(), n, [&](std::int64_t k) {
        board.show_count();
        board.show_age();
        if (progress) {
            progress(progress_position(k, n));
        }
        return true;
    });
    board.redraw_board();
}

}  // namespace life
