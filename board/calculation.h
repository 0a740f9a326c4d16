#pragma once

#include <cstdint>
#include <functional>

#include "board/board.h"

namespace life {

// The progress bar position after step k of n: 100 k / n rounded to the nearest whole number,
// exact halves to the even neighbour. Exact integer arithmetic for every 0 <= k <= n with
// 1 <= n <= 2^31 - 1, so the bar never drifts or overflows however long the run. Returns 0 for
// n <= 0.
int progress_position(std::int64_t k, std::int64_t n);

// Runs n unpainted generation steps, each writing the count and age readouts as a step does and
// then reporting progress_position(k, n) to `progress`; n <= 0 runs none. Ends by repainting
// the whole board from the field. Cost: n steps plus one full redraw.
void calculate_generations(Board& board, std::int32_t n, const std::function<void(int)>& progress);

// The board part of a new cell size: cell_size, rows and cols for `size`, the image fitted, every
// cell gone, an empty field and the empty grid painted. Sizes outside 2 to 150 are refused
// (returns false) and change nothing. The readouts and the last pointer position stay.
bool apply_cell_size(Board& board, std::int32_t size);

// The same steps without the range test, for any size the world accepts (a pattern file can give
// sizes from 1 up to the drawing area's side).
void resize_board(Board& board, std::int32_t size);

// The board part of a pattern load, after the world holds the loaded cells: the image fitted,
// the whole board repainted and the count readout written.
void after_load(Board& board);

}  // namespace life
