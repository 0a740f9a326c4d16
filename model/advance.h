#pragma once

#include <cstdint>
#include <functional>

#include "model/world.h"

namespace life {

// Advances `world` by n generations with painting off, with exactly the result of n calls of
// next_generation(world, Paint::off): the list (positions, order, ages) and the field. After each
// step calls report(done) with the generations done so far (strictly increasing; the last call
// has done == n unless stopped). When report returns false the run stops there; returns the
// generations done. n <= 0 does nothing and returns 0.
std::int64_t advance_generations(World& world, std::int64_t n, const std::function<bool(std::int64_t)>& report);

}  // namespace life
