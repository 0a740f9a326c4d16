#pragma once

#include <tuple>
#include <vector>

#include "model/world.h"

// A record of the live-cell list as the window tests compare it.
using CellState = std::tuple<int, int, int>;  // x, y, age

// The live-cell list, first to last.
inline std::vector<CellState> states(const life::World& world) {
    std::vector<CellState> result;
    for (const life::cell* c : world.cells())
        result.emplace_back(c->x, c->y, c->age);
    return result;
}
