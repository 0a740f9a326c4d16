// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/world.h"

namespace life {

// What the writers of the outside formats write: the distinct positions of the world's live
// cells in reading order (rows top to bottom, left to right within a row) and their bounding box
// (0, 0 to -1, -1 when there are none).
struct CellsToWrite {
    std::vector<std::pair<std::int32_t, std::int32_t>> positions;
    std::int32_t min_x = 0, min_y = 0, max_x = -1, max_y = -1;
};

// Linear in the cells, plus sorting them.
CellsToWrite cells_to_write(const World& world);

// A name for a comment line of a written file: `name` with control bytes replaced by "_" and cut
// to at most `max_bytes` bytes without splitting a UTF-8 character.
std::string comment_text(std::string_view name, std::size_t max_bytes);

}  // namespace life
