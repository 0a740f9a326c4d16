#include "model/next_board.h"

#include <algorithm>
#include <cstring>

namespace life {
namespace {

using Word = std::uint64_t;
// Two words side by side. The element-wise operations compile to SSE2, which every x86-64 has,
// and to plain word operations elsewhere.
typedef Word Pair __attribute__((vector_size(16)));
// Four words side by side, for processors with AVX2 (chosen at run time).
typedef Word Quad __attribute__((vector_size(32)));

// B3/S23 for the words from `c` on of one row (as many as V holds), `a` above and `b` below:
// bit-sliced sums of the three neighbours above, three below and two beside, the west and east
// neighbours read from the same words one word earlier and one word later; next to `out` and
// births to `born`. Always inlined, and with no vector in its signature, so that each copy of
// next_row compiles it for its own instruction set.
template <typename V>
inline __attribute__((always_inline)) void rule_words(const Word* a, const Word* c, const Word* b, Word* out,
                                                      Word* born) {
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
    // neighbours = ones + 2 * (t0 + carry + 2 * t1): two or three when the twos make exactly 1.
    const V next = ~t1 & (t0 ^ carry) & (ones | cv);
    const V births = next & ~cv;
    std::memcpy(out, &next, sizeof next);
    std::memcpy(born, &births, sizeof births);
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

// One row of next and births, four words at a time where AVX2 is there, else two. The words
// written may run one past the last board word, into the border, never further; the last board
// word is masked to the board's columns and the border word zeroed again.
__attribute__((target_clones("avx2", "default")))
void next_row(const BitBoard& cur, BitBoard& next, BitBoard& births, std::int32_t y) {
    const Word* a = cur.row(y - 1);
    const Word* c = cur.row(y);
    const Word* b = cur.row(y + 1);
    Word* out = next.row(y);
    Word* born = births.row(y);
    const auto last = static_cast<std::size_t>(cur.words());
    std::size_t w = 1;
    for (; w + 3 <= last + 1; w += 4) rule_words<Quad>(a + w, c + w, b + w, out + w, born + w);
    for (; w <= last; w += 2) rule_words<Pair>(a + w, c + w, b + w, out + w, born + w);
    out[last] &= cur.last_word_mask();
    born[last] &= cur.last_word_mask();
    out[last + 1] = 0;
    born[last + 1] = 0;
}

}  // namespace

void compute_next(const BitBoard& cur, BitBoard& next, BitBoard& births,
                  std::vector<std::uint8_t>& row_busy) {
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
