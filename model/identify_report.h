// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reports on a loaded world for the batch tool: its identification as one JSON object, and its
// population generation by generation. Both write to a C stream and leave exit codes to the
// caller.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "model/identify.h"
#include "model/world.h"

namespace life {

// The identification as one JSON object on one line, with the keys type ("empty", "still",
// "oscillator", "spaceship", "settles" when the transient is above 0, "unknown"), transient,
// period, dx, dy, population_min, population_max, population_mean, heat, and without a shift
// volatility and strict_volatility. Numbers are written in the shortest form that reads back
// exactly ("4", "0.8").
std::string identity_json(const Identity& identity);

// The speed in the usual notation, in the language of the texts: "c/4 по диагонали",
// "c/2 по горизонтали", "2c/5 по вертикали" ("c/4 diagonally", "c/2 horizontally",
// "2c/5 vertically"), "(2,1)c/6" for an oblique ship; empty without a shift. The speed is
// d c / p with d = max(|dx|, |dy|), the fraction reduced.
std::string speed_text(const Identity& identity);

// One line of the identification window: a caption and its value, in the language of the texts.
struct IdentityLine {
    std::string caption;
    std::string value;
};
// The facts as the identification window shows them: the kind (with the transient or the
// generation it dies out), then for a found recurrence the period, the shift and speed, the
// population, the bounding box, the heat and, without a shift, both volatilities.
std::vector<IdentityLine> identity_lines(const Identity& identity, std::int64_t limit);

// Prints N + 1 lines "generation population births deaths" for generations 0 .. n of `world`,
// stepping it (births and deaths 0 for generation 0). n < 0 prints nothing.
void print_population(World& world, std::int64_t n, std::FILE* out);

}  // namespace life
