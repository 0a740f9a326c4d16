// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "model/bit_board.h"
#include "model/rule.h"

namespace life {

// Which rows the rule visits, kept between calls of compute_next (its only user).
struct RowScratch {
    std::vector<std::uint8_t> mark;   // one flag per padded row; all clear between calls
    std::vector<std::int32_t> live;   // rows of cur holding a set bit
    std::vector<std::int32_t> visit;  // rows the rule computes: live rows and their neighbours
    // Rows of `next` that may hold a set bit on entry: next is the board cur was two calls ago,
    // so these are the live rows of that call. Every row when `dirty_all`.
    std::vector<std::int32_t> dirty;
    bool dirty_all = true;
};

// next := `rule` applied to `cur` with its `edges`, births := next & ~cur.
// `births` must be all clear on entry; `next` and `births` are resized to `cur` when they differ.
// Every set bit of `cur` must be at one of the n bit indices `places` (more are harmless).
// Bit-sliced, four words at a time where the processor has AVX2, else two, on the rows holding a
// set bit and their neighbours only; the other rows of next are zeroed where they may hold bits.
// `next` must be the board that `cur` was two calls before (or freshly sized), as the generation
// step's swap keeps it, so that `rows` knows where it may hold bits.
// B3/S23 with dead edges runs its own copy of the rule; any other Life-like rule runs a general
// one, which evaluates the neighbour counts against the rule's masks; an isotropic rule runs
// table_rows (model/table_rows.h), which does the same with masks drawn from its table and looks
// up only the positions that neither the count nor the number of orthogonal neighbours decides.
// (The rule's states play no part here: the caller takes the dying squares' births out.)
// With wrapped edges, cur's border is made a copy of the opposite edges first (the border columns
// of the live rows, and the border rows when the edge rows are live) and left so for the caller,
// whose reads of 3 x 3 blocks then see the wrapped neighbours; births' border is made a copy of
// its opposite edges at the end in the same way, so that a read of a block of births on the
// board's outer ring sees every birth at the wrapped positions (the copies are not cleared when
// the caller takes those births, so such a read may also see some already taken).
// clear_wrap_border(cur, births, rows) must follow before cur changes and before births is next
// used. Rows wrap too: the rows visited are the live rows and their neighbours round the top and
// bottom.
// Cost: the rule on the words of the visited rows, plus the smaller of n and the board's words to
// find them; nothing else grows with the board.
void compute_next(BitBoard& cur, const std::size_t* places, std::size_t n, BitBoard& next,
                  BitBoard& births, RowScratch& rows, const Rule& rule, Edges edges);

// Zeroes cur's and births' borders again after compute_next with wrapped edges (rows as
// compute_next left it).
void clear_wrap_border(BitBoard& cur, BitBoard& births, const RowScratch& rows);

// Which compiled copy of the rule runs: the best one for this processor, or the baseline copy
// that every x86-64 processor runs (for testing it where AVX2 is there).
enum class RuleCode { best, baseline };
void use_rule_code(RuleCode code);

}  // namespace life
