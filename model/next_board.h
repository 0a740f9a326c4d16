#pragma once

#include <cstdint>
#include <vector>

#include "model/bit_board.h"

namespace life {

// next := B3/S23 applied to `cur` (no wrap-around: the border is empty), births := next & ~cur;
// returns the number of births. `births` must be all clear on entry; `next` and `births` are
// resized to `cur` when they differ. Bit-sliced, 64 positions a word; rows with no set bit in
// them or next to them are zeroed without computing, as are words whose neighbourhood is empty.
// `row_busy` is scratch (one flag per padded row of `cur`). Cost: the words of the busy rows.
std::int64_t compute_next(const BitBoard& cur, BitBoard& next, BitBoard& births,
                          std::vector<std::uint8_t>& row_busy);

}  // namespace life
