// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/world.h"
#include "patterns/pattern.h"

namespace life {

// The bytes of the program's own pattern file (.cls) for `world`: the cell size, then for each
// listed cell CR LF, its x, a blank and its y.
std::string format_pattern(const World& world);

// Parses the bytes of a .cls pattern file by the reading rules, for a drawing area of the given
// size. Throws FileError with "Invalid numeric input" for a run that is not a number, and with a
// plain message for a cell size that gives no board (below 1 or above the area), a position off
// the board, or more than max_pattern_cells cells. Nothing is changed anywhere; the caller
// applies the result. The positions take room for the numbers the bytes can hold, no more.
Pattern parse_pattern(std::string_view bytes, std::int32_t area_width, std::int32_t area_height);

}  // namespace life
