#pragma once

#include <cstdint>
#include <vector>

#include "model/bit_board.h"

namespace life {

// next := B3/S23 applied to `cur` (no wrap-around: the border is empty), births := next & ~cur.
// `births` must be all clear on entry; `next` and `births` are resized to `cur` when they differ.
// Bit-sliced, four words at a time where the processor has AVX2, else two; rows with no set bit
// in them or next to them are zeroed without computing. `row_busy` is scratch (one flag per
// padded row of `cur`).
// Cost: one pass over the board's words plus the rule on the words of the busy rows.
void compute_next(const BitBoard& cur, BitBoard& next, BitBoard& births, std::vector<std::uint8_t>& row_busy);

}  // namespace life
