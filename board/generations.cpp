#include "board/generations.h"

#include <string>

#include "board/progress.h"
#include "model/advance.h"
#include "model/world_snapshot.h"

namespace life {

Calculation calculate_generations(Board& board, std::int32_t n,
                                  const std::function<bool(int)>& progress) {
    const WorldSnapshot before(board.world());
    const std::string count_text = board.count_text;
    const std::string age_text = board.age_text;
    bool go_on = true;
    const std::int64_t done = advance_generations(board.world(), n, [&](std::int64_t done) {
        board.show_count();
        board.show_age();
        if (progress) {
            go_on = progress(progress_position(done, n));
        }
        return go_on;
    });
    if (!go_on) {
        before.restore(board.world());
        board.count_text = count_text;
        board.age_text = age_text;
        return Calculation::abandoned;
    }
    board.count_generations(done);
    board.redraw_board();
    return Calculation::completed;
}

}  // namespace life
