#include "model/advance.h"

namespace life {

std::int64_t advance_generations(World& world, std::int64_t n, const std::function<bool(std::int64_t)>& report) {
    std::int64_t done = 0;
    while (done < n) {
        next_generation(world, Paint::off);
        ++done;
        if (report && !report(done)) break;
    }
    return done;
}

}  // namespace life
