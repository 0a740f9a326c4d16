// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/world_snapshot.h"

#include <algorithm>
#include <cassert>

namespace life {

WorldSnapshot::WorldSnapshot(const World& world) {
    const auto& list = world.cells();
    records_.reserve(list.size());
    for (const auto* c : list) {
        records_.push_back({c->x, c->y, c->age});
    }
    // From the end of the list back, the first record met at a position is the last one listed
    // there; the field either refers to it or is null.
    const auto cols = static_cast<std::size_t>(world.cols());
    std::vector<bool> seen(static_cast<std::size_t>(world.rows()) * cols, false);
    for (std::size_t i = list.size(); i-- > 0;) {
        const Record& r = records_[i];
        const std::size_t place =
            static_cast<std::size_t>(r.y) * cols + static_cast<std::size_t>(r.x);
        if (seen[place]) {
            continue;
        }
        seen[place] = true;
        const cell* entry = world.field()[r.y][r.x];
        assert(entry == nullptr || entry == list[i]);
        if (entry == nullptr) {
            orphan_ends_.push_back(i);
        }
    }
    std::reverse(orphan_ends_.begin(), orphan_ends_.end());
    dying_.assign(world.dying().begin(), world.dying().end());
}

void WorldSnapshot::restore(World& world) const {
    World built;
    rebuild(built, world);
    world.swap(built);
}

void WorldSnapshot::rebuild(World& out, const World& like) const {
    out.clear_cells();
    out.take_geometry(like);
    out.reset_field();
    out.reserve(records_.size());
    auto orphan = orphan_ends_.begin();
    for (std::size_t i = 0; i < records_.size(); ++i) {
        const Record& r = records_[i];
        out.add_cell(r.x, r.y, 0, r.age);
        if (orphan != orphan_ends_.end() && *orphan == i) {
            // A record added and removed at once leaves the field entry null and the list as it
            // was; the search for it runs over the i + 2 records listed so far.
            out.remove_cell(out.add_cell(r.x, r.y, 0, 0));
            ++orphan;
        }
    }
    for (const DyingSquare& d : dying_)
        out.set_dying(d.x, d.y, d.state);
}

}  // namespace life
