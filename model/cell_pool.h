#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/world.h"

namespace life {

// Storage for cell records: chunks of records and a free list. Taking a record allocates only
// when the free list is empty (one chunk at a time); giving one back never frees memory. Every
// chunk is freed with the pool.
class CellPool {
public:
    cell* take() {
        if (free_.empty()) grow();
        cell* c = free_.back();
        free_.pop_back();
        return c;
    }
    void give_back(cell* c) { free_.push_back(c); }

    // Fills out[0 .. n - 1] with records, growing the pool as needed.
    void take(std::size_t n, cell** out) {
        while (free_.size() < n) grow();
        const std::size_t rest = free_.size() - n;
        std::copy(free_.begin() + static_cast<std::ptrdiff_t>(rest), free_.end(), out);
        free_.resize(rest);
    }
    void give_back(cell* const* first, std::size_t n) { free_.insert(free_.end(), first, first + n); }

private:
    static constexpr std::size_t chunk_size = 4096;

    void grow() {
        chunks_.push_back(std::make_unique<cell[]>(chunk_size));
        cell* chunk = chunks_.back().get();
        free_.reserve(free_.size() + chunk_size);
        for (std::size_t i = chunk_size; i-- > 0;) free_.push_back(&chunk[i]);
    }

    std::vector<std::unique_ptr<cell[]>> chunks_;
    std::vector<cell*> free_;
};

}  // namespace life
