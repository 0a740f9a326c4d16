#include "board/generations.h"

#include "board/progress.h"

namespace life {

void calculate_generations(Board& board, std::int32_t n, const std::function<void(int)>& progress) {
    // A 64-bit counter, so a run of the largest count ends without overflowing.
    for (std::int64_t k = 1; k <= n; ++k) {
        board.next_generation(Paint::off);
        if (progress) {
            progress(progress_position(k, n));
        }
    }
    board.redraw_board();
}

}  // namespace life
