// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The live-cell list of a world as plain values, for tests to compare and print.

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <unordered_map>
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

// The field as plain values: per position, row by row, the index in the live-cell list of the
// record it refers to, or -1 for an empty one.
inline std::vector<int> field_indexes(const World& world) {
    std::unordered_map<const cell*, int> index;
    for (std::size_t i = 0; i < world.cells().size(); ++i)
        index[world.cells()[i]] = static_cast<int>(i);
    std::vector<int> field;
    for (const RowView row : world.field()) {
        for (const cell* c : row)
            field.push_back(c == nullptr ? -1 : index.at(c));
    }
    return field;
}

// The listed records themselves, first to last, for tests of which record is where.
inline std::vector<const cell*> listed_records(const World& world) {
    return {world.cells().begin(), world.cells().end()};
}

}  // namespace life::testing
