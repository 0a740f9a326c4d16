// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/progress.h"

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

}  // namespace life
