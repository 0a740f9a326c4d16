#include "board/calculation.h"

#include "model/advance.h"

namespace life {

int progress_position(std::int64_t k, std::int64_t n) {
    if (n <= 0) {
        return 0;
    }
    // 100 k fits easily in 64 bits for k up to 2^31; the remainder decides the rounding exactly.
    const std::int64_t scaled = 100 * k;
    std::int64_t quotient = scaled / n;
    const std::int64_t twice_remainder = 2 * (scaled % n);
    if (twice_remainder > n || (twice_remainder == n && quotient % 2 != 0)) {
        ++quotient;
    }
    return static_cast<int>(quotient);
}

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

bool apply_cell_size(Board& board, std::int32_t size) {
    if (size < 2 || size > 150) {
        return false;
    }
    resize_board(board, size);
    return true;
}

void resize_board(Board& board, std::int32_t size) {
    World& world = board.world();
    world.set_cell_size(size);
    board.fit_image();
    world.clear_cells();
    world.reset_field();
    board.draw_grid();
}

void after_load(Board& board) {
    board.fit_image();
    board.redraw_board();
    board.show_count();
}

}  // namespace life
