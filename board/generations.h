#pragma once

#include <cstdint>
#include <functional>

#include "board/board.h"

namespace life {

// Runs n unpainted generation steps, each writing the count and age readouts as a step does and
// then reporting progress_position(k, n) to `progress`; n <= 0 runs none. Ends by repainting
// the whole board from the field. Cost: n steps plus one full redraw.
void calculate_generations(Board& board, std::int32_t n, const std::function<void(int)>& progress);

}  // namespace life
