#include <algorithm>
#include <array>
#include <bit>
#include <climits>

#include "model/world.h"
#include "model/world_impl.h"

// The step is computed on bit boards instead of counting blocks cell by cell, but it produces
// exactly what the literal two-phase step produces: the same list in the same order with the
// same ages, the same record in every field entry, the same paint calls in the same order.
//
// 1. next = Life(F), F being the positions whose field entry is non-null, 64 positions a word;
//    births = next & ~F. Rows with no live position near them are zeroed without computing.
// 2. Newborn order: the literal scan bears a cell at the first listed record (then column, then
//    row) whose block contains the position; walking the list and taking births out of the bitmap
//    block by block finds them in that order. Every birth has a listed neighbour, so the walk
//    stops as soon as the last birth is found.
// 3. Verdicts in list order, with one stable compaction of the list. A record whose position is
//    in F survives iff next has it (duplicates share one verdict, as their block counts agree).
// 4. Newborns are appended in the order found.
//
// Between operations the field entry at a position is null or refers to the last listed record
// there (add_cell appends and points the field at the new record; every removal nulls the entry).
// So a surviving record in F already is what the field refers to, and only deaths, newborns and
// surviving "orphans" (listed records whose field entry is null) write the field.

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
        for (std::int32_t w = 1; w < cur.stride() - 1; ++w) any |= r[w];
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
    const std::int32_t last = cur.stride() - 2;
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

// next := Life(cur), births := next & ~cur (births is all clear on entry); returns the number
// of births. Cost: the words of the rows next to a busy row.
std::int64_t compute_next(World::Impl& impl) {
    const BitBoard& cur = impl.bits;
    if (impl.next.rows() != cur.rows() || impl.next.cols() != cur.cols()) {
        impl.next.resize(cur.rows(), cur.cols());
        impl.births.resize(cur.rows(), cur.cols());
    }
    mark_busy_rows(cur, impl.row_busy);
    std::int64_t count = 0;
    for (std::int32_t y = 0; y < cur.rows(); ++y) {
        const auto r = static_cast<std::size_t>(y);
        if (impl.row_busy[r] | impl.row_busy[r + 1] | impl.row_busy[r + 2]) {
            count += next_row(cur, impl.next, impl.births, y);
        } else {
            std::fill_n(impl.next.row(y) + 1, cur.stride() - 2, Word{0});
        }
    }
    return count;
}

// For a 3 x 3 block read row by row (bit 3 * dy + dx), the same bits in the order of the
// literal birth scan, column by column (bit 3 * dx + dy).
constexpr std::array<std::uint16_t, 512> column_order = [] {
    std::array<std::uint16_t, 512> table{};
    for (unsigned m = 0; m < 512; ++m)
        for (unsigned dy = 0; dy < 3; ++dy)
            for (unsigned dx = 0; dx < 3; ++dx)
                if ((m >> (3 * dy + dx)) & 1u) table[m] |= static_cast<std::uint16_t>(1u << (3 * dx + dy));
    return table;
}();

// The births in the block of (x, y), row by row: bit 3 * dy + dx for (x - 1 + dx, y - 1 + dy).
unsigned births_in_block(const BitBoard& births, std::int32_t x, std::int32_t y) {
    return BitBoard::triple(births.row(y - 1), x) | BitBoard::triple(births.row(y), x) << 3 |
           BitBoard::triple(births.row(y + 1), x) << 6;
}

// Takes the births of the block of (x, y) out of the bitmap, in scan order, into `out`;
// returns how many.
std::int64_t take_births(BitBoard& births, std::int32_t x, std::int32_t y, Position* out) {
    std::int64_t taken = 0;
    for (unsigned m = column_order[births_in_block(births, x, y)]; m != 0; m &= m - 1) {
        const auto k = static_cast<std::int32_t>(std::countr_zero(m));
        const std::int32_t bx = x - 1 + k / 3, by = y - 1 + k % 3;
        out[taken++] = {bx, by};
        births.reset(bx, by);
    }
    return taken;
}

// Takes every birth out of the births bitmap in the order the literal scan makes them. Walks
// the positions beside the list in blocks of 64: first a mask of the entries whose block holds
// a birth not taken before the block (independent tests, no branch), then those entries alone.
void find_newborns(const std::vector<Position>& places, World::Impl& impl, std::int64_t births) {
    impl.newborns.resize(static_cast<std::size_t>(births));
    std::int64_t found = 0;
    std::int64_t remaining = births;
    constexpr std::size_t block = 64;
    for (std::size_t base = 0; base < places.size() && remaining > 0; base += block) {
        const std::size_t end = std::min(places.size(), base + block);
        std::uint64_t hits = 0;
        for (std::size_t i = base; i < end; ++i) {
            const bool hit = births_in_block(impl.births, places[i].x, places[i].y) != 0;
            hits |= std::uint64_t{hit} << (i - base);
        }
        for (; hits != 0 && remaining > 0; hits &= hits - 1) {
            const Position p = places[base + static_cast<std::size_t>(std::countr_zero(hits))];
            const std::int64_t taken = take_births(impl.births, p.x, p.y, impl.newborns.data() + found);
            found += taken;
            remaining -= taken;
        }
    }
    if (remaining > 0) {  // unreachable while every position of F is listed
        impl.births.clear();
        impl.newborns.resize(static_cast<std::size_t>(found));
    }
}

// Survival of a listed record whose field entry is null: its block holds no F-position at its
// centre, so the literal block count is the number of its neighbours in F.
bool orphan_survives(const BitBoard& cur, std::int32_t x, std::int32_t y) {
    const int block = std::popcount(births_in_block(cur, x, y));
    return block == 3 || block == 4;
}

}  // namespace

// The steps that need the world's private parts.
struct StepAccess {
    // A listed record whose field entry is null: if it survives, the field adopts it.
    static bool orphan_verdict(World& world, cell* c, Position p) {
        World::Impl& impl = *world.impl_;
        if (!orphan_survives(impl.bits, p.x, p.y)) return false;
        world.field_[p.y][p.x] = c;
        impl.next.set(p.x, p.y);
        return true;
    }

    // Verdicts in list order with one stable compaction of the list and its positions, each
    // record reported to the painter as it is decided.
    static void apply_verdicts_painted(World& world, Painter& painter) {
        World::Impl& impl = *world.impl_;
        alive_cells& cells = world.cells_;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            cell* c = cells[i];
            const Position p = impl.places[i];
            const bool alive = impl.bits.test(p.x, p.y) ? impl.next.test(p.x, p.y)
                                                        : orphan_verdict(world, c, p);
            if (alive) {
                if (c->age < INT32_MAX) ++c->age;  // ages saturate instead of overflowing
                cells[kept] = c;
                impl.places[kept++] = p;
            } else {
                world.field_[p.y][p.x] = nullptr;
                impl.pool.give_back(c);
            }
            painter.paint_cell(p.x, p.y, alive);
        }
        cells.resize(kept);
        impl.places.resize(kept);
    }

    // The verdicts of entries base .. base + 63 (fewer at the end) as a mask, bit i - base.
    static std::uint64_t verdicts(World& world, std::size_t base, std::size_t end) {
        const World::Impl& impl = *world.impl_;
        std::uint64_t alive = 0;
        for (std::size_t i = base; i < end; ++i) {
            const Position p = impl.places[i];
            const bool survives = impl.bits.test(p.x, p.y) ? impl.next.test(p.x, p.y)
                                                           : orphan_verdict(world, world.cells_[i], p);
            alive |= std::uint64_t{survives} << (i - base);
        }
        return alive;
    }

    // The same without painting, and without a branch on the verdict: per block of 64 entries
    // the verdicts first, then the list is compacted by a conditional step of the write index,
    // and the dying records are gathered and released after the walk (no position holds both a
    // dying record and an adopted orphan, so the deferred field writes do not interfere). The
    // records lie scattered in the pool, so they are fetched some entries ahead.
    static void apply_verdicts(World& world) {
        World::Impl& impl = *world.impl_;
        alive_cells& cells = world.cells_;
        const std::size_t n = cells.size();
        constexpr std::size_t ahead = 16;
        impl.dying.resize(n);
        std::size_t kept = 0, dead = 0;
        for (std::size_t base = 0; base < n; base += 64) {
            const std::size_t end = std::min(n, base + 64);
            const std::uint64_t alive = verdicts(world, base, end);
            for (std::size_t i = base; i < end; ++i) {
                if (i + ahead < n) __builtin_prefetch(cells[i + ahead], 1);
                cell* c = cells[i];
                const bool survives = (alive >> (i - base)) & 1u;
                cells[kept] = c;
                impl.places[kept] = impl.places[i];
                kept += survives;
                impl.dying[dead] = c;
                dead += !survives;
                c->age += static_cast<std::int32_t>(survives && c->age != INT32_MAX);  // saturating
            }
        }
        for (std::size_t j = 0; j < dead; ++j) world.field_[impl.dying[j]->y][impl.dying[j]->x] = nullptr;
        impl.pool.give_back(impl.dying.data(), dead);
        cells.resize(kept);
        impl.places.resize(kept);
    }

    static void append_newborns(World& world, Painter* painter) {
        World::Impl& impl = *world.impl_;
        const std::size_t old_size = world.cells_.size();
        const std::size_t n = impl.newborns.size();
        world.cells_.resize(old_size + n);
        cell** added = world.cells_.data() + old_size;
        impl.pool.take(n, added);
        impl.places.insert(impl.places.end(), impl.newborns.begin(), impl.newborns.end());
        for (std::size_t i = 0; i < n; ++i) {
            const Position p = impl.newborns[i];
            *added[i] = cell{1, 0, p.x, p.y, 0};
            world.field_[p.y][p.x] = added[i];
            if (painter != nullptr) painter->paint_cell(p.x, p.y, true);
        }
    }
};

void next_generation(World& world, Paint paint, Painter* painter) {
    World::Impl& impl = *world.impl_;
    Painter* const target = paint == Paint::on ? painter : nullptr;
    const std::int64_t births = compute_next(impl);
    find_newborns(impl.places, impl, births);
    if (target != nullptr) {
        StepAccess::apply_verdicts_painted(world, *target);
    } else {
        StepAccess::apply_verdicts(world);
    }
    StepAccess::append_newborns(world, target);
    std::swap(impl.bits, impl.next);
}

}  // namespace life
