// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace life {

// A noun's forms after a number. Russian has three, in the case the sentence needs: after 1, 21,
// 101 … ("1 клетка", "на 1 клетку"); after 2–4, 22–24 … ("3 клетки"); and after 0, 5–20, 25 …
// ("5 клеток", "11 клеток"). English has two: after 1 ("1 cell") and after any other number
// ("0 cells", "2 cells", "21 cells", "0.5 cells").
struct NounForms {
    const char* one;
    const char* few;
    const char* many;
    const char* english_one;
    const char* english_other;
};

inline constexpr NounForms cells_nominative{"клетка", "клетки", "клеток", "cell", "cells"};
inline constexpr NounForms cells_accusative{"клетку", "клетки", "клеток", "cell", "cells"};
inline constexpr NounForms generations_nominative{"поколение", "поколения", "поколений",
                                                  "generation", "generations"};

// The form after the whole number `n` (its sign ignored), in the language of the texts.
const char* plural(std::int64_t n, const NounForms& forms);

// The form after `value` as written with at most three decimal places: a whole number as above,
// one with a fraction takes in Russian the genitive singular, which is the form after 2–4
// ("22,4 клетки", "0,5 клетки"), and in English the plural ("0.5 cells").
const char* plural_after_fraction(double value, const NounForms& forms);

}  // namespace life
