// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The live-cell list of a world as plain values, for tests to compare and print.

#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include "model/world.h"

namespace life::testing {

using CellRecord = std::tuple<std::int32_t, std::int32_t, std::int32_t>;  // x, y, age
using CellPosition = std::pair<std::int32_t, std::int32_t>;               // x, y

// Each listed record's position and age, first to last.
inline std::vector<CellRecord> records_of(const World& world) {
    std::vector<CellRecord> records;
    for (const cell* c : world.cells()) {
        records.emplace_back(c->x, c->y, c->age);
    }
    return records;
}

// Each listed record's position, first to last; a position listed twice appears twice.
inline std::vector<CellPosition> positions_of(const World& world) {
    std::vector<CellPosition> positions;
    for (const cell* c : world.cells()) {
        positions.emplace_back(c->x, c->y);
    }
    return positions;
}

// The listed records themselves, first to last, for tests of which record is where.
inline std::vector<const cell*> listed_records(const World& world) {
    return {world.cells().begin(), world.cells().end()};
}

}  // namespace life::testing
