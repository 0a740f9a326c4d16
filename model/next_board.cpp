#include "model/next_board.h"

#include <algorithm>
#include <cstring>

namespace life {
namespace {

using Word = std::uint64_t;
// Two words side by side. The element-wise operations compile to SSE2, which every x86-64 has,
// and to plain word operations elsewhere.
typedef Word Pair __attribute__((vector_size(16)));

Pair load(const Word* at) {
    Pair v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

void store(Word* at, Pair v) { std::memcpy(at, &v, sizeof v); }

// B3/S23 for the 128 positions of words w and w + 1 of padded row `c`, `a` above and `b` below:
// bit-sliced sums of the three neighbours above, three below and two beside. The west and east
// neighbours come from the same words read one word earlier and one word later.
Pair life_pair(const Word* a, const Word* c, const Word* b) {
    const Pair av = load(a), aw = (av << 1) | (load(a - 1) >> 63), ae = (av >> 1) | (load(a + 1) << 63);
    const Pair bv = load(b), bw = (bv << 1) | (load(b - 1) >> 63), be = (bv >> 1) | (load(b + 1) << 63);
    const Pair cv = load(c), cw = (cv << 1) | (load(c - 1) >> 63), ce = (cv >> 1) | (load(c + 1) << 63);
    const Pair a0 = aw ^ av ^ ae, a1 = (aw & av) | (ae & (aw ^ av));
    const Pair b0 = bw ^ bv ^ be, b1 = (bw & bv) | (be & (bw ^ bv));
    const Pair c0 = cw ^ ce, c1 = cw & ce;
    const Pair ones = a0 ^ b0 ^ c0, carry = (a0 & b0) | (c0 & (a0 ^ b0));
    const Pair t0 = a1 ^ b1 ^ c1, t1 = (a1 & b1) | (c1 & (a1 ^ b1));
    // neighbours = ones + 2 * (t0 + carry + 2 * t1): two or three when the twos make exactly 1.
    return ~t1 & (t0 ^ carry) & (ones | cv);
}

// Marks, per padded row of `cur`, whether any of its bits is set.
void mark_busy_rows(const BitBoard& cur, std::vector<std::uint8_t>& busy) {
    busy.assign(static_cast<std::size_t>(cur.rows()) + 2, 0);
    const auto words = static_cast<std::size_t>(cur.words());
    for (std::int32_t y = 0; y < cur.rows(); ++y) {
        const Word* r = cur.row(y) + 1;
        Word any = 0;
        for (std::size_t w = 0; w < words; ++w) any |= r[w];
        busy[static_cast<std::size_t>(y) + 1] = any != 0;
    }
}

// One row of next and births. The pairs may run one word past the last board word, into the
// border; the last board word is masked to the board's columns and the border word zeroed again.
void next_row(const BitBoard& cur, BitBoard& next, BitBoard& births, std::int32_t y) {
    const Word* a = cur.row(y - 1);
    const Word* c = cur.row(y);
    const Word* b = cur.row(y + 1);
    Word* out = next.row(y);
    Word* born = births.row(y);
    const auto last = static_cast<std::size_t>(cur.words());
    for (std::size_t w = 1; w <= last; w += 2) {
        const Pair v = life_pair(a + w, c + w, b + w);
        store(out + w, v);
        store(born + w, v & ~load(c + w));
    }
    out[last] &= cur.last_word_mask();
    born[last] &= cur.last_word_mask();
    out[last + 1] = 0;
    born[last + 1] = 0;
}

}  // namespace

void compute_next(const BitBoard& cur, BitBoard& next, BitBoard& births, std::vector<std::uint8_t>& row_busy) {
    if (next.rows() != cur.rows() || next.cols() != cur.cols()) {
        next.resize(cur.rows(), cur.cols());
        births.resize(cur.rows(), cur.cols());
    }
    mark_busy_rows(cur, row_busy);
    for (std::int32_t y = 0; y < cur.rows(); ++y) {
        const auto r = static_cast<std::size_t>(y);
        if (row_busy[r] | row_busy[r + 1] | row_busy[r + 2]) {
            next_row(cur, next, births, y);
        } else {
            std::fill_n(next.row(y) + 1, cur.words(), Word{0});
        }
    }
}

}  // namespace life
