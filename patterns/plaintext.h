// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/world.h"
#include "patterns/shape.h"

namespace life {

// Reads a plaintext file: lines starting with "!" are comments wherever they stand; every other
// line is one row of the board, "." dead and "O" alive, from the left edge; blanks may end a row
// and an empty line is an empty row. Cells come in reading order. Throws FileError on any other
// character.
Shape read_plaintext(std::string_view bytes, std::int64_t max_cells);

// The world's live cells as plaintext: a "!Name: name" line ("!" alone without a name), then the
// rows of the bounding box, each ending at its last live cell and an empty row written as ".";
// LF line breaks.
std::string format_plaintext(const World& world, std::string_view name);

// Reads the rows of "." and `alive` in the lines of a Life 1.05 block or a plaintext file,
// `row` counting up from 0; false when the line holds another character (its offset in `bad`).
bool read_cell_row(std::string_view line, char alive, std::int64_t left, std::int64_t row,
                   ShapeBuilder& builder, std::size_t& bad);

}  // namespace life
