#pragma once

#include <cstdint>
#include <functional>

#include "board/board.h"

namespace life {

// Runs n unpainted generations through advance_generations (a world that recurs jumps over whole
// periods); after each step or jump writes the count and age readouts as a step does and then
// reports progress_position(k, n) to `progress`, k being the generations done; n <= 0 runs none.
// Ends by repainting the whole board from the field. Cost: at most n steps plus one full redraw.
void calculate_generations(Board& board, std::int32_t n, const std::function<void(int)>& progress);

}  // namespace life
