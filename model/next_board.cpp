#include "model/next_board.h"

#include <algorithm>
#include <bit>

namespace life {
namespace {

using Word = std::uint64_t;

Word west(const Word* r, std::int32_t w) { return (r[w] << 1) | (r[w - 1] >> 63); }
Word east(const Word* r, std::int32_t w) { return (r[w] >> 1) | (r[w + 1] << 63); }

// B3/S23 for the 64 positions of word w of padded row `c`, `a` above and `b` below: bit-sliced
// sums of the three neighbours above, three below and two beside.
Word life_word(const Word* a, const Word* c, const Word* b, std::int32_t w) {
    const Word aw = west(a, w), av = a[w], ae = east(a, w);
    const Word bw = west(b, w), bv = b[w], be = east(b, w);
    const Word cw = west(c, w), ce = east(c, w);
    const Word a0 = aw ^ av ^ ae, a1 = (aw & av) | (ae & (aw ^ av));
    const Word b0 = bw ^ bv ^ be, b1 = (bw & bv) | (be & (bw ^ bv));
    const Word c0 = cw ^ ce, c1 = cw & ce;
    const Word ones = a0 ^ b0 ^ c0, carry = (a0 & b0) | (c0 & (a0 ^ b0));
    const Word t0 = a1 ^ b1 ^ c1, t1 = (a1 & b1) | (c1 & (a1 ^ b1));
    // neighbours = ones + 2 * (t0 + carry + 2 * t1): two or three when the twos make exactly 1.
    return ~t1 & (t0 ^ carry) & (ones | c[w]);
}

// Marks, per padded row of `cur`, whether any of its bits is set.
void mark_busy_rows(const BitBoard& cur, std::vector<std::uint8_t>& busy) {
    busy.assign(static_cast<std::size_t>(cur.rows()) + 2, 0);
    for (std::int32_t y = 0; y < cur.rows(); ++y) {
        const Word* r = cur.row(y);
        Word any = 0;
        for (std::int32_t w = 1; w <= cur.words(); ++w) any |= r[w];
        busy[static_cast<std::size_t>(y) + 1] = any != 0;
    }
}

// One row of next and births; returns the number of births in it.
std::int64_t next_row(const BitBoard& cur, BitBoard& next, BitBoard& births, std::int32_t y) {
    const Word* a = cur.row(y - 1);
    const Word* c = cur.row(y);
    const Word* b = cur.row(y + 1);
    Word* out = next.row(y);
    Word* born = births.row(y);
    const std::int32_t last = cur.words();
    std::int64_t count = 0;
    Word before = 0, here = a[1] | c[1] | b[1];
    for (std::int32_t w = 1; w <= last; ++w) {
        const Word after = a[w + 1] | c[w + 1] | b[w + 1];
        Word v = (before | here | after) == 0 ? 0 : life_word(a, c, b, w);
        if (w == last) v &= cur.last_word_mask();
        out[w] = v;
        born[w] = v & ~c[w];
        if (born[w] != 0) count += std::popcount(born[w]);
        before = here;
        here = after;
    }
    return count;
}

}  // namespace

std::int64_t compute_next(const BitBoard& cur, BitBoard& next, BitBoard& births,
                          std::vector<std::uint8_t>& row_busy) {
    if (next.rows() != cur.rows() || next.cols() != cur.cols()) {
        next.resize(cur.rows(), cur.cols());
        births.resize(cur.rows(), cur.cols());
    }
    mark_busy_rows(cur, row_busy);
    std::int64_t count = 0;
    for (std::int32_t y = 0; y < cur.rows(); ++y) {
        const auto r = static_cast<std::size_t>(y);
        if (row_busy[r] | row_busy[r + 1] | row_busy[r + 2]) {
            count += next_row(cur, next, births, y);
        } else {
            std::fill_n(next.row(y) + 1, cur.words(), Word{0});
        }
    }
    return count;
}

}  // namespace life
