// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The population record: one population, birth and death count per generation of the present
// run of generations (since the last edit, clear, load or cell size change), kept beside the
// history for the population graph.
//
// The history calls advanced() after each generation it computes or jumps over, and sync()
// around every command; a reader calls sync() with the present world before reading, which
// also catches an undo, a redo or a step back.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/world.h"

namespace life {

struct PopulationEntry {
    std::int32_t population = 0;
    std::int32_t births = 0;
    std::int32_t deaths = 0;
};

class PopulationRecord {
public:
    // Entries kept at most (24 MiB); generations beyond are counted but not recorded.
    static constexpr std::size_t max_entries = std::size_t{1} << 21;

    // Makes the record describe `world` at `generation`: when that is the last generation
    // recorded with the same squares, nothing changes; an earlier generation of the run with the
    // same population cuts the record there (a step back, an undo, an abandoned calculation);
    // anything else starts a new run there. Linear in the live cells.
    void sync(const World& world, std::int64_t generation);

    // `world` has just reached `generation` from the last generation recorded: one step
    // (births read from the ages), or a jump over whole periods after which its squares are
    // those of the generation it jumped from (the entries jumped over are found by stepping a
    // copy through one period). Anything else starts a new run.
    void advanced(const World& world, std::int64_t generation);

    std::int64_t first_generation() const { return first_; }
    // The generations recorded, from first_generation() on.
    std::size_t size() const { return entries_.size(); }
    const PopulationEntry& operator[](std::size_t i) const { return entries_[i]; }
    // Whether generations past the last entry went unrecorded for want of room.
    bool full() const { return last_ + 1 - first_ > static_cast<std::int64_t>(entries_.size()); }
    // Changes whenever entries change other than by being appended.
    std::uint64_t revision() const { return revision_; }

private:
    void restart(const World& world, std::int64_t generation);
    void append(const PopulationEntry& entry);
    void jump_from(const World& world, std::int64_t from, std::int64_t to);

    std::vector<PopulationEntry> entries_;
    std::int64_t first_ = 0;
    std::int64_t last_ = -1;  // the last generation reached, recorded or not
    // Of the squares at last_; taken by the first sync after a generation, not by advanced(), so
    // that a run of generations pays only for the count of births.
    std::optional<std::uint64_t> fingerprint_;
    std::int64_t last_population_ = 0;
    std::uint64_t revision_ = 0;
};

// The record as CSV: a header line "generation,population,births,deaths", then one line per
// recorded generation, LF after each.
std::string population_csv(const PopulationRecord& record);

// An order-free hash of a world's listed squares.
std::uint64_t squares_fingerprint(const World& world);

}  // namespace life
