// SPDX-License-Identifier: GPL-3.0-or-later
// Long runs of the generation step: painted steps on dense random boards at cell sizes 2, 7 and
// 150, and a million-generation calculation of a blinker beside a block. Prints the resident
// memory every 10 000 generations and fails when it grows after the first samples, when the
// small pattern does not come back as it should, or (under AddressSanitizer) on any leak.
//   life-soak [painted-generations] [calculated-generations]

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "board/after_load.h"
#include "board/board.h"
#include "board/cell_size.h"
#include "board/generations.h"
#include "model/world.h"

namespace {

constexpr std::int64_t sample_every = 10000;
// Growth allowed between the second sample and any later one. A plain build stays within a few
// kB. Under AddressSanitizer freed blocks wait in its quarantine and its allocator keeps
// bookkeeping, so the resident size creeps up with every allocation the sampling and the
// readouts make (about 25 kB a sample); there the leak check at exit is the one that counts.
#if defined(__SANITIZE_ADDRESS__)
constexpr long allowed_growth_kb = 8192;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr long allowed_growth_kb = 8192;
#else
constexpr long allowed_growth_kb = 256;
#endif
#else
constexpr long allowed_growth_kb = 256;
#endif

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); 0 when it cannot be read.
long status_kb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field + ":")) {
            return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
        }
    }
    return 0;
}

// Memory samples of one run; flat means no sample after the second exceeds it by much.
class Samples {
public:
    explicit Samples(std::string name) : name_(std::move(name)) {}
    void take(std::int64_t generation, std::size_t live) {
        const long rss = status_kb("VmRSS");
        rss_.push_back(rss);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start_;
        std::printf("%s gen %8lld live %7zu VmRSS %7ld kB VmHWM %7ld kB at %7.1f s\n",
                    name_.c_str(), static_cast<long long>(generation), live, rss,
                    status_kb("VmHWM"), elapsed.count());
        std::fflush(stdout);
    }
    bool flat() const {
        for (std::size_t i = 2; i < rss_.size(); ++i) {
            if (rss_[i] > rss_[1] + allowed_growth_kb) {
                std::printf("%s: memory grew from %ld kB to %ld kB\n", name_.c_str(), rss_[1],
                            rss_[i]);
                return false;
            }
        }
        return true;
    }

private:
    std::string name_;
    std::vector<long> rss_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

bool painted_run(std::int32_t size, std::int64_t generations) {
    life::World world;
    life::Board board(world);
    if (!life::apply_cell_size(board, size)) {
        return false;
    }
    std::mt19937 random(static_cast<unsigned>(size));
    for (std::int32_t y = 0; y < world.rows(); ++y) {
        for (std::int32_t x = 0; x < world.cols(); ++x) {
            if (random() % 2 == 0) {
                world.add_cell(x, y, 0, 0);
            }
        }
    }
    life::after_load(board);
    Samples samples("painted size " + std::to_string(size));
    samples.take(0, world.cells().size());
    for (std::int64_t k = 1; k <= generations; ++k) {
        board.next_generation(life::Paint::on);
        if (k % sample_every == 0) {
            samples.take(k, world.cells().size());
        }
    }
    return samples.flat();
}

// A blinker (period 2) and a block: after an even count the list holds the block, ages equal to
// the count, and the blinker in its starting phase.
bool calculated_run(std::int32_t generations) {
    life::World world;
    life::Board board(world);
    for (auto [x, y] :
         {std::pair{10, 10}, {11, 10}, {10, 11}, {11, 11}, {20, 20}, {21, 20}, {22, 20}}) {
        world.add_cell(x, y, 0, 0);
    }
    life::after_load(board);
    Samples samples("calculated");
    samples.take(0, world.cells().size());
    std::int64_t step = 0;
    int last_position = -1;
    life::calculate_generations(board, generations, [&](int position) {
        ++step;
        last_position = position;
        if (step % sample_every == 0) {
            samples.take(step, world.cells().size());
        }
        return true;
    });
    int blocks_of_full_age = 0;
    for (const life::cell* c : world.cells()) {
        blocks_of_full_age += c->x <= 11 && c->age == generations;
    }
    const bool pattern_ok = world.cells().size() == 7 && blocks_of_full_age == 4 &&
                            world.field()[20][21] != nullptr && world.field()[19][21] == nullptr;
    std::printf("calculated: %lld steps, last progress %d, pattern %s\n",
                static_cast<long long>(step), last_position, pattern_ok ? "as expected" : "WRONG");
    return samples.flat() && pattern_ok && step == generations && last_position == 100;
}

}  // namespace

int main(int argc, char** argv) {
    const std::int64_t painted = argc > 1 ? std::atoll(argv[1]) : 100000;
    const std::int32_t calculated = argc > 2 ? std::atoi(argv[2]) : 1000000;
    bool ok = true;
    for (std::int32_t size : {2, 7, 150}) {
        ok = painted_run(size, painted) && ok;
    }
    ok = calculated_run(calculated) && ok;
    std::printf("%s\n", ok ? "soak passed" : "soak FAILED");
    return ok ? 0 : 1;
}
