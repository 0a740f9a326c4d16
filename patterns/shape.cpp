// SPDX-License-Identifier: GPL-3.0-or-later
#include "patterns/shape.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "platform/file_error.h"
#include "platform/integer_text.h"
#include "platform/language.h"

namespace life {
namespace {

// Turns runs of cells read from an outside format into a Shape, then centres that Shape on a board
// as a Pattern. Each run first widens the bounds and then stores its cells; repeats are dropped at
// growing thresholds and once more in finish(), which hands the shape over and resets the builder.
// Past the cell limit only the bounds go on growing, so the placing functions can still name the
// pattern's size when they throw FileError.
std::string to_text(std::int64_t value) { return std::to_string(value); }

bool fits(const Shape& shape, std::int32_t cols, std::int32_t rows) {
    return !shape.truncated && shape.width() <= cols && shape.height() <= rows;
}

// The shape's live and dying cells moved by (left, top) into `pattern`.
void place_cells(const Shape& shape, std::int64_t left, std::int64_t top, Pattern& pattern) {
    pattern.positions.reserve(shape.cells.size());
    for (const auto& [x, y] : shape.cells) {
        pattern.positions.emplace_back(std::int32_t(x + left), std::int32_t(y + top));
    }
    for (const DyingAt& d : shape.dying) {
        pattern.dying.push_back({d.x + left, d.y + top, d.state});
    }
}

}  // namespace

// Needs count >= 1. The first run replaces the empty bounds instead of widening them: a run of 3
// from x = 10 gives 10..12, where widening the initial 0 would give 0..12.
void ShapeBuilder::grow_bounds(std::int64_t x, std::int64_t y, std::int64_t count) {
    Shape& s = shape_;
    if (!s.cells_seen()) {
        s.min_x = s.max_x = x;
        s.min_y = s.max_y = y;
    }
    s.min_x = std::min(s.min_x, x);
    s.max_x = std::max(s.max_x, x + count - 1);
    s.min_y = std::min(s.min_y, y);
    s.max_y = std::max(s.max_y, y);
}

void ShapeBuilder::add_dying_run(std::int64_t x, std::int64_t y, std::int64_t count,
                                 std::uint8_t state) {
    if (count <= 0) {
        return;
    }
    grow_bounds(x, y, count);
    Shape& s = shape_;
    // Subtracting from the limit, rather than adding count to the sizes, keeps a huge count from
    // overflowing.
    if (s.truncated || count > max_cells_ - std::int64_t(s.dying.size() + s.cells.size())) {
        truncate();
        return;
    }
    for (std::int64_t i = 0; i < count; ++i) {
        s.dying.push_back({x + i, y, state});
    }
}

void ShapeBuilder::add_run(std::int64_t x, std::int64_t y, std::int64_t count) {
    if (count <= 0) {
        return;
    }
    Shape& s = shape_;
    grow_bounds(x, y, count);
    // Only a run too long by itself truncates here, since its positions are all distinct. The
    // total is judged in drop_repeats(), because cells stored so far may include repeats.
    if (s.truncated || count > max_cells_) {
        truncate();
        return;
    }
    if (!s.cells.empty()) {
        // Comparing the run's start with the last stored cell is enough, as cells within a run
        // ascend. Once false, the flag stays false until finish().
        const auto& [last_x, last_y] = s.cells.back();
        in_reading_order_ = in_reading_order_ && (y > last_y || (y == last_y && x > last_x));
    }
    for (std::int64_t i = 0; i < count; ++i) {
        s.cells.emplace_back(x + i, y);
        // Checked per cell, not per run, so that one long run cannot carry the list far past the
        // threshold.
        if (s.cells.size() >= next_drop_) {
            drop_repeats();
            if (s.truncated) {
                return;
            }
        }
    }
}

Shape ShapeBuilder::finish() {
    // Catches the repeats, and a total over the limit, that have come in since the last threshold.
    drop_repeats();
    next_drop_ = first_drop;
    in_reading_order_ = true;
    return std::exchange(shape_, Shape());
}

// Keeps the first of each repeated position, the rest in their order; truncates past the limit.
void ShapeBuilder::drop_repeats() {
    auto& cells = shape_.cells;
    if (in_reading_order_) {
        if (std::int64_t(cells.size() + shape_.dying.size()) > max_cells_) {
            truncate();
        }
        // Doubling spreads the cost of the passes over the cells added: 3000 kept cells put the
        // next pass at 6000, while 1000 leave it at 4096.
        next_drop_ = std::max(2 * cells.size(), first_drop);
        return;
    }
    std::vector<std::size_t> order(cells.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    // Sorts indices, so the cells keep their order. Stability puts the earliest of equal positions
    // first in its group: for (5,0), (1,0), (5,0) the order is 1, 0, 2, and only index 2 is
    // dropped.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return cells[a] < cells[b]; });
    std::vector<bool> keep(cells.size(), false);
    for (std::size_t i = 0; i < order.size(); ++i) {
        keep[order[i]] = i == 0 || cells[order[i]] != cells[order[i - 1]];
    }
    // Compacts in place; kept never exceeds i, so no cell is overwritten before it is read.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (keep[i]) {
            cells[kept++] = cells[i];
        }
    }
    cells.resize(kept);
    if (std::int64_t(kept + shape_.dying.size()) > max_cells_) {
        truncate();
    }
    next_drop_ = std::max(2 * kept, first_drop);
}

void ShapeBuilder::truncate() {
    shape_.truncated = true;
    shape_.cells.clear();
    // clear() alone keeps the capacity; this asks for the memory back as well.
    shape_.cells.shrink_to_fit();
    shape_.dying.clear();
    shape_.dying.shrink_to_fit();
}

Pattern place_shape(const Shape& shape, std::int32_t area_width, std::int32_t area_height,
                    std::int32_t current_size) {
    // At cell size 1 every pixel is a grid line and no cell shows, so a placed pattern starts
    // from the start-up size instead.
    if (current_size == 1) {
        current_size = size_for_placing;
    }
    const std::int32_t smallest = std::min<std::int32_t>(current_size, 2);
    // Tries sizes downwards, so the first fit is the largest. A current size of 0 or less never
    // enters the loop, which also rules out dividing by zero.
    for (std::int32_t size = current_size; size >= smallest && size >= 1; --size) {
        const std::int32_t cols = area_width / size;
        const std::int32_t rows = area_height / size;
        if (!fits(shape, cols, rows)) {
            continue;
        }
        Pattern pattern;
        pattern.cell_size = size;
        pattern.rule = shape.rule;
        // Subtracting min_x moves the box's left edge to the centred column: with 20 columns,
        // width 5 and min_x = -2, left is 7 + 2 = 9 and the leftmost cell lands at 7.
        const std::int64_t left = (cols - shape.width()) / 2 - shape.min_x;
        const std::int64_t top = (rows - shape.height()) / 2 - shape.min_y;
        place_cells(shape, left, top, pattern);
        return pattern;
    }
    const std::int32_t size = std::max<std::int32_t>(smallest, 1);
    throw FileError(localized("Узор ", "The pattern ") + to_text(shape.width()) + " \u00d7 " +
                    to_text(shape.height()) +
                    localized(" не помещается на поле (", " does not fit on the board (") +
                    int_to_str(area_width / size) + " \u00d7 " + int_to_str(area_height / size) +
                    localized(" при размере клетки ", " at cell size ") + int_to_str(size) + ")");
}

Pattern place_on_board(const Shape& shape, BoardSize board, std::int32_t cell_size) {
    const bool by_header = shape.grid.has_value();
    const std::int64_t width = by_header ? shape.header_width : shape.width();
    const std::int64_t height = by_header ? shape.header_height : shape.height();
    // Header coordinates count from the box's own corner, so min_x is not subtracted: a header
    // width of 10 on 20 columns gives left = 5, and a cell at x = 3 lands at 8.
    const std::int64_t left = (board.cols - width) / 2 - (by_header ? 0 : shape.min_x);
    const std::int64_t top = (board.rows - height) / 2 - (by_header ? 0 : shape.min_y);
    // Tests where the squares land, not the header's box. A truncated shape is refused because its
    // cells are gone; one that never had any fits every board.
    const bool fits =
        !shape.truncated &&
        (!shape.cells_seen() || (shape.min_x + left >= 0 && shape.max_x + left < board.cols &&
                                 shape.min_y + top >= 0 && shape.max_y + top < board.rows));
    if (!fits) {
        throw FileError(localized("Узор ", "The pattern ") + to_text(shape.width()) + " \u00d7 " +
                        to_text(shape.height()) +
                        localized(" не помещается на поле ", " does not fit on the board ") +
                        int_to_str(board.cols) + " \u00d7 " + int_to_str(board.rows));
    }
    Pattern pattern;
    pattern.cell_size = cell_size == 1 ? size_for_placing : cell_size;
    pattern.rule = shape.rule;
    pattern.board_size = board;
    if (shape.grid) {
        pattern.edges = shape.grid->edges;
    }
    place_cells(shape, left, top, pattern);
    return pattern;
}

}  // namespace life
