// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/generations.h"

#include <string>
#include <utility>

#include "board/progress.h"
#include "model/advance.h"
#include "model/world_snapshot.h"

namespace life {

Calculation calculate_generations(Board& board, std::int32_t n,
                                  const std::function<bool(int)>& progress,
                                  const std::function<void(std::int64_t)>& after_step) {
    // The world as it is now, built aside before the run, so that putting it back is a swap
    // that cannot fail; the readouts are kept the same way.
    World before;
    WorldSnapshot(board.world()).rebuild(before, board.world());
    std::string count_text = board.count_text;
    std::string age_text = board.age_text;
    const auto put_back = [&]() noexcept {
        board.world().swap(before);
        board.count_text.swap(count_text);
        board.age_text.swap(age_text);
    };
    bool go_on = true;
    std::int64_t done = 0;
    try {
        done = advance_generations(board.world(), n, [&](std::int64_t done) {
            board.show_count();
            board.show_age();
            if (after_step)
                after_step(done);
            if (progress) {
                go_on = progress(progress_position(done, n));
            }
            return go_on;
        });
    } catch (...) {
        put_back();
        throw;
    }
    if (!go_on) {
        put_back();
        return Calculation::abandoned;
    }
    board.count_generations(done);
    board.redraw_board();
    return Calculation::completed;
}

}  // namespace life
