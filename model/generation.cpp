#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstring>

#include "model/next_board.h"
#include "model/world.h"
#include "model/world_impl.h"

// The step is computed on bit boards instead of counting blocks cell by cell, but it produces
// exactly what the literal two-phase step produces: the same list in the same order with the
// same ages, the same record in every field entry, the same paint calls in the same order.
//
// 1. next = Life(F), F being the positions whose field entry is non-null; births = next & ~F.
// 2. The list is then walked once, in blocks of 64 entries. For each block:
//    - the verdicts: a record whose position is in F survives iff next has it (duplicates at one
//      position share one verdict, as their block counts agree); a record whose field entry is
//      null (an "orphan") survives iff 3 or 4 of its neighbours are in F, and the field adopts it;
//    - the newborns: the literal scan bears a cell at the first listed record (then column, then
//      row) whose block contains the position, so taking births out of the bitmap block by block
//      in list order finds them in that order. Every birth has a listed neighbour, so this stops
//      once the last birth is found;
//    - one stable compaction of the list, survivors ageing by 1.
// 3. The newborns are appended in the order found, and next becomes F.
//
// Between operations the field entry at a position is null or refers to the last listed record
// there (add_cell appends and points the field at the new record; every removal nulls the entry).
// So a surviving record in F already is what the field refers to, and only deaths, newborns and
// surviving orphans write the field.

namespace life {
namespace {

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

// The eight bytes of `data` from byte `byte` on, as one word: bit i of the result is bit i % 8
// of byte `byte` + i / 8. The border words of a bit board keep such a read for the three columns
// around any board column within the array.
std::uint64_t load_bytes(const std::uint64_t* data, std::size_t byte) {
    static_assert(std::endian::native == std::endian::little, "bit i of a word is bit i % 8 of byte i / 8");
    std::uint64_t v;
    std::memcpy(&v, reinterpret_cast<const unsigned char*>(data) + byte, sizeof v);
    return v;
}

// The bits of the block around bit index `at`, row by row: bit 3 * dy + dx for the position
// (x - 1 + dx, y - 1 + dy). A row holds a whole number of bytes, so the three rows of the block
// start at the same bit offset within their bytes.
inline unsigned block_bits(const std::uint64_t* data, std::size_t row_bits, std::size_t at) {
    const std::size_t i = at - row_bits - 1;
    const std::size_t byte = i >> 3, row_bytes = row_bits >> 3;
    const unsigned shift = i & 7;
    return static_cast<unsigned>((load_bytes(data, byte) >> shift) & 7u) |
           static_cast<unsigned>((load_bytes(data, byte + row_bytes) >> shift) & 7u) << 3 |
           static_cast<unsigned>((load_bytes(data, byte + 2 * row_bytes) >> shift) & 7u) << 6;
}

// Whether the block around bit index `at` holds any set bit.
inline bool block_any(const std::uint64_t* data, std::size_t row_bits, std::size_t at) {
    const std::size_t i = at - row_bits - 1;
    const std::size_t byte = i >> 3, row_bytes = row_bits >> 3;
    const std::uint64_t rows = load_bytes(data, byte) | load_bytes(data, byte + row_bytes) |
                               load_bytes(data, byte + 2 * row_bytes);
    return ((rows >> (i & 7)) & 7u) != 0;
}

// Takes the births of the block around bit index `at` out of the bitmap, in scan order, into
// `out` (as bit indices); returns how many.
std::int64_t take_births(BitBoard& births, std::size_t at, std::size_t* out) {
    const std::size_t row_bits = births.row_bits();
    std::uint64_t* data = births.data();
    unsigned m = column_order[block_bits(data, row_bits, at)];
    std::int64_t taken = 0;
    for (; m != 0; m &= m - 1) {
        const auto k = static_cast<std::size_t>(std::countr_zero(m));
        // (x - 1 + k / 3, y - 1 + k % 3), computed without a signed offset
        const std::size_t bit = at - row_bits - 1 + (k % 3) * row_bits + k / 3;
        out[taken++] = bit;
        data[bit >> 6] &= ~(std::uint64_t{1} << (bit & 63));
    }
    return taken;
}

// Whether an orphan at bit index `at` survives: its own position is not in F, so the literal
// block count is the number of its neighbours in F.
bool orphan_survives(const BitBoard& cur, std::size_t at) {
    const int block = std::popcount(block_bits(cur.data(), cur.row_bits(), at));
    return block == 3 || block == 4;
}

}  // namespace

// The parts of the step that need the world's private parts.
struct StepAccess {
    // Births found so far, and how many are still to be found.
    struct Births {
        std::int64_t found = 0;
        std::int64_t remaining = 0;
    };

    // A listed record whose field entry is null: if it survives, the field adopts it.
    static bool orphan_verdict(World& world, std::size_t i, std::size_t at) {
        World::Impl& impl = *world.impl_;
        if (!orphan_survives(impl.bits, at)) return false;
        const cell* c = world.cells_[i];
        world.field_[c->y][c->x] = world.cells_[i];
        impl.next.set(c->x, c->y);
        return true;
    }

    // Entries base .. end - 1 (at most 64): returns their verdicts as a mask (bit i - base) and
    // takes the births around them. The tests for both are independent per entry, so they run
    // without branching; only entries with a birth in their block are then visited again.
    static std::uint64_t scan_block(World& world, std::size_t base, std::size_t end, Births& births) {
        World::Impl& impl = *world.impl_;
        const std::uint64_t* cur = impl.bits.data();
        const std::uint64_t* next = impl.next.data();
        const std::uint64_t* born = impl.births.data();
        const std::size_t row_bits = impl.bits.row_bits();
        std::uint64_t alive = 0, hits = 0;
        for (std::size_t i = base; i < end; ++i) {
            const std::size_t at = impl.places[i];
            const bool survives = BitBoard::test_at(cur, at) ? BitBoard::test_at(next, at)
                                                             : orphan_verdict(world, i, at);
            alive |= std::uint64_t{survives} << (i - base);
            hits |= std::uint64_t{block_any(born, row_bits, at)} << (i - base);
        }
        for (; hits != 0 && births.remaining > 0; hits &= hits - 1) {
            const std::size_t at = impl.places[base + static_cast<std::size_t>(std::countr_zero(hits))];
            const std::int64_t taken = take_births(impl.births, at, impl.newborns.data() + births.found);
            births.found += taken;
            births.remaining -= taken;
        }
        return alive;
    }

    // Compacts entries base .. end - 1 by their verdicts, reporting each to the painter, and
    // releases the dying records at once.
    static void compact_painted(World& world, std::size_t base, std::size_t end, std::uint64_t alive,
                                std::size_t& kept, Painter& painter) {
        World::Impl& impl = *world.impl_;
        for (std::size_t i = base; i < end; ++i) {
            cell* c = world.cells_[i];
            const std::int32_t x = c->x, y = c->y;
            const bool survives = (alive >> (i - base)) & 1u;
            if (survives) {
                if (c->age < INT32_MAX) ++c->age;  // ages saturate instead of overflowing
                world.cells_[kept] = c;
                impl.places[kept++] = impl.places[i];
            } else {
                world.field_[y][x] = nullptr;
                impl.pool.give_back(c);
            }
            painter.paint_cell(x, y, survives);
        }
    }

    // The same without painting and without a branch on the verdict: the write index steps by
    // the verdict, and the dying records are gathered for release after the walk (no position
    // holds both a dying record and an adopted orphan, so the deferred field writes cannot
    // interfere). The records lie scattered in the pool, so they are fetched a few entries ahead.
    static void compact(World& world, std::size_t base, std::size_t end, std::uint64_t alive,
                        std::size_t& kept, std::size_t& dead) {
        World::Impl& impl = *world.impl_;
        alive_cells& cells = world.cells_;
        constexpr std::size_t ahead = 16;
        for (std::size_t i = base; i < end; ++i) {
            if (i + ahead < cells.size()) __builtin_prefetch(cells[i + ahead], 1);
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

    // Verdicts, newborn order and compaction in one walk of the list.
    static void walk_list(World& world, std::int64_t birth_count, Painter* painter) {
        World::Impl& impl = *world.impl_;
        const std::size_t n = world.cells_.size();
        impl.newborns.resize(static_cast<std::size_t>(birth_count));
        impl.dying.resize(n);
        Births births{0, birth_count};
        std::size_t kept = 0, dead = 0;
        for (std::size_t base = 0; base < n; base += 64) {
            const std::size_t end = std::min(n, base + 64);
            const std::uint64_t alive = scan_block(world, base, end, births);
            if (painter != nullptr) {
                compact_painted(world, base, end, alive, kept, *painter);
            } else {
                compact(world, base, end, alive, kept, dead);
            }
        }
        for (std::size_t j = 0; j < dead; ++j) world.field_[impl.dying[j]->y][impl.dying[j]->x] = nullptr;
        impl.pool.give_back(impl.dying.data(), dead);
        world.cells_.resize(kept);
        impl.places.resize(kept);
        if (births.remaining > 0) {  // unreachable while every position of F is listed
            impl.births.clear();
            impl.newborns.resize(static_cast<std::size_t>(births.found));
        }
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
            const std::int32_t x = impl.bits.x_of(impl.newborns[i]), y = impl.bits.y_of(impl.newborns[i]);
            *added[i] = cell{1, 0, x, y, 0};
            world.field_[y][x] = added[i];
            if (painter != nullptr) painter->paint_cell(x, y, true);
        }
    }

    static void step(World& world, Painter* painter) {
        World::Impl& impl = *world.impl_;
        const std::int64_t births = compute_next(impl.bits, impl.next, impl.births, impl.row_busy);
        walk_list(world, births, painter);
        append_newborns(world, painter);
        std::swap(impl.bits, impl.next);
    }
};

void next_generation(World& world, Paint paint, Painter* painter) {
    StepAccess::step(world, paint == Paint::on ? painter : nullptr);
}

}  // namespace life
