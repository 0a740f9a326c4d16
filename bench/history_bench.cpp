// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/scene.h"
#include "board/generations.h"
#include "board/history.h"

// What the history costs the commands it records, and what its moves cost, on a 50 % random soup
// at cell size 2 (388 x 336 squares, about 65,000 live cells at the start):
// - BM_AutoRun: 200 painted generations, as an auto-run's ticks compute them; argument 0 without
//   the history (the steps alone), 1 inside one recorded step with its checkpoints;
// - BM_Calculate: a calculation of 1000 generations, without (0) and with (1) the history;
// - BM_Undo, BM_Redo, BM_StepBack: one move each after three next-generation steps and an
//   auto-run as long as the distance between two checkpoints; the step back is the slowest one
//   there is (all but one of those generations computed again).
// - BM_StepBackInCalculation: a step back inside a recorded calculation; argument 0 the first
//   one after a calculation of 1000 generations, 1 the slowest one there is (to the generation
//   before the first checkpoint, computed again from the run's start where the soup is densest).
// - BM_StepBackOverJump: on a board of blocks (still, 4/9 of the squares alive), a calculation of
//   1000 generations jumps over almost all of them; the second step back after it computes from
//   the run's start again, finding the cycle and jumping as the calculation did.
// Counter generations_per_second for the runs.

namespace life {
namespace {

using bench::count_generations;
using bench::Scene;
using bench::soup;
using bench::time_on_fresh_soup;

void BM_AutoRun(benchmark::State& state) {
    constexpr int ticks = 200;
    const bool recorded = state.range(0) == 1;
    time_on_fresh_soup(state, [&](Scene& scene, History& history) {
        if (recorded) {
            const History::Step step(history, StepKind::painted);
            for (int k = 0; k < ticks; ++k)
                history.next_generation();
        } else {
            for (int k = 0; k < ticks; ++k)
                scene.board.next_generation(Paint::on);
        }
    });
    count_generations(state, ticks);
}
BENCHMARK(BM_AutoRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Calculate(benchmark::State& state) {
    constexpr std::int32_t n = 1000;
    const bool recorded = state.range(0) == 1;
    time_on_fresh_soup(state, [&](Scene& scene, History& history) {
        if (recorded) {
            const History::Step step(history, StepKind::unpainted);
            history.calculate(n, {});
        } else {
            calculate_generations(scene.board, n, {});
        }
    });
    count_generations(state, n);
}
BENCHMARK(BM_Calculate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The soup after three recorded next generations and a recorded auto-run up to a checkpoint.
struct Recorded {
    std::unique_ptr<Scene> scene = soup();
    History history{scene->board};
    Recorded() {
        history.reset();
        for (int k = 0; k < 3; ++k) {
            const History::Step step(history, StepKind::painted);
            history.next_generation();
        }
        const History::Step step(history, StepKind::painted);
        for (int k = 0; k < History::painted_checkpoint_every; ++k)
            history.next_generation();
    }
};

// Times `move`, then puts the present back with `back`, untimed.
template <typename Move, typename Back>
void time_move(benchmark::State& state, Move move, Back back) {
    Recorded recorded;
    for (auto _ : state) {
        move(recorded.history);
        state.PauseTiming();
        back(recorded.history);
        state.ResumeTiming();
    }
}

void BM_Undo(benchmark::State& state) {
    time_move(
        state, [](History& h) { h.undo(); }, [](History& h) { h.redo(); });
}
BENCHMARK(BM_Undo)->Unit(benchmark::kMillisecond);

void BM_Redo(benchmark::State& state) {
    Recorded recorded;
    recorded.history.undo();
    for (auto _ : state) {
        recorded.history.redo();
        state.PauseTiming();
        recorded.history.undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Redo)->Unit(benchmark::kMillisecond);

void BM_StepBack(benchmark::State& state) {
    time_move(
        state, [](History& h) { h.step_back(); }, [](History& h) { h.redo(); });
}
BENCHMARK(BM_StepBack)->Unit(benchmark::kMillisecond);

// Records a calculation of n generations on `scene` and steps back from its end `steps - 1`
// times, untimed; then times one more step back, going there again untimed each iteration.
void time_step_back(benchmark::State& state, Scene& scene, std::int32_t n, int steps) {
    History history(scene.board);
    history.reset();
    {
        const History::Step step(history, StepKind::unpainted);
        history.calculate(n, {});
    }
    const auto go_to_start = [&] {
        for (int k = 1; k < steps; ++k)
            history.step_back();
    };
    go_to_start();
    for (auto _ : state) {
        history.step_back();
        state.PauseTiming();
        history.redo();
        go_to_start();
        state.ResumeTiming();
    }
}

void BM_StepBackInCalculation(benchmark::State& state) {
    auto scene = soup();
    if (state.range(0) == 0)
        time_step_back(state, *scene, 1000, 1);
    else
        time_step_back(state, *scene, History::unpainted_checkpoint_every + 1, 2);
}
BENCHMARK(BM_StepBackInCalculation)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_StepBackOverJump(benchmark::State& state) {
    auto scene = std::make_unique<Scene>(2);
    scene->fill_blocks();
    time_step_back(state, *scene, 1000, 2);
}
BENCHMARK(BM_StepBackOverJump)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace life
