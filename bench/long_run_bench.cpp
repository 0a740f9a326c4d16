// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "model/advance.h"
#include "model/world.h"

// Long unpainted runs as the generations dialog and zhizn-batch make them, at cell size 2
// (388 x 336 positions): a lone blinker (also drawn twice), an R-pentomino that settles into still
// lifes and blinkers, a 50% soup, and an empty board. Each run starts from a fresh world; the time
// covers advance_generations only. Counter: generations per second.

namespace life {
namespace {

constexpr std::int32_t cell_size = 2;

struct Position {
    std::int32_t x;
    std::int32_t y;
};

void start(World& world, const std::vector<Position>& cells) {
    world.set_cell_size(cell_size);
    world.clear_cells();
    world.reset_field();
    for (const Position& p : cells)
        world.add_cell(p.x, p.y, 0, 0);
}

std::vector<Position> blinker() { return {{193, 168}, {194, 168}, {195, 168}}; }
std::vector<Position> r_pentomino() {
    return {{194, 167}, {195, 167}, {193, 168}, {194, 168}, {194, 169}};
}
std::vector<Position> soup() {
    std::mt19937 rng(20240601);
    std::vector<Position> cells;
    for (std::int32_t y = 0; y < 336; ++y)
        for (std::int32_t x = 0; x < 388; ++x)
            if (rng() & 1u)
                cells.push_back({x, y});
    return cells;
}

// The HighLife replicator in the middle of the board.
std::vector<Position> replicator() {
    return {{194, 166}, {195, 166}, {196, 166}, {193, 167}, {196, 167}, {192, 168},
            {196, 168}, {192, 169}, {195, 169}, {192, 170}, {193, 170}, {194, 170}};
}

void run(benchmark::State& state, const std::vector<Position>& cells, Rule rule = {},
         Edges edges = Edges::dead) {
    const std::int64_t n = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        World world;
        world.set_rule(rule);
        world.set_edges(edges);
        start(world, cells);
        state.ResumeTiming();
        benchmark::DoNotOptimize(advance_generations(world, n, nullptr));
        state.counters["final_cells"] = static_cast<double>(world.cells().size());
    }
    state.counters["generations_per_s"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Blinker(benchmark::State& state) { run(state, blinker()); }
BENCHMARK(BM_Blinker)->Arg(10'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A blinker whose three records are drawn a second time: every position holds two records.
void BM_BlinkerDrawnTwice(benchmark::State& state) {
    std::vector<Position> cells = blinker();
    const std::vector<Position> again = blinker();
    cells.insert(cells.end(), again.begin(), again.end());
    run(state, cells);
}
BENCHMARK(BM_BlinkerDrawnTwice)->Arg(1'999'999'998)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RPentomino(benchmark::State& state) { run(state, r_pentomino()); }
BENCHMARK(BM_RPentomino)
    ->Arg(1'000'000)
    ->Arg(2'147'483'647)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_Soup(benchmark::State& state) { run(state, soup()); }
BENCHMARK(BM_Soup)->Arg(1000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Under other rules and edges: the HighLife replicator fills the bounded board with copies, whose
// debris settles; the R-pentomino on a wrapped board.
void BM_HighLifeReplicator(benchmark::State& state) {
    run(state, replicator(), parse_rule("B36/S23").rule);
}
BENCHMARK(BM_HighLifeReplicator)
    ->Arg(1'000'000)
    ->Arg(2'147'483'647)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_RPentominoWrapped(benchmark::State& state) {
    run(state, r_pentomino(), Rule{}, Edges::wrap);
}
BENCHMARK(BM_RPentominoWrapped)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The soup under Life without death: no cell ever dies, so the board fills until no empty
// position has three live neighbours and then stands still; argument 1 wraps the edges.
void BM_SoupLifeWithoutDeath(benchmark::State& state) {
    run(state, soup(), parse_rule("B3/S012345678").rule,
        state.range(1) != 0 ? Edges::wrap : Edges::dead);
}
BENCHMARK(BM_SoupLifeWithoutDeath)
    ->Args({1'000'000, 0})
    ->Args({1'000'000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_Empty(benchmark::State& state) { run(state, {}); }
BENCHMARK(BM_Empty)->Arg(10'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace life
