#pragma once

#include <cstdint>
#include <vector>

#include "model/bit_board.h"
#include "model/cell_pool.h"
#include "model/world.h"

namespace life {

// The world's private parts, shared by world.cpp and generation.cpp.
struct World::Impl {
    CellPool pool;
    BitBoard bits;  // set exactly where the field is non-null
    // The position of every listed record as a bit index of the bit boards, entry for entry with
    // the list: the step walks this instead of the records, which lie scattered in the pool.
    std::vector<std::size_t> places;

    // Scratch of the generation step, kept between steps so that a step allocates nothing once
    // these have grown.
    BitBoard next;                       // the next generation's occupancy
    BitBoard births;                     // next & ~bits; all clear between steps
    std::vector<std::uint8_t> row_busy;  // per padded row of `bits`: any bit set
    std::vector<cell*> dying;            // records leaving the list, during an unpainted step
    std::vector<std::size_t> newborns;   // births in the order the scan finds them, as bit indices
};

}  // namespace life
