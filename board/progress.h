// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace life {

// The progress bar position after step k of n: 100 k / n rounded to the nearest whole number,
// exact halves to the even neighbour. Exact integer arithmetic for every 0 <= k <= n with
// 1 <= n <= 2^31 - 1, so the bar never drifts or overflows however long the run. Returns 0 for
// n <= 0.
int progress_position(std::int64_t k, std::int64_t n);

}  // namespace life
