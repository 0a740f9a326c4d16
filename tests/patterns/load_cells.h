// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "model/world.h"

namespace life::testing {

using Positions = std::vector<std::pair<std::int32_t, std::int32_t>>;

// Puts the world at `size` with one fresh record (age 0) per position, in order.
inline void load_cells(World& world, std::int32_t size, const Positions& positions) {
    world.clear_cells();
    world.set_cell_size(size);
    world.reset_field();
    for (const auto& [x, y] : positions) {
        world.add_cell(x, y, 0, 0);
    }
}

}  // namespace life::testing
