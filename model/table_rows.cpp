// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/table_rows.h"

#include <array>
#include <bit>
#include <cstring>
#include <utility>

#include "model/birth_scan.h"
#include "model/neighbour_sums.h"

namespace life {
namespace {

using sums::neighbour_sums;
using sums::NeighbourSums;
using sums::Pair;
using sums::Quad;
using sums::Word;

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

// A count and centre that the table splits, told apart further by the number of orthogonal
// neighbours (0 .. 4): for each, all ones where every such neighbourhood lives (live) and where
// some do and some do not (ask).
struct SplitMasks {
    Word bits[4];  // as CountMasks
    Word centre;   // all ones for a live centre, zero for an empty one
    Word live[5];
    Word ask[5];
};

struct TableMasks {
    CountMasks counts[9];
    unsigned used;  // entries of counts
    SplitMasks splits[18];
    unsigned split;     // entries of splits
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

// The same sets split by the number of orthogonal neighbours (bits 1, 3, 5 and 7).
constexpr auto orthogonal_sets = [] {
    std::array<std::array<std::array<Set512, 5>, 9>, 2> sets{};
    for (unsigned n = 0; n < 512; ++n) {
        const auto count = static_cast<unsigned>(std::popcount(n & 0x1efu));
        const auto orthogonal = static_cast<unsigned>(std::popcount(n & 0xaau));
        sets[(n >> 4) & 1u][count][orthogonal][n >> 6] |= Word{1} << (n & 63);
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

// Adds a split of count n with `centre` (0 empty, 1 live) to `masks` when the number of
// orthogonal neighbours decides some of the count's neighbourhoods; returns whether it did.
bool split(TableMasks& masks, const Rule& rule, unsigned n, unsigned centre) {
    SplitMasks m{};
    bool decides = false;
    for (unsigned o = 0; o < 5; ++o) {
        const auto [on, total] = living(rule.table, orthogonal_sets[centre][n][o]);
        m.live[o] = on == total && total != 0 ? ~Word{0} : Word{0};
        m.ask[o] = on != 0 && on != total ? ~Word{0} : Word{0};
        decides = decides || (total != 0 && m.ask[o] == 0);
    }
    if (!decides)
        return false;
    for (unsigned bit = 0; bit < 4; ++bit)
        m.bits[bit] = ((n >> bit) & 1u) != 0 ? ~Word{0} : Word{0};
    m.centre = centre != 0 ? ~Word{0} : Word{0};
    masks.splits[masks.split++] = m;
    return true;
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
        m.birth_ask = all(born != 0 && born != empty && !split(masks, rule, n, 0));
        m.survival_ask = all(kept != 0 && kept != live && !split(masks, rule, n, 1));
    }
    return masks;
}

// The five-way choice of `values` by o = o0 + 2 o1 + 4 o2 (0 .. 4), bit by bit, into `out`. No
// vector passed by value, as neighbour_sums.
template <typename V>
inline __attribute__((always_inline)) void pick(const Word* values, const V& o0, const V& o1,
                                                const V& o2, V& out) {
    const V low = values[0] ^ ((values[0] ^ values[1]) & o0);
    const V high = values[2] ^ ((values[2] ^ values[3]) & o0);
    const V four = low ^ ((low ^ high) & o1);
    out = four ^ ((four ^ values[4]) & o2);
}

// The splits of table_masks_of for the words from `c` on: next and asks of the counts and centres
// they split, by the number of orthogonal neighbours.
template <typename V>
inline __attribute__((always_inline)) void split_words(const Word* a, const Word* c, const Word* b,
                                                       const NeighbourSums<V>& sums,
                                                       const TableMasks& rule, V& next, V& asks) {
    V north, south, west_word, east_word;
    std::memcpy(&north, a, sizeof north);
    std::memcpy(&south, b, sizeof south);
    std::memcpy(&west_word, c - 1, sizeof west_word);
    std::memcpy(&east_word, c + 1, sizeof east_word);
    const V cv = sums.centre;
    const V west = (cv << 1) | (west_word >> 63), east = (cv >> 1) | (east_word << 63);
    const V s1 = north ^ south, c1 = north & south, s2 = west ^ east, c2 = west & east;
    const V o0 = s1 ^ s2, o1 = c1 ^ c2 ^ (s1 & s2), o2 = c1 & c2;
    const V twos = sums.t0 ^ sums.carry, four_carry = sums.t0 & sums.carry;
    const V fours = four_carry ^ sums.t1, eights = four_carry & sums.t1;
    for (unsigned k = 0; k < rule.split; ++k) {
        const SplitMasks& m = rule.splits[k];
        const V is = ~((sums.ones ^ m.bits[0]) | (twos ^ m.bits[1]) | (fours ^ m.bits[2]) |
                       (eights ^ m.bits[3]) | (cv ^ m.centre));
        V live, ask;
        pick(m.live, o0, o1, o2, live);
        pick(m.ask, o0, o1, o2, ask);
        next |= is & live;
        asks |= is & ask;
    }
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
    if (rule.split != 0)
        split_words<V>(a, c, b, sums, rule, next, asks);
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

}  // namespace

void table_rows(const BitBoard& cur, BitBoard& next, BitBoard& births,
                const std::vector<std::int32_t>& visit, const Rule& rule, TableCode code) {
    const TableMasks masks = table_masks_of(rule);
    if (code == TableCode::avx2)
        table_rows_avx2(cur, next, births, visit, masks);
    else
        table_rows_baseline(cur, next, births, visit, masks);
}

}  // namespace life
