#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "patterns/pattern_file.h"

namespace life {

// The live cells of a pattern read from an outside format, in the order the format gives them,
// before it is placed on a board. Positions are the file's own (64-bit, so that no sum of runs or
// offsets overflows while reading).
//
// Invariants: every stored cell lies inside [min_x, max_x] x [min_y, max_y]; no position is
// stored twice; `truncated` is set once more live cells were read than `max_cells`, after which
// only the bounds grow.
struct Shape {
    std::vector<std::pair<std::int64_t, std::int64_t>> cells;
    std::int64_t min_x = 0, min_y = 0, max_x = -1, max_y = -1;  // empty: width and height 0
    bool truncated = false;

    std::int64_t width() const { return cells_seen() ? max_x - min_x + 1 : 0; }
    std::int64_t height() const { return cells_seen() ? max_y - min_y + 1 : 0; }
    bool cells_seen() const { return max_x >= min_x; }
};

// Collects a shape's cells, keeping at most `max_cells` of them (the readers pass the number of
// positions of the largest board, so a truncated shape can never fit one).
class ShapeBuilder {
public:
    explicit ShapeBuilder(std::int64_t max_cells) : max_cells_(max_cells) {}

    // A run of `count` live cells from (x, y) rightwards. The caller adds each position once.
    void add_run(std::int64_t x, std::int64_t y, std::int64_t count);
    void add(std::int64_t x, std::int64_t y) { add_run(x, y, 1); }

    Shape& shape() { return shape_; }

private:
    std::int64_t max_cells_;
    Shape shape_;
};

// The size a pattern is placed from when the current size is 1, at which no cell would show.
inline constexpr std::int32_t size_for_placing = 7;

// Puts the shape's bounding box in the middle of the board: its top-left cell at column
// (cols - width) div 2 and row (rows - height) div 2. The cell size stays `current_size` when the
// box fits there, else it is the largest size from 2 up to `current_size` at which it fits;
// cells keep the shape's order. A current size of 1 counts as size_for_placing. Throws FileError
// "Pattern W × H does not fit the board (C × R at cell size S)" when it fits at no such size (S the
// smallest size tried). Linear in the cells.
Pattern place_shape(const Shape& shape, std::int32_t area_width, std::int32_t area_height,
                    std::int32_t current_size);

// Whether a rule text names Conway's Life: B3/S23 in the B/S notation (either order, either
// case, the "/" optional) or 23/3 in the survival/birth notation. A topology suffix after ":"
// (":P388,336", ":T72") and surrounding blanks are ignored.
bool is_conway_rule(std::string_view rule);

// The message for a rule other than Conway's.
std::string unsupported_rule_message(std::string_view rule);

// A byte of a file shown in a message: the character itself when printable ASCII, else its code.
std::string shown_byte(char c);

}  // namespace life

namespace life {

// The distinct positions of the world's live cells in reading order (rows top to bottom, left to
// right within a row), for the writers. Linear in the cells, plus sorting them.
std::vector<std::pair<std::int32_t, std::int32_t>> positions_in_reading_order(const World& world);

// A name for a comment line of a written file: `name` with control bytes replaced by "_" and cut
// to at most `max_bytes` bytes without splitting a UTF-8 character.
std::string comment_text(std::string_view name, std::size_t max_bytes);

}  // namespace life
