// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "model/bit_board.h"
#include "model/rule.h"

namespace life {

// Which compiled copy of the isotropic rule runs: the one for processors with AVX2, or the
// baseline one that every x86-64 processor runs.
enum class TableCode { avx2, baseline };

// An isotropic `rule` on the rows `visit` of `cur`, as compute_next (its only user) runs a rule:
// next and births of those rows, the words beyond the last column zeroed. The neighbour counts,
// 64 positions a word, decide wherever every neighbourhood of a count (with a live or an empty
// centre) lives or none does; where the count's neighbourhoods differ, the number of orthogonal
// neighbours decides where it can; only the positions left are looked up in the rule's table,
// their 3 x 3 neighbourhood read from the board (under B3/S23 without survival on two opposite
// orthogonal neighbours: the live cells with two orthogonal neighbours and no other).
// Cost: the counts' word operations for each count the rule uses, a few more for each count it
// splits, and a lookup for each position left.
void table_rows(const BitBoard& cur, BitBoard& next, BitBoard& births,
                const std::vector<std::int32_t>& visit, const Rule& rule, TableCode code);

}  // namespace life
