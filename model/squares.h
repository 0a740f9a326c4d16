// SPDX-License-Identifier: GPL-3.0-or-later
// The arithmetic of squares and places on the board, in one place: which square a pixel lies in,
// and a place beyond an edge wrapped round to the opposite one. All constexpr and inline; the
// generation step calls wrapped_near() in its inner loops.
#pragma once

#include <cstdint>

namespace life {

// value / divisor rounded towards minus infinity (C++ division truncates towards zero), for
// either sign of each. REQUIRES: divisor != 0; not INT32_MIN / -1.
constexpr std::int32_t floor_div(std::int32_t value, std::int32_t divisor) {
    return value / divisor - (value % divisor != 0 && (value < 0) != (divisor < 0) ? 1 : 0);
}

// The square that pixel `pixel` lies in along one axis, at `cell_size` pixels a square: square 0
// holds pixels 0 to cell_size - 1, and pixel -1 lies in square -1 (a pointer dragged off the
// board). REQUIRES: cell_size >= 1.
constexpr std::int32_t square_of(std::int32_t pixel, std::int32_t cell_size) {
    return floor_div(pixel, cell_size);
}

// Place `at` wrapped round a board of `size` places, for any `at`: the place in 0 to size - 1
// that is a whole number of boards away. REQUIRES: 1 <= size <= INT32_MAX / 2.
constexpr std::int32_t wrapped(std::int32_t at, std::int32_t size) {
    return (at % size + size) % size;
}

// wrapped() without a division, for a place at most one board beyond an edge (a neighbour of a
// place on the board). REQUIRES: -size <= at < 2 * size.
constexpr std::int32_t wrapped_near(std::int32_t at, std::int32_t size) {
    return at < 0 ? at + size : at >= size ? at - size : at;
}

}  // namespace life
