// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/world.h"
#include "patterns/shape.h"

namespace life {

// Reads an RLE file: "#" lines and blank lines, the header "x = W, y = H" with an optional
// ", rule = R", then runs ("<count>b" dead, "<count>o" alive, "<count>$" row ends; a missing count
// is 1) up to "!"; anything after "!" is ignored. Blanks and line breaks may stand between runs,
// not inside one. A "#r" line, like the header's rule, names a Life-like rule (see file_rule); the
// shape's rule is the last one named, or B3/S23 when none is. Cells come in reading order. Throws
// FileError on a malformed header or run, a rule that is not Life-like or bears on 0, a third cell
// state, a count or position beyond 2147483647, or a file that ends before "!".
Shape read_rle(std::string_view bytes, std::int64_t max_cells);

// The world's live cells as RLE: an optional "#N name" line, the header with the bounding box and
// the world's rule ("rule = B3/S23" by default), runs merged, dead cells at the end of a row and
// empty rows at the end left out, lines of at most 70 characters, "!" at the end; LF line breaks.
std::string format_rle(const World& world, std::string_view name);

}  // namespace life
