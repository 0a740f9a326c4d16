// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/world.h"

namespace life {

// Storage for cell records: chunks of records and a free list. Taking a record allocates only
// when the free list is empty (one chunk at a time); giving one back never frees memory. Every
// chunk is freed with the pool; the world gives memory back by moving its records to a smaller
// pool (World::give_back_memory).
//
// The free list has a slot for every record the pool has made, free or not, so a record can
// always be given back by writing its slot: the step writes the records it releases straight
// into free_slots() and takes its newborns' records as one run, with no copying.
class CellPool {
public:
    cell* take() {
        if (free_count_ == 0)
            grow();
        return free_[--free_count_];
    }
    void give_back(cell* c) { free_[free_count_++] = c; }

    // The free records, as a run of n that the caller then owns; grows the pool as needed. The
    // run stays valid until the next call that gives back or grows.
    cell* const* take_run(std::size_t n) {
        while (free_count_ < n)
            grow();
        free_count_ -= n;
        return free_.data() + free_count_;
    }
    // Where records given back go: the caller writes up to (records it holds) entries from here,
    // then calls gave_back with their number.
    cell** free_slots() { return free_.data() + free_count_; }
    void gave_back(std::size_t n) { free_count_ += n; }

    // Records made so far, free or taken.
    std::size_t made() const { return free_.size(); }

    // Makes records until at least n have been made in all, with no spare room in the lists.
    // Throws std::bad_alloc; what was made before the failure stays usable.
    void reserve(std::size_t n) {
        if (n <= made())
            return;
        const std::size_t chunks = (n - made() + chunk_size - 1) / chunk_size;
        chunks_.reserve(chunks_.size() + chunks);
        free_.reserve(made() + chunks * chunk_size);
        for (std::size_t i = 0; i < chunks; ++i)
            grow();
    }

    static constexpr std::size_t chunk_size = 4096;

private:
    // Adds a chunk of records, handed out from its first record on.
    void grow() {
        chunks_.push_back(std::make_unique<cell[]>(chunk_size));
        cell* chunk = chunks_.back().get();
        free_.resize(free_.size() + chunk_size);
        for (std::size_t i = chunk_size; i-- > 0;)
            free_[free_count_++] = &chunk[i];
    }

    std::vector<std::unique_ptr<cell[]>> chunks_;
    std::vector<cell*> free_;  // one slot per record made; the first free_count_ hold free records
    std::size_t free_count_ = 0;
};

}  // namespace life
