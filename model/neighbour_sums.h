// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstring>

// The bit-sliced neighbour counts of the step's rules (model/next_board.cpp and
// model/table_rows.cpp): always inlined into each copy of a rule, so that each compiles them for
// its own instruction set.

namespace life::sums {

using Word = std::uint64_t;
// Two words side by side. The element-wise operations compile to SSE2, which every x86-64 has,
// and to plain word operations elsewhere.
typedef Word Pair __attribute__((vector_size(16)));
// Four words side by side, for processors with AVX2 (chosen at run time).
typedef Word Quad __attribute__((vector_size(32)));

// The neighbour counts of the words from `c` on of one row (as many as V holds), `a` above and
// `b` below, bit-sliced: the sums of the three neighbours above, three below and two beside, the
// west and east neighbours read from the same words one word earlier and one word later. A count
// is ones + 2 * (t0 + carry + 2 * t1); `centre` holds the row's own words.
template <typename V>
struct NeighbourSums {
    V centre, ones, carry, t0, t1;
};

// Fills `sums` for the words at `a`, `c` and `b`. Always inlined, and with no vector passed by
// value, so that each copy of next_row compiles it for its own instruction set.
template <typename V>
inline __attribute__((always_inline)) void neighbour_sums(const Word* a, const Word* c,
                                                          const Word* b, NeighbourSums<V>& sums) {
    V av, am, ap, bv, bm, bp, cv, cm, cp;
    std::memcpy(&av, a, sizeof av);
    std::memcpy(&am, a - 1, sizeof am);
    std::memcpy(&ap, a + 1, sizeof ap);
    std::memcpy(&bv, b, sizeof bv);
    std::memcpy(&bm, b - 1, sizeof bm);
    std::memcpy(&bp, b + 1, sizeof bp);
    std::memcpy(&cv, c, sizeof cv);
    std::memcpy(&cm, c - 1, sizeof cm);
    std::memcpy(&cp, c + 1, sizeof cp);
    const V aw = (av << 1) | (am >> 63), ae = (av >> 1) | (ap << 63);
    const V bw = (bv << 1) | (bm >> 63), be = (bv >> 1) | (bp << 63);
    const V cw = (cv << 1) | (cm >> 63), ce = (cv >> 1) | (cp << 63);
    const V a0 = aw ^ av ^ ae, a1 = (aw & av) | (ae & (aw ^ av));
    const V b0 = bw ^ bv ^ be, b1 = (bw & bv) | (be & (bw ^ bv));
    const V c0 = cw ^ ce, c1 = cw & ce;
    const V ones = a0 ^ b0 ^ c0, carry = (a0 & b0) | (c0 & (a0 ^ b0));
    const V t0 = a1 ^ b1 ^ c1, t1 = (a1 & b1) | (c1 & (a1 ^ b1));
    sums = {cv, ones, carry, t0, t1};
}

}  // namespace life::sums
