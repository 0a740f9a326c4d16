// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/population_record.h"

#include <algorithm>

#include "model/identify.h"
#include "model/world_snapshot.h"

namespace life {

namespace {

std::uint64_t mix(std::uint64_t v) {
    v = (v ^ (v >> 33)) * 0xff51afd7ed558ccdull;
    v = (v ^ (v >> 33)) * 0xc4ceb9fe1a85ec53ull;
    return v ^ (v >> 33);
}

std::int64_t population_of(const World& world) {
    return static_cast<std::int64_t>(world.cells().size());
}

std::int32_t narrow(std::int64_t v) { return static_cast<std::int32_t>(v); }

}  // namespace

std::uint64_t squares_fingerprint(const World& world) {
    std::uint64_t sum = mix(world.cells().size() + 1);
    for (const cell* c : world.cells())
        sum += mix((std::uint64_t{static_cast<std::uint32_t>(c->x)} << 32) |
                   static_cast<std::uint32_t>(c->y));
    return sum;
}

std::string population_csv(const PopulationRecord& record) {
    std::string csv = "generation,population,births,deaths\n";
    for (std::size_t i = 0; i < record.size(); ++i) {
        const PopulationEntry& e = record[i];
        csv += std::to_string(record.first_generation() + static_cast<std::int64_t>(i)) + "," +
               std::to_string(e.population) + "," + std::to_string(e.births) + "," +
               std::to_string(e.deaths) + "\n";
    }
    return csv;
}

void PopulationRecord::sync(const World& world, std::int64_t generation) {
    if (generation == last_) {
        const std::uint64_t now = squares_fingerprint(world);
        if (!fingerprint_ && population_of(world) == last_population_)
            fingerprint_ = now;  // taken as unchanged since the last generation
        if (fingerprint_ == now)
            return;
    }
    if (generation >= first_ && generation < last_) {
        const auto kept = static_cast<std::size_t>(generation - first_ + 1);
        if (kept <= entries_.size() && entries_[kept - 1].population == population_of(world)) {
            entries_.resize(kept);
            last_ = generation;
            last_population_ = population_of(world);
            fingerprint_ = squares_fingerprint(world);
            ++revision_;
            return;
        }
    }
    restart(world, generation);
}

void PopulationRecord::restart(const World& world, std::int64_t generation) {
    entries_.clear();
    first_ = last_ = generation;
    last_population_ = population_of(world);
    fingerprint_ = squares_fingerprint(world);
    entries_.push_back({narrow(last_population_), 0, 0});
    ++revision_;
}

void PopulationRecord::append(const PopulationEntry& entry) {
    if (entries_.size() < max_entries &&
        last_ + 1 - first_ == static_cast<std::int64_t>(entries_.size()))
        entries_.push_back(entry);
    ++last_;
}

void PopulationRecord::advanced(const World& world, std::int64_t generation) {
    if (generation == last_ + 1) {
        const Turnover turn = turnover_after_step(world, last_population_);
        append({narrow(population_of(world)), narrow(turn.births), narrow(turn.deaths)});
    } else if (generation > last_ + 1 && population_of(world) == last_population_) {
        jump_from(world, last_, generation);
    } else {
        restart(world, generation);
        return;
    }
    last_ = generation;
    last_population_ = population_of(world);
    fingerprint_.reset();
}

// The squares at `to` are those at `from`: the generations between repeat one period, which a
// copy stepped from `to` until its squares come back finds, entry by entry.
void PopulationRecord::jump_from(const World& world, std::int64_t from, std::int64_t to) {
    World copy;
    WorldSnapshot(world).rebuild(copy, world);
    copy.set_rule(world.rule());
    copy.set_edges(world.edges());
    const std::uint64_t start = squares_fingerprint(world);
    std::vector<PopulationEntry> period;
    std::int64_t population = population_of(world);
    do {
        next_generation(copy, Paint::off);
        const Turnover turn = turnover_after_step(copy, population);
        population = population_of(copy);
        period.push_back({narrow(population), narrow(turn.births), narrow(turn.deaths)});
    } while (squares_fingerprint(copy) != start &&
             static_cast<std::int64_t>(period.size()) < to - from);
    for (std::int64_t g = from + 1; g <= to; ++g) {
        if (entries_.size() >= max_entries)
            break;
        append(period[static_cast<std::size_t>(g - from - 1) % period.size()]);
    }
}

}  // namespace life
