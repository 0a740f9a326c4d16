// SPDX-License-Identifier: GPL-3.0-or-later
// This file is longer than most (about 500 lines) on purpose: the rule's copies for B3/S23, for
// any Life-like rule and for an isotropic rule share the always-inlined neighbour sums, which
// each copy compiles for its own instruction set (AVX2 or the baseline); keeping them beside
// their one user leaves the Life-like copies' source, and so their machine code, untouched.
#include "model/next_board.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

#include "model/birth_scan.h"

namespace life {
namespace {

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

// An isotropic rule decided by the neighbour count wherever the count decides it. For each count
// at which something may be born or survive, or at which the table must be asked: `bits`, all ones
// or zero as the count's bits 0 .. 3 are set; all ones where every neighbourhood of that count
// with an empty centre is born (birth) or with a live centre survives (survival), and where some
// are and some are not, so that the position's neighbourhood must be looked up (birth_ask,
// survival_ask). Counts at which nothing is born or survives are left out.
struct CountMasks {
    Word bits[4];
    Word birth;
    Word survival;
    Word birth_ask;
    Word survival_ask;
};

struct TableMasks {
    CountMasks counts[9];
    unsigned used;      // entries of counts
    const Word* table;  // the rule's 512-bit table
};

// The neighbourhoods (as Rule::table numbers them) of each centre (0 empty, 1 live) and count, as
// 512-bit sets.
using Set512 = std::array<Word, 8>;
constexpr auto count_sets = [] {
    std::array<std::array<Set512, 9>, 2> sets{};
    for (unsigned n = 0; n < 512; ++n) {
        const auto count = static_cast<unsigned>(std::popcount(n & 0x1efu));
        sets[(n >> 4) & 1u][count][n >> 6] |= Word{1} << (n & 63);
    }
    return sets;
}();

// How many of `set`'s neighbourhoods live under `table`, and how many it holds.
std::pair<int, int> living(const std::array<Word, 8>& table, const Set512& set) {
    int on = 0, total = 0;
    for (std::size_t i = 0; i < set.size(); ++i) {
        on += std::popcount(table[i] & set[i]);
        total += std::popcount(set[i]);
    }
    return {on, total};
}

TableMasks table_masks_of(const Rule& rule) {
    TableMasks masks{};
    masks.table = rule.table.data();
    const auto all = [](bool yes) { return yes ? ~Word{0} : Word{0}; };
    for (unsigned n = 0; n < 9; ++n) {
        const auto [born, empty] = living(rule.table, count_sets[0][n]);
        const auto [kept, live] = living(rule.table, count_sets[1][n]);
        if (born == 0 && kept == 0)
            continue;
        CountMasks& m = masks.counts[masks.used++];
        for (unsigned bit = 0; bit < 4; ++bit)
            m.bits[bit] = all(((n >> bit) & 1u) != 0);
        m.birth = all(born == empty);
        m.survival = all(kept == live);
        m.birth_ask = all(born != 0 && born != empty);
        m.survival_ask = all(kept != 0 && kept != live);
    }
    return masks;
}

// An isotropic rule for the words from `c` on, as general_words but testing only the counts that
// table_masks_of lists: next and births where the count decides, and into `ask` the positions
// whose neighbourhood the table must decide (clear in next and births).
template <typename V>
inline __attribute__((always_inline)) void table_words(const Word* a, const Word* c, const Word* b,
                                                       Word* out, Word* born, Word* ask,
                                                       const TableMasks& rule) {
    NeighbourSums<V> sums;
    neighbour_sums(a, c, b, sums);
    const V cv = sums.centre, t0 = sums.t0, t1 = sums.t1, ones = sums.ones, carry = sums.carry;
    // neighbours = ones + 2 * twos + 4 * fours + 8 * eights; eights only for 8, the rest then 0.
    const V twos = t0 ^ carry, four_carry = t0 & carry;
    const V fours = four_carry ^ t1, eights = four_carry & t1;
    const V empty = ~cv;
    V next{}, asks{};
    for (unsigned k = 0; k < rule.used; ++k) {
        const CountMasks& m = rule.counts[k];
        const V is =
            ~((ones ^ m.bits[0]) | (twos ^ m.bits[1]) | (fours ^ m.bits[2]) | (eights ^ m.bits[3]));
        next |= is & ((cv & m.survival) | (empty & m.birth));
        asks |= is & ((cv & m.survival_ask) | (empty & m.birth_ask));
    }
    const V births = next & empty;
    std::memcpy(out, &next, sizeof next);
    std::memcpy(born, &births, sizeof births);
    std::memcpy(ask, &asks, sizeof asks);
}

// Looks the positions of `ask` in board word w of row y up in the table: those that live are set
// in next's and (unless live in cur) births' word. Each position's neighbourhood is read from the
// three rows' words shifted by one column, kept in registers; the last two positions of a word,
// whose east neighbours lie in the next word, read it from the board.
inline __attribute__((always_inline)) void look_up(const BitBoard& cur, BitBoard& next,
                                                   BitBoard& births, std::int32_t y, std::size_t w,
                                                   Word ask, const Word* table) {
    const Word* a = cur.row(y - 1);
    const Word* c = cur.row(y);
    const Word* b = cur.row(y + 1);
    const Word west_a = (a[w] << 1) | (a[w - 1] >> 63);
    const Word west_c = (c[w] << 1) | (c[w - 1] >> 63);
    const Word west_b = (b[w] << 1) | (b[w - 1] >> 63);
    const std::size_t word_at = static_cast<std::size_t>(y + 1) * cur.row_bits() + w * 64;
    Word result = 0;
    for (; ask != 0; ask &= ask - 1) {
        const unsigned i = static_cast<unsigned>(std::countr_zero(ask));
        const unsigned n =
            i < 62 ? static_cast<unsigned>(((west_a >> i) & 7u) | ((west_c >> i) & 7u) << 3 |
                                           ((west_b >> i) & 7u) << 6)
                   : birth_scan::block_bits(cur.data(), cur.row_bits(), word_at + i);
        result |= ((table[n >> 6] >> (n & 63)) & 1u) << i;
    }
    next.row(y)[w] |= result;
    births.row(y)[w] |= result & ~c[w];
}

// One row of an isotropic rule, as next_row: the count masks on `width` words at a time, then the
// positions they leave to the table looked up, word by word.
template <typename V, std::size_t width>
inline __attribute__((always_inline)) void table_row(const BitBoard& cur, BitBoard& next,
                                                     BitBoard& births, std::int32_t y,
                                                     const TableMasks& rule) {
    const Word* a = cur.row(y - 1);
    const Word* c = cur.row(y);
    const Word* b = cur.row(y + 1);
    Word* out = next.row(y);
    Word* born = births.row(y);
    const auto last = static_cast<std::size_t>(cur.words());
    const auto resolve = [&](std::size_t w, const Word* ask, std::size_t count) {
        for (std::size_t k = 0; k < count && w + k <= last; ++k) {
            const Word q = w + k == last ? ask[k] & cur.last_word_mask() : ask[k];
            if (q != 0)
                look_up(cur, next, births, y, w + k, q, rule.table);
        }
    };
    Word ask[4];
    std::size_t w = 1;
    if constexpr (width == 4) {
        for (; w + 3 <= last + 1; w += 4) {
            table_words<V>(a + w, c + w, b + w, out + w, born + w, ask, rule);
            resolve(w, ask, 4);
        }
    }
    for (; w <= last; w += 2) {
        table_words<Pair>(a + w, c + w, b + w, out + w, born + w, ask, rule);
        resolve(w, ask, 2);
    }
    out[last] &= cur.last_word_mask();
    born[last] &= cur.last_word_mask();
    out[last + 1] = 0;
    born[last + 1] = 0;
}

using TableRowsFunction = void (*)(const BitBoard&, BitBoard&, BitBoard&,
                                   const std::vector<std::int32_t>&, const TableMasks&);

__attribute__((target("avx2"))) void table_rows_avx2(const BitBoard& cur, BitBoard& next,
                                                     BitBoard& births,
                                                     const std::vector<std::int32_t>& visit,
                                                     const TableMasks& rule) {
    for (const std::int32_t y : visit)
        table_row<Quad, 4>(cur, next, births, y, rule);
}

void table_rows_baseline(const BitBoard& cur, BitBoard& next, BitBoard& births,
                         const std::vector<std::int32_t>& visit, const TableMasks& rule) {
    for (const std::int32_t y : visit)
        table_row<Pair, 2>(cur, next, births, y, rule);
}

struct RowsCode {
    RowsFunction life;        // B3/S23
    RowsFunction general;     // any rule, with its masks
    TableRowsFunction table;  // an isotropic rule
};

RowsCode best_rows() {
    if (__builtin_cpu_supports("avx2"))
        return {rows_avx2<false>, rows_avx2<true>, table_rows_avx2};
    return {rows_baseline<false>, rows_baseline<true>, table_rows_baseline};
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
                      : RowsCode{rows_baseline<false>, rows_baseline<true>, table_rows_baseline};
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
        chosen_rows.table(cur, next, births, rows.visit, table_masks_of(rule));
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
