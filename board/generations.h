// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>

#include "board/board.h"

namespace life {

// How a calculation of many generations ended.
enum class Calculation { completed, abandoned };

// Runs n unpainted generations through advance_generations (a world that recurs jumps over whole
// periods); after each step or jump writes the count and age readouts as a step does and then
// calls progress(progress_position(k, n)), k being the generations done; n <= 0 runs none.
//
// While `progress` returns true the run goes on; a completed run adds the generations done to the
// board's generation number and ends by repainting the whole board from the field. When it returns
// false the run is abandoned: the world's list and field and both readout texts are put back as
// they were before the run and nothing is repainted, so the board, and its generation number, are
// exactly as they were. A run that fails (std::bad_alloc from a step, or anything `progress`
// throws) is put back in the same way and the exception passes on; the picture was never touched.
//
// `after_step`, when given, is called after each step or jump with the generations done so far,
// once the readouts are written and before `progress` (the history keeps its checkpoints there).
//
// Cost: at most n steps plus one full redraw, and a second world built at the start from the
// present one (see WorldSnapshot), which putting the world back swaps in without allocating.
Calculation calculate_generations(Board& board, std::int32_t n,
                                  const std::function<bool(int)>& progress,
                                  const std::function<void(std::int64_t)>& after_step = {});

}  // namespace life
