// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/next_board.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "model/neighbour_sums.h"
#include "model/table_rows.h"

namespace life {
namespace {

using sums::neighbour_sums;
using sums::NeighbourSums;
using sums::Pair;
using sums::Quad;
using sums::Word;

// B3/S23 for the words from `c` on of one row, from their neighbour_sums: next to `out` and
// births to `born`. Always inlined, and with no vector in its signature, as neighbour_sums.
template <typename V>
inline __attribute__((always_inline)) void rule_words(const Word* a, const Word* c, const Word* b,
                                                      Word* out, Word* born) {
    NeighbourSums<V> sums;
    neighbour_sums(a, c, b, sums);
    const V cv = sums.centre, t0 = sums.t0, t1 = sums.t1, ones = sums.ones, carry = sums.carry;
    // neighbours = ones + 2 * (t0 + carry + 2 * t1): two or three when the twos make exactly 1.
    const V next = ~t1 & (t0 ^ carry) & (ones | cv);
    const V births = next & ~cv;
    std::memcpy(out, &next, sizeof next);
    std::memcpy(born, &births, sizeof births);
}

// For each neighbour count 0 .. 8, all ones where the rule bears a cell (birth) or keeps one
// (survival) at that count, else zero.
struct RuleMasks {
    Word birth[9];
    Word survival[9];
};

RuleMasks masks_of(const Rule& rule) {
    RuleMasks masks{};
    for (unsigned n = 0; n < 9; ++n) {
        masks.birth[n] = ((rule.birth >> n) & 1u) != 0 ? ~Word{0} : Word{0};
        masks.survival[n] = ((rule.survival >> n) & 1u) != 0 ? ~Word{0} : Word{0};
    }
    return masks;
}

// Any Life-like rule for the words from `c` on, as rule_words: the same sums, then the count's
// four bits decoded into one mask per count and matched against the rule's masks.
template <typename V>
inline __attribute__((always_inline)) void general_words(const Word* a, const Word* c,
                                                         const Word* b, Word* out, Word* born,
                                                         const RuleMasks& rule) {
    NeighbourSums<V> sums;
    neighbour_sums(a, c, b, sums);
    const V cv = sums.centre, t0 = sums.t0, t1 = sums.t1, ones = sums.ones, carry = sums.carry;
    // neighbours = ones + 2 * twos + 4 * fours + 8 * eights; eights only for 8, the rest then 0.
    const V twos = t0 ^ carry, four_carry = t0 & carry;
    const V fours = four_carry ^ t1, eights = four_carry & t1;
    const V low0 = ~ones & ~twos, low1 = ones & ~twos, low2 = ~ones & twos, low3 = ones & twos;
    const V high0 = ~fours & ~eights, high1 = fours;
    const V count_is[9] = {low0 & high0, low1 & high0, low2 & high0, low3 & high0, low0 & high1,
                           low1 & high1, low2 & high1, low3 & high1, eights};
    V bear = count_is[0] & rule.birth[0], keep = count_is[0] & rule.survival[0];
    for (unsigned n = 1; n < 9; ++n) {
        bear |= count_is[n] & rule.birth[n];
        keep |= count_is[n] & rule.survival[n];
    }
    const V births = ~cv & bear;
    const V next = (cv & keep) | births;
    std::memcpy(out, &next, sizeof next);
    std::memcpy(born, &births, sizeof births);
}

// One row of next and births, four words at a time (or two: Step is rule_words<Quad> or
// rule_words<Pair>, or general_words with a rule's masks). The words written may run one past the
// last board word, into the border, never further; the last board word is masked to the board's
// columns and the border word zeroed again.
template <typename V, std::size_t width, bool general>
inline __attribute__((always_inline)) void next_row(const BitBoard& cur, BitBoard& next,
                                                    BitBoard& births, std::int32_t y,
                                                    const RuleMasks* rule) {
    const Word* a = cur.row(y - 1);
    const Word* c = cur.row(y);
    const Word* b = cur.row(y + 1);
    Word* out = next.row(y);
    Word* born = births.row(y);
    const auto last = static_cast<std::size_t>(cur.words());
    std::size_t w = 1;
    if constexpr (width == 4) {
        for (; w + 3 <= last + 1; w += 4) {
            if constexpr (general)
                general_words<V>(a + w, c + w, b + w, out + w, born + w, *rule);
            else
                rule_words<V>(a + w, c + w, b + w, out + w, born + w);
        }
    }
    for (; w <= last; w += 2) {
        if constexpr (general)
            general_words<Pair>(a + w, c + w, b + w, out + w, born + w, *rule);
        else
            rule_words<Pair>(a + w, c + w, b + w, out + w, born + w);
    }
    out[last] &= cur.last_word_mask();
    born[last] &= cur.last_word_mask();
    out[last + 1] = 0;
    born[last + 1] = 0;
}

using RowsFunction = void (*)(const BitBoard&, BitBoard&, BitBoard&,
                              const std::vector<std::int32_t>&, const RuleMasks*);

template <bool general>
__attribute__((target("avx2"))) void rows_avx2(const BitBoard& cur, BitBoard& next,
                                               BitBoard& births,
                                               const std::vector<std::int32_t>& visit,
                                               const RuleMasks* rule) {
    for (const std::int32_t y : visit)
        next_row<Quad, 4, general>(cur, next, births, y, rule);
}

template <bool general>
void rows_baseline(const BitBoard& cur, BitBoard& next, BitBoard& births,
                   const std::vector<std::int32_t>& visit, const RuleMasks* rule) {
    for (const std::int32_t y : visit)
        next_row<Pair, 2, general>(cur, next, births, y, rule);
}

struct RowsCode {
    RowsFunction life;     // B3/S23
    RowsFunction general;  // any rule, with its masks
    TableCode table;       // an isotropic rule
};

RowsCode best_rows() {
    if (__builtin_cpu_supports("avx2"))
        return {rows_avx2<false>, rows_avx2<true>, TableCode::avx2};
    return {rows_baseline<false>, rows_baseline<true>, TableCode::baseline};
}

RowsCode chosen_rows = best_rows();

// The rows of cur holding a set bit, into rows.live: from the listed places when they are fewer
// than the board's words, else by reading the board.
void find_live_rows(const BitBoard& cur, const std::size_t* places, std::size_t n,
                    RowScratch& rows) {
    rows.live.clear();
    const auto words = static_cast<std::size_t>(cur.words());
    if (n > static_cast<std::size_t>(cur.rows()) * words) {
        for (std::int32_t y = 0; y < cur.rows(); ++y) {
            const Word* r = cur.row(y) + 1;
            Word any = 0;
            for (std::size_t w = 0; w < words; ++w)
                any |= r[w];
            if (any != 0)
                rows.live.push_back(y);
        }
        return;
    }
    std::uint8_t* mark = rows.mark.data();
    for (std::size_t i = 0; i < n; ++i) {
        const std::int32_t y = cur.y_of(places[i]);
        if (mark[y + 1] == 0) {
            mark[y + 1] = 1;
            rows.live.push_back(y);
        }
    }
    for (const std::int32_t y : rows.live)
        mark[y + 1] = 0;
}

// With wrapped edges: the board's border columns beside the rows `live` (every row that may hold
// a set bit) become copies of the opposite edge columns, then the border rows copies of the
// opposite edge rows (border columns included, so the corners wrap too). Other rows hold no bits,
// so their borders stay zero.
void fill_wrap_border(BitBoard& cur, const std::vector<std::int32_t>& live) {
    const std::int32_t cols = cur.cols(), rows = cur.rows();
    const std::int32_t last_word = cur.words(), last_bit = (cols - 1) & 63;
    const std::int32_t east_word = 1 + cols / 64, east_bit = cols & 63;
    for (const std::int32_t y : live) {
        Word* r = cur.row(y);
        r[0] |= ((r[last_word] >> last_bit) & 1u) << 63;
        r[east_word] |= (r[1] & 1u) << east_bit;
    }
    // An edge row without a set bit leaves the border row beyond the other edge zero.
    const auto holds_bits = [&](std::int32_t y) {
        const Word* r = cur.row(y);
        return std::any_of(r + 1, r + 1 + last_word, [](Word w) { return w != 0; });
    };
    if (rows > 0 && holds_bits(rows - 1))
        std::copy_n(cur.row(rows - 1), cur.stride(), cur.row(-1));
    if (rows > 0 && holds_bits(0))
        std::copy_n(cur.row(0), cur.stride(), cur.row(rows));
}

// Zeroes the border that fill_wrap_border(board, live) filled.
void clear_border(BitBoard& board, const std::vector<std::int32_t>& live) {
    const std::int32_t east_word = 1 + board.cols() / 64, east_bit = board.cols() & 63;
    for (const std::int32_t y : live) {
        Word* r = board.row(y);
        r[0] = 0;
        r[east_word] &= ~(Word{1} << east_bit);
    }
    std::fill_n(board.row(-1), board.stride(), Word{0});
    std::fill_n(board.row(board.rows()), board.stride(), Word{0});
}

// Every live row and its neighbours on the board, marked and listed in rows.visit.
void mark_visits(std::int32_t board_rows, Edges edges, RowScratch& rows) {
    std::uint8_t* mark = rows.mark.data();
    rows.visit.clear();
    const auto visit = [&](std::int32_t v) {
        if (mark[v + 1] == 0) {
            mark[v + 1] = 1;
            rows.visit.push_back(v);
        }
    };
    if (edges == Edges::wrap) {
        for (const std::int32_t y : rows.live) {
            visit(y == 0 ? board_rows - 1 : y - 1);
            visit(y);
            visit(y == board_rows - 1 ? 0 : y + 1);
        }
        return;
    }
    for (const std::int32_t y : rows.live)
        for (std::int32_t v = std::max(y - 1, 0); v <= std::min(y + 1, board_rows - 1); ++v)
            visit(v);
}

}  // namespace

void use_rule_code(RuleCode code) {
    chosen_rows = code == RuleCode::best
                      ? best_rows()
                      : RowsCode{rows_baseline<false>, rows_baseline<true>, TableCode::baseline};
}

void clear_wrap_border(BitBoard& cur, BitBoard& births, const RowScratch& rows) {
    clear_border(cur, rows.dirty);
    clear_border(births, rows.visit);
}

void compute_next(BitBoard& cur, const std::size_t* places, std::size_t n, BitBoard& next,
                  BitBoard& births, RowScratch& rows, const Rule& rule, Edges edges) {
    if (next.rows() != cur.rows() || next.cols() != cur.cols()) {
        next.resize(cur.rows(), cur.cols());
        births.resize(cur.rows(), cur.cols());
        rows.dirty.clear();
        rows.dirty_all = false;
    }
    rows.mark.resize(static_cast<std::size_t>(cur.rows()) + 2);
    find_live_rows(cur, places, n, rows);
    // The rows to compute, marked: every live row and its neighbours on the board.
    mark_visits(cur.rows(), edges, rows);
    std::uint8_t* mark = rows.mark.data();
    // Rows of next that may hold bits and are not recomputed: zeroed.
    const auto clear_row = [&](std::int32_t y) {
        if (mark[y + 1] == 0)
            std::fill_n(next.row(y) + 1, cur.words(), Word{0});
    };
    if (rows.dirty_all) {
        for (std::int32_t y = 0; y < cur.rows(); ++y)
            clear_row(y);
    } else {
        for (const std::int32_t y : rows.dirty)
            clear_row(y);
    }
    if (edges == Edges::wrap)
        fill_wrap_border(cur, rows.live);
    if (rule == Rule{}) {
        chosen_rows.life(cur, next, births, rows.visit, nullptr);
    } else if (rule.isotropic) {
        table_rows(cur, next, births, rows.visit, rule, chosen_rows.table);
    } else {
        const RuleMasks masks = masks_of(rule);
        chosen_rows.general(cur, next, births, rows.visit, &masks);
    }
    for (const std::int32_t y : rows.visit)
        mark[y + 1] = 0;
    if (edges == Edges::wrap)
        fill_wrap_border(births, rows.visit);
    // After the step's swap, next is the board that cur is now: its bits lie in the live rows.
    rows.dirty.swap(rows.live);
    rows.dirty_all = false;
}

}  // namespace life
