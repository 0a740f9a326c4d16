// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

#include "patterns/shape.h"

namespace life {

// Reads a Life 1.06 file: the "#Life 1.06" line, then one "x y" pair of 32-bit decimal integers
// (a sign allowed) per line; blank lines and further "#" lines are skipped. Cells keep the file's
// order, a repeated position kept at its first place. Throws FileError on any other line or a
// number outside the 32-bit range.
Shape read_life_106(std::string_view bytes, std::int64_t max_cells);

// Reads a Life 1.05 file: the "#Life 1.05" line, "#D" description lines, "#N" (the normal rule,
// B3/S23), "#R s/b" (a Life-like rule, see file_rule; the shape's rule is the last one named, or
// B3/S23 when none is), other "#" lines skipped, and blocks that each start with "#P x y" and
// hold rows of "." (dead) and "*" (alive), the first row at row y with its first character at
// column x; a bare "#P" (blanks may follow) stands for "#P 0 0". Rows before the first "#P" start
// at 0 0; an empty line is an empty row. Cells come in reading order, a position in two blocks
// counted once. Throws FileError on a malformed "#P" line, a number outside the 32-bit range,
// another character in a row, or a rule it cannot run.
Shape read_life_105(std::string_view bytes, std::int64_t max_cells);

}  // namespace life
