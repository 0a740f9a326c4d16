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
// not inside one. A "#r" line, like the header's rule, names the rule (see file_rule); the shape's
// rule is the last one named, or B3/S23 when none is. Under a rule of C > 2 states the runs may
// also use the multi-state letters: "." empty, "A" live, "B" .. "X" dying in states 2 .. 24, then
// "pA" .. "pX" for 25 .. 48, "qA" .. for 49 .., up to 255; the dying squares go to the shape's
// `dying`. Cells come in reading order. Throws FileError on a malformed header or run, a rule
// file_rule refuses, a state letter above C - 1 ("больше C состояний клетки", or "больше двух"
// under a two-state rule), a count or position beyond 2147483647, or a file that ends before "!".
Shape read_rle(std::string_view bytes, std::int64_t max_cells);

// The world's live cells as RLE: an optional "#N name" line, the header with the bounding box and
// the world's rule ("rule = B3/S23" by default), runs merged, dead cells at the end of a row and
// empty rows at the end left out, lines of at most 70 characters, "!" at the end; LF line breaks.
// Under a rule of more than two states, the live cells and the dying squares in the multi-state
// letters ("." empty, "A" live, "B" ... dying; see read_rle), and the rule as survival/birth/states
// ("345/2/4") unless it has a table. On a board of a chosen size the header names the whole
// board and its grid after the rule (":P<cols>,<rows>", ":T" with wrapped edges) and the runs
// start from its top-left corner, unless `grid` is Grid::left_out (a copy for the clipboard,
// which is the cells alone).
enum class Grid { written, left_out };
std::string format_rle(const World& world, std::string_view name, Grid grid = Grid::written);

}  // namespace life
