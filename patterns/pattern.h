// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "model/rule.h"
#include "model/world.h"
#include "platform/language.h"

namespace life {

// A pattern read from a file in any format, ready to be applied to a world: the cell size and
// the positions (column, row) on that board, in the order the world receives them; and the rule
// the file sets (RLE and Life 1.05 files always set one; the others none, leaving the world's).
// A dying square of a pattern (RLE files of rules with more than two states): its position and
// state, 2 .. 255.
struct DyingAt {
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::uint8_t state = 2;
    bool operator==(const DyingAt&) const = default;
};

// A bounded grid a file names after its rule (":P<cols>,<rows>" for dead edges,
// ":T<cols>,<rows>" for a torus): the board's size and edges.
struct FileGrid {
    BoardSize size;
    Edges edges = Edges::dead;
    bool operator==(const FileGrid&) const = default;
};

struct Pattern {
    std::int32_t cell_size = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> positions;
    std::optional<Rule> rule;
    std::vector<DyingAt> dying;  // positions on the board, as `positions`
    // The board of a chosen size the pattern goes on, or none for the board of the window's
    // area at `cell_size`; and the edges the file names, if it names a grid.
    std::optional<BoardSize> board_size;
    std::optional<Edges> edges;
};

// What a load may take: Open reads at most max_pattern_bytes of a file, and a pattern holds at
// most max_pattern_cells cells (twice the positions of the finest board, so every board and every
// file the program saves from a board of its own fits). Each cell then costs a fixed amount of
// memory: 8 bytes parsed, about 40 in the world.
inline constexpr std::size_t max_pattern_bytes = std::size_t{16} << 20;
inline constexpr std::size_t max_pattern_cells = std::size_t{1} << 20;

// The messages past those limits.
inline const char* file_too_large() {
    return localized("Файл слишком большой (больше 16 МБ)", "The file is too large (over 16 MB)");
}
inline const char* too_many_cells() {
    return localized("Слишком много клеток (больше 1048576)", "Too many cells (over 1048576)");
}

}  // namespace life
