// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstring>

#include "model/birth_scan.h"
#include "model/next_board.h"
#include "model/squares.h"
#include "model/world.h"
#include "model/world_impl.h"

// The step is computed on bit boards instead of counting blocks cell by cell, but it produces
// exactly what the literal two-phase step produces: the same list in the same order with the
// same ages, the same record in every field entry, the same paint calls in the same order.
//
// 1. next = rule(F), F being the positions whose field entry is non-null; births = next & ~F.
// 2. The list is then walked once, in blocks of 64 entries. For each block:
//    - the verdicts: a record whose position is in F survives iff next has it (duplicates at one
//      position share one verdict, as their block counts agree); a record whose field entry is
//      null (an "orphan") survives iff the rule keeps a cell with as many neighbours, less one, as
//      its block holds in F (3 or 4 in B3/S23), and the field adopts it;
//    - the newborns: the literal scan bears a cell at the first listed record (then column, then
//      row) whose block contains the position, so taking births out of the bitmap block by block
//      in list order finds them in that order. Every birth has a listed neighbour in F (no rule
//      bears on 0 neighbours), so the births bitmap is all clear again when the walk ends;
//    - one stable compaction of the list, survivors ageing by 1.
// 3. The newborns are appended in the order found, and next becomes F.
//
// While no position holds two listed records and no listed record has a null field entry (the
// world is "regular", the usual case), an unpainted step walks the list without the tests for
// orphans and branch-free; any other step takes the general walk, which handles both.
//
// A regular world's unpainted step that changes few positions (nine times its births plus its
// deaths within an eighth of the list: a world that has mostly settled, or a rule under which
// most cells live on) takes the sparse walk instead. The births and deaths are read off the
// boards, and the positions whose records must be looked at are marked: the dying ones and the
// blocks around the births (a birth can only be taken by a record in its block). The walk tests
// one mark per record, visits the marked ones in list order exactly as the full walk would, moves
// the runs of unmarked survivors down the list whole, and stops as soon as every death and birth
// has been met. It gives the same list, ages and field as the full walk.
//
// Between operations the field entry at a position is null or refers to the last listed record
// there (add_cell appends and points the field at the new record; every removal nulls the entry).
// So a surviving record in F already is what the field refers to, and only deaths, newborns and
// surviving orphans write the field.
//
// With wrapped edges the bit board's border holds copies of the opposite edges during the step
// (see compute_next), so the rule and the orphans' block counts see the wrapped neighbours. The
// births bitmap's border holds the copies made before the walk, which are not cleared as births
// are taken: they only tell a listed record on the board's outer ring whether its block may hold
// a birth, and such a record then takes the births of its block one by one at the wrapped
// positions; every other record takes them as with dead edges.
//
// Rules of more than two states and isotropic rules take step_states: a compute_next that reads
// the rule's table, dying squares kept unborn, the same walk, and then the dying squares moved on
// one state (advance_dying). A Life-like rule with no dying square never enters it; its step keeps
// its own copy of the walk's tail so that its machine code stays exactly what it was.
//
// This file is longer than most (about 640 lines) on purpose: the three walks (general, regular,
// sparse), the wrapped births and the states' step share small inlined helpers in one anonymous
// namespace, which the compiler must see together for the step's speed; splitting them across files
// would either move those helpers into a header every walk includes or cost the inlining.

namespace life {
namespace {

using birth_scan::block_bits;
using birth_scan::BlockProbe;
using birth_scan::ScanOffsets;
using birth_scan::take_births;
using birth_scan::take_slack;

// Whether an orphan at bit index `at` survives: its own position is not in F, so the literal
// block count is the number of its neighbours in F, and the rule keeps it when that count, less
// one, is a survival count.
// Under an isotropic rule the table decides, the orphan counting as a live square.
bool orphan_survives(const BitBoard& cur, std::size_t at, const Rule& rule) {
    const unsigned bits = block_bits(cur.data(), cur.row_bits(), at);
    if (rule.isotropic) [[unlikely]]
        return lives_next(rule, bits | 0x10u);
    const int block = std::popcount(bits);
    return block >= 1 && ((rule.survival >> (block - 1)) & 1u) != 0;
}

// Whether the 3 x 3 block around a bit index reaches beyond the board (every block does on a
// board narrower or lower than 3). A board position's bit index is (y + 1) row_bits + x + 64, so
// its column and row are tested against the inner board with one unsigned comparison each.
class OuterRing {
public:
    explicit OuterRing(const BitBoard& board)
        : column_mask_(board.row_bits() - 1),
          inner_cols_(static_cast<std::size_t>(std::max(board.cols() - 2, 0))),
          inner_start_(2 * board.row_bits()),
          inner_rows_bits_(static_cast<std::size_t>(std::max(board.rows() - 2, 0)) *
                           board.row_bits()) {}
    bool has(std::size_t at) const {
        // x - 1 and (y - 1) row_bits + column, as unsigned numbers: x = 0 and y = 0 wrap round
        // to large numbers.
        return (at & column_mask_) - 65 >= inner_cols_ || at - inner_start_ >= inner_rows_bits_;
    }

private:
    std::size_t column_mask_;
    std::size_t inner_cols_;
    std::size_t inner_start_;
    std::size_t inner_rows_bits_;
};

// Takes the births of the block around bit index `at` out of the bitmap at the wrapped positions,
// in the order of the literal birth scan, into `out`; returns how many. A position that two
// places of the block name is taken once.
std::size_t take_wrapped_births(BitBoard& births, std::size_t at, std::size_t* out) {
    const std::int32_t x = births.x_of(at), y = births.y_of(at);
    std::size_t found = 0;
    for (std::int32_t dx = -1; dx <= 1; ++dx) {
        const std::int32_t col = wrapped_near(x + dx, births.cols());
        for (std::int32_t dy = -1; dy <= 1; ++dy) {
            const std::int32_t row = wrapped_near(y + dy, births.rows());
            if (births.test(col, row)) {
                births.reset(col, row);
                out[found++] = BitBoard::index(col, row, births.row_bits());
            }
        }
    }
    return found;
}

// A step takes the sparse walk when nine times its births plus its deaths stay within this share
// of the list.
constexpr std::size_t sparse_share = 8;

// Whether ageing a record must test for the largest age.
enum class Ageing { saturating, unchecked };

// The births and deaths of a step (births := next & ~cur, deaths := cur & ~next) as bit indices,
// gathered from the rows the rule visited while they stay few: returns false as soon as nine
// times the births plus the deaths pass `budget` (each birth lies in up to nine listed blocks).
// Only board columns are read, so the wrapped border copies play no part. The lists are reserved
// for the budget beforehand (budget / 9 births, budget deaths), so gathering never allocates.
bool gather_changes(const BitBoard& cur, const BitBoard& next, const BitBoard& births,
                    const std::vector<std::int32_t>& visit, std::size_t budget,
                    std::vector<std::size_t>& born, std::vector<std::size_t>& dying) {
    born.clear();
    dying.clear();
    const std::int32_t words = cur.words();
    const std::uint64_t last_mask = cur.last_word_mask();
    const std::size_t row_bits = cur.row_bits();
    std::size_t cost = 0;
    for (const std::int32_t y : visit) {
        const std::uint64_t* c = cur.row(y);
        const std::uint64_t* nx = next.row(y);
        const std::uint64_t* b = births.row(y);
        const std::size_t row_at = static_cast<std::size_t>(y + 1) * row_bits;
        for (std::int32_t w = 1; w <= words; ++w) {
            const std::uint64_t mask = w == words ? last_mask : ~std::uint64_t{0};
            std::uint64_t bw = b[w] & mask, dw = c[w] & ~nx[w] & mask;
            if ((bw | dw) == 0)
                continue;
            cost += 9 * static_cast<std::size_t>(std::popcount(bw)) +
                    static_cast<std::size_t>(std::popcount(dw));
            if (cost > budget)
                return false;
            const std::size_t word_at = row_at + static_cast<std::size_t>(w) * 64;
            for (; bw != 0; bw &= bw - 1)
                born.push_back(word_at + static_cast<std::size_t>(std::countr_zero(bw)));
            for (; dw != 0; dw &= dw - 1)
                dying.push_back(word_at + static_cast<std::size_t>(std::countr_zero(dw)));
        }
    }
    return true;
}

// Sets (or clears) in `marks` every position whose record a sparse walk must look at: the
// dying positions, and the blocks around the births (the positions of the records whose blocks
// hold them), at the wrapped positions with wrapped edges. With dead edges a block may reach
// into the border, which holds no record.
template <Edges edges, bool set>
void mark_changes(BitBoard& marks, const std::vector<std::size_t>& born,
                  const std::vector<std::size_t>& dying) {
    std::uint64_t* data = marks.data();
    const auto apply = [data](std::size_t at) {
        const std::uint64_t bit = std::uint64_t{1} << (at & 63);
        if constexpr (set)
            data[at >> 6] |= bit;
        else
            data[at >> 6] &= ~bit;
    };
    const std::size_t row_bits = marks.row_bits();
    for (const std::size_t at : dying)
        apply(at);
    if constexpr (edges == Edges::wrap) {
        for (const std::size_t at : born) {
            const std::int32_t x = marks.x_of(at), y = marks.y_of(at);
            for (std::int32_t dy = -1; dy <= 1; ++dy) {
                const std::int32_t row = wrapped_near(y + dy, marks.rows());
                for (std::int32_t dx = -1; dx <= 1; ++dx)
                    apply(BitBoard::index(wrapped_near(x + dx, marks.cols()), row, row_bits));
            }
        }
    } else {
        for (const std::size_t at : born)
            for (std::size_t r = at - row_bits; r <= at + row_bits; r += row_bits)
                for (std::size_t at_col = r - 1; at_col <= r + 1; ++at_col)
                    apply(at_col);
    }
}

}  // namespace

// The parts of the step that need the world's private parts.
struct StepAccess {
    // A listed record whose field entry is null: if it survives, the field adopts it.
    static bool orphan_verdict(World& world, std::size_t i, std::size_t at) {
        World::Impl& impl = *world.impl_;
        if (!orphan_survives(impl.bits, at, world.rule_))
            return false;
        const cell* c = world.cells_[i];
        world.field_[c->y][c->x] = world.cells_[i];
        impl.next.set(c->x, c->y);
        return true;
    }

    // Takes, in list order, the births around entries base .. end - 1 into the newborns from
    // `found` on; returns the new count. Only entries with a birth in their block are visited.
    // With wrapped edges the births' border holds the opposite edges as they were before the walk
    // (see compute_next), so the probe of an entry on the outer ring sees every birth left at the
    // wrapped positions, and perhaps some taken since; such an entry then takes its births one by
    // one at the wrapped positions. With `fetch`, the block's records are fetched meanwhile for
    // the compaction that follows.
    template <Edges edges>
    static std::size_t take_block_births(World::Impl& impl, cell* const* fetch, std::size_t base,
                                         std::size_t end, std::size_t found) {
        const std::size_t row_bits = impl.births.row_bits();
        const BlockProbe probe(impl.births.data(), row_bits);
        const std::size_t* places = impl.places.data();
        // Bit i - base of hits for entry i, gathered from the last entry down.
        std::uint64_t hits = 0;
        if (fetch != nullptr) {
            for (std::size_t i = end; i-- > base;) {
                __builtin_prefetch(fetch[i], 1);
                hits = 2 * hits + probe.any(places[i]);
            }
        } else {
            for (std::size_t i = end; i-- > base;)
                hits = 2 * hits + probe.any(places[i]);
        }
        const ScanOffsets offsets(row_bits);
        const OuterRing ring(impl.births);
        for (; hits != 0; hits &= hits - 1) {
            const std::size_t at = places[base + static_cast<std::size_t>(std::countr_zero(hits))];
            found += take_births_around<edges>(impl, offsets, ring, at, found);
        }
        return found;
    }

    // Takes the births of the block around bit index `at` into the newborns from `found` on;
    // returns how many. With wrapped edges a record on the outer ring takes them one by one at
    // the wrapped positions.
    template <Edges edges>
    static std::size_t take_births_around(World::Impl& impl, const ScanOffsets& offsets,
                                          const OuterRing& ring, std::size_t at,
                                          std::size_t found) {
        std::size_t* out = impl.newborns.data() + found;
        if (edges == Edges::wrap && ring.has(at))
            return take_wrapped_births(impl.births, at, out);
        return take_births(impl.births, offsets, at, out);
    }

    // Gives the `dead` records at `freed` (the pool's free slots, where the walk wrote them) back
    // to the pool and nulls their field entries, found from the records' own coordinates.
    static void release_dying(World& world, cell* const* freed, std::size_t dead) {
        str* rows = world.field_.data();
        for (std::size_t j = 0; j < dead; ++j) {
            const cell* c = freed[j];
            rows[c->y][static_cast<std::size_t>(c->x)] = nullptr;
        }
        world.impl_->pool.gave_back(dead);
    }

    // Entries base .. end - 1 (at most 64) of a world that may hold orphans and duplicates:
    // returns their verdicts as a mask (bit i - base).
    static std::uint64_t general_verdicts(World& world, std::size_t base, std::size_t end) {
        World::Impl& impl = *world.impl_;
        std::uint64_t alive = 0;
        for (std::size_t i = base; i < end; ++i) {
            const std::size_t at = impl.places[i];
            const bool survives = BitBoard::test_at(impl.bits.data(), at)
                                      ? BitBoard::test_at(impl.next.data(), at)
                                      : orphan_verdict(world, i, at);
            alive |= std::uint64_t{survives} << (i - base);
        }
        return alive;
    }

    // Compacts entries base .. end - 1 by their verdicts, reporting each to the painter (when
    // there is one), and releases the dying records at once.
    static void compact_general(World& world, std::size_t base, std::size_t end,
                                std::uint64_t alive, std::size_t& kept, Painter* painter) {
        World::Impl& impl = *world.impl_;
        for (std::size_t i = base; i < end; ++i) {
            cell* c = world.cells_[i];
            const std::int32_t x = c->x, y = c->y;
            const bool survives = (alive >> (i - base)) & 1u;
            if (survives) {
                if (c->age < INT32_MAX)
                    ++c->age;  // ages saturate instead of overflowing
                world.cells_[kept] = c;
                impl.places[kept++] = impl.places[i];
            } else {
                world.field_[y][x] = nullptr;
                impl.pool.give_back(c);
            }
            if (painter != nullptr)
                painter->paint_cell(x, y, survives);
        }
    }

    // The walk for painted steps and for worlds with orphans or duplicates; returns the number of
    // newborns.
    template <Edges edges>
    static std::size_t walk_general(World& world, Painter* painter) {
        World::Impl& impl = *world.impl_;
        const std::size_t n = world.cells_.size();
        std::size_t found = 0, kept = 0;
        for (std::size_t base = 0; base < n; base += 64) {
            const std::size_t end = std::min(n, base + 64);
            const std::uint64_t alive = general_verdicts(world, base, end);
            found = take_block_births<edges>(impl, nullptr, base, end, found);
            compact_general(world, base, end, alive, kept, painter);
        }
        world.cells_.resize(kept);
        impl.places.resize(kept);
        return found;
    }

    // Compacts entries base .. end - 1 of a regular world by the next board, without a branch on
    // the verdict: the write indices step by the verdict, and the dying records go to `dying`
    // (the pool's free slots) for their release after the walk. Unchecked ageing is for worlds
    // whose age bound leaves room for one more generation.
    template <Ageing ageing>
    static void compact_fast(World::Impl& impl, cell** list, cell** dying, std::size_t base,
                             std::size_t end, std::size_t& kept) {
        const std::uint64_t* next = impl.next.data();
        std::size_t* places = impl.places.data();
        for (std::size_t i = base; i < end; ++i) {
            cell* c = list[i];
            const std::size_t at = places[i];
            const bool survives = BitBoard::test_at(next, at);
            list[kept] = c;
            places[kept] = at;
            dying[i - kept] = c;  // entries before i that died: i - kept
            kept += survives;
            if constexpr (ageing == Ageing::unchecked) {
                c->age += static_cast<std::int32_t>(survives);
            } else {
                c->age +=
                    static_cast<std::int32_t>(survives & (c->age != INT32_MAX));  // saturating
            }
        }
    }

    // The walk of an unpainted step on a regular world: every listed record has a position of
    // its own in F, so its verdict is its bit of the next board and the field entries of the
    // survivors stay as they are. The records lie scattered in the pool, so each block's records
    // are fetched while its births are taken. The dying records go straight into the pool's free
    // list (which has a slot for every record), and their field entries are nulled after the walk.
    template <Ageing ageing, Edges edges>
    static std::size_t walk_fast(World& world) {
        World::Impl& impl = *world.impl_;
        const std::size_t n = world.cells_.size();
        cell** list = world.cells_.data();
        cell** freed = impl.pool.free_slots();
        std::size_t found = 0, kept = 0;
        for (std::size_t base = 0; base < n; base += 64) {
            const std::size_t end = std::min(n, base + 64);
            found = take_block_births<edges>(impl, list, base, end, found);
            compact_fast<ageing>(impl, list, freed, base, end, kept);
        }
        release_dying(world, freed, n - kept);
        world.cells_.resize(kept);
        impl.places.resize(kept);
        return found;
    }

    // The walk of an unpainted step on a regular world that changes few positions (as
    // gather_changes found them): only the records at marked positions are looked at, in list
    // order; the runs of survivors between them move down the list whole. A marked record dies
    // where next is clear, and takes the births of its block. The walk ends as soon as every
    // death and every birth has been met; the rest of the list then moves down at once.
    template <Ageing ageing, Edges edges>
    static std::size_t walk_sparse(World& world) {
        World::Impl& impl = *world.impl_;
        mark_changes<edges, true>(impl.marks, impl.births_at, impl.deaths_at);
        const std::uint64_t* marks = impl.marks.data();
        const std::uint64_t* next = impl.next.data();
        cell** list = world.cells_.data();
        std::size_t* places = impl.places.data();
        const std::size_t n = world.cells_.size();
        std::size_t births_left = impl.births_at.size(), deaths_left = impl.deaths_at.size();
        const ScanOffsets offsets(impl.births.row_bits());
        const OuterRing ring(impl.births);
        cell** freed = impl.pool.free_slots();  // the dying records, in list order
        std::size_t kept = 0, i = 0, found = 0, dead = 0;
        const auto move_down = [&](std::size_t from, std::size_t to) {
            if (kept != from) {
                std::memmove(list + kept, list + from, (to - from) * sizeof *list);
                std::memmove(places + kept, places + from, (to - from) * sizeof *places);
            }
            kept += to - from;
        };
        while (births_left + deaths_left != 0 && i < n) {
            std::size_t j = i;
            // Eight records a round while none of them is marked, then one at a time.
            for (; j + 8 <= n; j += 8) {
                std::uint64_t any = 0;
                for (std::size_t k = 0; k < 8; ++k)
                    any |= marks[places[j + k] >> 6] >> (places[j + k] & 63);
                if ((any & 1u) != 0)
                    break;
            }
            while (j < n && !BitBoard::test_at(marks, places[j]))
                ++j;
            move_down(i, j);
            if (j == n) {
                i = n;
                break;
            }
            const std::size_t at = places[j];
            if (BitBoard::test_at(next, at)) {
                list[kept] = list[j];
                places[kept++] = at;
            } else {
                freed[dead++] = list[j];
                --deaths_left;
            }
            if (births_left != 0) {
                const std::size_t taken = take_births_around<edges>(impl, offsets, ring, at, found);
                found += taken;
                births_left -= taken;
            }
            i = j + 1;
        }
        move_down(i, n);
#pragma GCC unroll 8
        for (std::size_t k = 0; k < kept; ++k) {
            cell* c = list[k];
            if constexpr (ageing == Ageing::unchecked)
                ++c->age;
            else
                c->age += static_cast<std::int32_t>(c->age != INT32_MAX);  // saturating
        }
        release_dying(world, freed, dead);
        mark_changes<edges, false>(impl.marks, impl.births_at, impl.deaths_at);
        world.cells_.resize(kept);
        impl.places.resize(kept);
        return found;
    }

    static void append_newborns(World& world, std::size_t n, Painter* painter) {
        World::Impl& impl = *world.impl_;
        const std::size_t old_size = world.cells_.size();
        world.cells_.resize(old_size + n);
        cell** added = world.cells_.data() + old_size;
        cell* const* records = impl.pool.take_run(n);
        const std::size_t* born = impl.newborns.data();
        impl.places.insert(impl.places.end(), born, born + n);
        str* rows = world.field_.data();
        const BitBoard& bits = impl.bits;
        for (std::size_t i = 0; i < n; ++i) {
            const std::int32_t x = bits.x_of(born[i]), y = bits.y_of(born[i]);
            cell* c = records[i];
            rows[y][x] = c;
            added[i] = c;
            *c = cell{1, 0, x, y, 0};
            if (painter != nullptr)
                painter->paint_cell(x, y, true);
        }
    }

    // Whether some position holds two listed records, once every listed record is in F.
    static bool has_duplicates(const World& world) {
        const BitBoard& bits = world.impl_->bits;
        std::size_t set = 0;
        for (std::int32_t y = 0; y < bits.rows(); ++y)
            for (std::int32_t w = 1; w <= bits.words(); ++w)
                set += static_cast<std::size_t>(std::popcount(bits.row(y)[w]));
        return set != world.cells_.size();
    }

    template <Edges edges>
    __attribute__((noinline)) static std::size_t walk(World& world, Painter* painter,
                                                      std::size_t budget) {
        World::Impl& impl = *world.impl_;
        if (painter != nullptr || impl.irregular)
            return walk_general<edges>(world, painter);
        if (impl.last_changes <= 2 * budget &&
            gather_changes(impl.bits, impl.next, impl.births, impl.rows.visit, budget,
                           impl.births_at, impl.deaths_at)) {
            if (impl.age_bound < INT32_MAX)
                return walk_sparse<Ageing::unchecked, edges>(world);
            return walk_sparse<Ageing::saturating, edges>(world);
        }
        if (impl.age_bound < INT32_MAX)
            return walk_fast<Ageing::unchecked, edges>(world);
        return walk_fast<Ageing::saturating, edges>(world);
    }

    // Under a rule of more than two states: the dying squares move on one state (those past the
    // last one emptying), then every position in `old_places` that no record holds any more
    // becomes dying in state 2, in list order. Reported to the painter in that order.
    static void advance_dying(World& world, Painter* painter) {
        World::Impl& impl = *world.impl_;
        const unsigned states = world.rule_.states;
        std::size_t kept = 0;
        for (DyingSquare d : impl.dying) {
            std::uint8_t& state = impl.dying_state[impl.state_index(d.x, d.y)];
            if (d.state + 1u >= states) {
                state = 0;
                if (painter != nullptr)
                    painter->paint_cell(d.x, d.y, false);
                continue;
            }
            d.state = ++state;
            impl.dying[kept++] = d;
            if (painter != nullptr)
                painter->paint_dying(d.x, d.y, d.state);
        }
        impl.dying.resize(kept);
        if (states <= 2)
            return;
        const BitBoard& bits = impl.bits;
        for (const std::size_t at : impl.old_places) {
            const std::int32_t x = bits.x_of(at), y = bits.y_of(at);
            if (BitBoard::test_at(bits.data(), at) ||
                (!impl.dying_state.empty() && impl.dying_state[impl.state_index(x, y)] != 0))
                continue;
            impl.add_dying(x, y, 2);
            if (painter != nullptr)
                painter->paint_dying(x, y, 2);
        }
    }

    // The step under a rule of more than two states or a table: the two-state step on the live
    // squares with no birth on a dying square, then the dying squares moved on.
    __attribute__((noinline)) static void step_states(World& world, Painter* painter) {
        World::Impl& impl = *world.impl_;
        // Only dying states need the positions of the records before the step.
        if (world.rule_.states > 2)
            impl.old_places.assign(impl.places.begin(), impl.places.end());
        std::size_t budget = 0;
        if (painter == nullptr && !impl.irregular) {
            budget = world.cells_.size() / sparse_share;
            impl.births_at.reserve(budget / 9);
            impl.deaths_at.reserve(budget);
            if (impl.marks.rows() != impl.bits.rows() || impl.marks.cols() != impl.bits.cols())
                impl.marks.resize(impl.bits.rows(), impl.bits.cols());
        }
        compute_next(impl.bits, impl.places.data(), impl.places.size(), impl.next, impl.births,
                     impl.rows, world.rule_, world.edges_);
        // A dying square takes no birth; the copies of the births' wrapped border may still show
        // one there, which the walk then looks for at the position itself and does not find.
        for (const DyingSquare& d : impl.dying) {
            impl.next.reset(d.x, d.y);
            impl.births.reset(d.x, d.y);
        }
        walk_and_append(world, painter, budget);
        advance_dying(world, painter);
    }

    // The walk over the list and the newborns appended, after compute_next.
    static void walk_and_append(World& world, Painter* painter, std::size_t budget) {
        World::Impl& impl = *world.impl_;
        const auto board =
            static_cast<std::size_t>(impl.bits.rows()) * static_cast<std::size_t>(impl.bits.cols());
        const std::size_t bound = std::min(9 * world.cells_.size(), board);
        if (impl.newborns.size() < bound + take_slack)
            impl.newborns.resize(bound + take_slack);
        std::size_t born = 0;
        const std::size_t listed = world.cells_.size();
        if (world.edges_ == Edges::dead) {
            born = walk<Edges::dead>(world, painter, budget);
        } else {
            born = walk<Edges::wrap>(world, painter, budget);
            clear_wrap_border(impl.bits, impl.births, impl.rows);
        }
        impl.last_changes = 9 * born + (listed - world.cells_.size());
        append_newborns(world, born, painter);
        if (impl.age_bound < INT32_MAX)
            ++impl.age_bound;  // newborns start below it
        std::swap(impl.bits, impl.next);
        if (impl.irregular)
            impl.irregular = has_duplicates(world);
    }

    static void step(World& world, Painter* painter) {
        if (!world.rule_.life_like() || !world.impl_->dying.empty()) [[unlikely]] {
            step_states(world, painter);
            return;
        }
        World::Impl& impl = *world.impl_;
        // The room a step with few changes needs, had before anything changes: gathering the
        // changes then never allocates (nine births plus the deaths stay within the budget).
        // Painted steps and irregular worlds always take the general walk.
        std::size_t budget = 0;
        if (painter == nullptr && !impl.irregular) {
            budget = world.cells_.size() / sparse_share;
            impl.births_at.reserve(budget / 9);
            impl.deaths_at.reserve(budget);
            if (impl.marks.rows() != impl.bits.rows() || impl.marks.cols() != impl.bits.cols())
                impl.marks.resize(impl.bits.rows(), impl.bits.cols());
        }
        compute_next(impl.bits, impl.places.data(), impl.places.size(), impl.next, impl.births,
                     impl.rows, world.rule_, world.edges_);
        // Every birth lies in the block of a listed record, which has at most nine positions.
        const auto board =
            static_cast<std::size_t>(impl.bits.rows()) * static_cast<std::size_t>(impl.bits.cols());
        const std::size_t bound = std::min(9 * world.cells_.size(), board);
        if (impl.newborns.size() < bound + take_slack)
            impl.newborns.resize(bound + take_slack);
        std::size_t born = 0;
        const std::size_t listed = world.cells_.size();
        if (world.edges_ == Edges::dead) {
            born = walk<Edges::dead>(world, painter, budget);
        } else {
            born = walk<Edges::wrap>(world, painter, budget);
            clear_wrap_border(impl.bits, impl.births, impl.rows);
        }
        impl.last_changes = 9 * born + (listed - world.cells_.size());
        append_newborns(world, born, painter);
        if (impl.age_bound < INT32_MAX)
            ++impl.age_bound;  // newborns start below it
        std::swap(impl.bits, impl.next);
        if (impl.irregular)
            impl.irregular = has_duplicates(world);
    }
};

void next_generation(World& world, Paint paint, Painter* painter) {
    StepAccess::step(world, paint == Paint::on ? painter : nullptr);
    world.give_back_memory();
}

}  // namespace life
