#include <algorithm>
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
        impl.near.resize(cur.rows(), cur.cols());
    }
    mark_busy_rows(cur, impl.row_busy);
    impl.births_busy.assign(impl.row_busy.size(), 0);
    std::int64_t count = 0;
    for (std::int32_t y = 0; y < cur.rows(); ++y) {
        const auto r = static_cast<std::size_t>(y);
        if (impl.row_busy[r] | impl.row_busy[r + 1] | impl.row_busy[r + 2]) {
            const std::int64_t row_births = next_row(cur, impl.next, impl.births, y);
            impl.births_busy[r + 1] = row_births != 0;
            count += row_births;
        } else {
            std::fill_n(impl.next.row(y) + 1, cur.stride() - 2, Word{0});
        }
    }
    return count;
}

// near := births spread to the 3 x 3 block around each, for the rows near a birth only (the
// others are marked in near_busy as not computed).
void compute_near(World::Impl& impl) {
    const std::vector<std::uint8_t>& busy = impl.births_busy;
    impl.near_busy.assign(busy.size(), 0);
    const std::int32_t last = impl.births.stride() - 2;
    for (std::int32_t y = 0; y < impl.births.rows(); ++y) {
        const auto r = static_cast<std::size_t>(y);
        if ((busy[r] | busy[r + 1] | busy[r + 2]) == 0) continue;
        impl.near_busy[r + 1] = 1;
        const Word* a = impl.births.row(y - 1);
        const Word* c = impl.births.row(y);
        const Word* b = impl.births.row(y + 1);
        Word* out = impl.near.row(y);
        Word before = 0, here = a[1] | c[1] | b[1];
        for (std::int32_t w = 1; w <= last; ++w) {
            const Word after = a[w + 1] | c[w + 1] | b[w + 1];
            out[w] = here | (here << 1) | (before >> 63) | (here >> 1) | (after << 63);
            before = here;
            here = after;
        }
    }
}

// Takes every birth out of the births bitmap in the order the literal scan makes them. Walks
// the positions beside the list, not the records.
void find_newborns(const std::vector<Position>& places, World::Impl& impl, std::int64_t remaining) {
    impl.newborns.clear();
    BitBoard& births = impl.births;
    for (std::size_t i = 0; i < places.size() && remaining > 0; ++i) {
        const std::int32_t x = places[i].x;
        const std::int32_t y = places[i].y;
        if (!impl.near_busy[static_cast<std::size_t>(y) + 1] || !impl.near.test(x, y)) continue;
        const unsigned rows[3] = {BitBoard::triple(births.row(y - 1), x),
                                  BitBoard::triple(births.row(y), x),
                                  BitBoard::triple(births.row(y + 1), x)};
        if ((rows[0] | rows[1] | rows[2]) == 0) continue;
        for (std::int32_t dx = 0; dx < 3; ++dx) {
            for (std::int32_t dy = 0; dy < 3; ++dy) {
                if (((rows[dy] >> dx) & 1u) == 0) continue;
                impl.newborns.push_back({x - 1 + dx, y - 1 + dy});
                births.reset(x - 1 + dx, y - 1 + dy);
                --remaining;
            }
        }
    }
    if (remaining > 0) births.clear();  // unreachable while every position of F is listed
}

// Survival of a listed record whose field entry is null: its block holds no F-position at its
// centre, so the literal block count is the number of its neighbours in F.
bool orphan_survives(const BitBoard& cur, std::int32_t x, std::int32_t y) {
    const int block = std::popcount(BitBoard::triple(cur.row(y - 1), x)) +
                      std::popcount(BitBoard::triple(cur.row(y), x)) +
                      std::popcount(BitBoard::triple(cur.row(y + 1), x));
    return block == 3 || block == 4;
}

}  // namespace

// The steps that need the world's private parts.
struct StepAccess {
    // Verdicts in list order with one stable compaction of the list and its positions. Only a
    // survivor's record is touched (its age); the records are fetched a few entries ahead, as
    // they lie scattered in the pool.
    static void apply_verdicts(World& world, Painter* painter) {
        World::Impl& impl = *world.impl_;
        alive_cells& cells = world.cells_;
        std::vector<Position>& places = impl.places;
        constexpr std::size_t ahead = 8;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i + ahead < cells.size()) __builtin_prefetch(cells[i + ahead], 1);
            cell* c = cells[i];
            const Position p = places[i];
            const bool in_field = impl.bits.test(p.x, p.y);
            const bool alive = in_field ? impl.next.test(p.x, p.y) : orphan_survives(impl.bits, p.x, p.y);
            if (alive) {
                if (c->age < INT32_MAX) ++c->age;  // ages saturate instead of overflowing
                cells[kept] = c;
                places[kept++] = p;
                if (!in_field) {
                    world.field_[p.y][p.x] = c;
                    impl.next.set(p.x, p.y);
                }
            } else {
                world.field_[p.y][p.x] = nullptr;
                world.release(c);
            }
            if (painter != nullptr) painter->paint_cell(p.x, p.y, alive);
        }
        cells.resize(kept);
        places.resize(kept);
    }

    static void append_newborns(World& world, Painter* painter) {
        for (const Position p : world.impl_->newborns) {
            cell* c = world.new_record(p.x, p.y, 0, 0);
            world.cells_.push_back(c);
            world.impl_->places.push_back(p);
            world.field_[p.y][p.x] = c;
            if (painter != nullptr) painter->paint_cell(p.x, p.y, true);
        }
    }
};

void next_generation(World& world, Paint paint, Painter* painter) {
    World::Impl& impl = *world.impl_;
    Painter* const target = paint == Paint::on ? painter : nullptr;
    const std::int64_t births = compute_next(impl);
    compute_near(impl);
    find_newborns(impl.places, impl, births);
    StepAccess::apply_verdicts(world, target);
    StepAccess::append_newborns(world, target);
    std::swap(impl.bits, impl.next);
}

}  // namespace life
