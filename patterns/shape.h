// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "patterns/pattern.h"

namespace life {

// The live cells of a pattern read from an outside format, in the order the format gives them,
// before it is placed on a board. Positions are the file's own (64-bit, so that no sum of runs or
// offsets overflows while reading).
//
// Invariants: every stored cell lies inside [min_x, max_x] x [min_y, max_y]; no position is
// stored twice; `truncated` is set once more distinct positions were read than the reader's
// `max_cells`, after which no cells are kept and only the bounds grow.
struct Shape {
    std::vector<std::pair<std::int64_t, std::int64_t>> cells;
    std::int64_t min_x = 0, min_y = 0, max_x = -1, max_y = -1;  // empty: width and height 0
    bool truncated = false;
    std::optional<Rule> rule;    // the rule the file sets, if its format carries one
    std::vector<DyingAt> dying;  // the dying squares, each at a position of no cell
    // A bounded grid the file names (RLE), and the size its header gives the pattern; a shape
    // with a grid is placed by that box, not by its cells (see place_on_board).
    std::optional<FileGrid> grid;
    std::int64_t header_width = 0, header_height = 0;

    std::int64_t width() const { return cells_seen() ? max_x - min_x + 1 : 0; }
    std::int64_t height() const { return cells_seen() ? max_y - min_y + 1 : 0; }
    bool cells_seen() const { return max_x >= min_x; }
};

// Collects a shape's cells as a reader finds them, each position once at its first place, and at
// most `max_cells` distinct positions (the readers pass the number of positions of the largest
// board, so a truncated shape can never fit one). Repeats are dropped as they are read, every
// time the list has doubled since the last drop, so a file that names one cell a million times
// holds a few thousand entries at most and is read in time linear in its cells (with a log).
// Cells that come in reading order (rows top to bottom, each left to right, as RLE and
// plaintext give them) cannot repeat, and are kept without sorting.
class ShapeBuilder {
public:
    explicit ShapeBuilder(std::int64_t max_cells) : max_cells_(max_cells) {}

    // A run of `count` live cells from (x, y) rightwards.
    void add_run(std::int64_t x, std::int64_t y, std::int64_t count);
    void add(std::int64_t x, std::int64_t y) { add_run(x, y, 1); }
    // A run of `count` squares dying in `state` from (x, y) rightwards. The formats that have
    // them (RLE) name each position once, so no repeats are looked for; they count towards
    // `max_cells` with the cells.
    void add_dying_run(std::int64_t x, std::int64_t y, std::int64_t count, std::uint8_t state);

    // The shape read so far, repeats dropped; the builder is empty afterwards.
    Shape finish();

private:
    void drop_repeats();
    void truncate();
    void grow_bounds(std::int64_t x, std::int64_t y, std::int64_t count);

    std::int64_t max_cells_;
    std::size_t next_drop_ = first_drop;
    bool in_reading_order_ = true;  // every cell so far after the one before it
    Shape shape_;

    static constexpr std::size_t first_drop = 4096;
};

// The size a pattern is placed from when the current size is 1, at which no cell would show.
inline constexpr std::int32_t size_for_placing = 7;

// Puts the shape's bounding box in the middle of the board: its top-left cell at column
// (cols - width) div 2 and row (rows - height) div 2. The cell size stays `current_size` when the
// box fits there, else it is the largest size from 2 up to `current_size` at which it fits;
// cells keep the shape's order. A current size of 1 counts as size_for_placing. Throws FileError
// "Узор W × H не помещается на поле (C × R при размере клетки S)" when it fits at no such size (S
// the smallest size tried). Linear in the cells.
Pattern place_shape(const Shape& shape, std::int32_t area_width, std::int32_t area_height,
                    std::int32_t current_size);

// Puts the shape on a board of a chosen size, the cell size staying `cell_size`: a shape with a
// grid of its own by its header's box, whose top-left corner goes to column (cols - header
// width) div 2 and row (rows - header height) div 2 (a file written from such a board puts every
// square back where it was); any other shape by its bounding box, as place_shape does. Throws
// FileError "Узор W × H не помещается на поле C × R" when a square would lie off the board.
Pattern place_on_board(const Shape& shape, BoardSize board, std::int32_t cell_size);

}  // namespace life
