// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>

#include "board/board.h"
#include "board/history.h"
#include "model/world.h"

namespace life::bench {

// A board as start-up leaves it (the surface made at cell size 7's 777 x 672), then set to
// `size` with an empty grid.
struct Scene {
    World world;
    Board board{world};
    explicit Scene(std::int32_t size) {
        world.set_area(board.image1.width(), board.image1.height());
        world.set_cell_size(7);
        board.fit_image();
        board.sync_colors();
        board.draw_grid();
        world.set_cell_size(size);
        board.fit_image();
        world.clear_cells();
        world.reset_field();
        board.draw_grid();
    }
    void fill_blocks() {
        for (std::int32_t y = 0; y + 1 < world.rows(); y += 3) {
            for (std::int32_t x = 0; x + 1 < world.cols(); x += 3) {
                world.add_cell(x, y, 0, 0);
                world.add_cell(x + 1, y, 0, 0);
                world.add_cell(x, y + 1, 0, 0);
                world.add_cell(x + 1, y + 1, 0, 0);
            }
        }
        board.redraw_board();
    }
    void fill_soup(int percent, std::uint32_t seed) {
        std::mt19937 random(seed);
        for (std::int32_t y = 0; y < world.rows(); ++y) {
            for (std::int32_t x = 0; x < world.cols(); ++x) {
                if (static_cast<int>(random() % 100) < percent)
                    world.add_cell(x, y, 0, 0);
            }
        }
        board.redraw_board();
    }
};

// A fixed seed for the random soups: each benchmark run measures identical starting cells.
constexpr std::uint32_t soup_seed = 20240601;

// A 50 % random soup at cell size 2 (388 x 336 squares), from soup_seed.
inline std::unique_ptr<Scene> soup() {
    auto scene = std::make_unique<Scene>(2);
    scene->fill_soup(50, soup_seed);
    return scene;
}

// Times `run(scene, history)` on a fresh soup with a fresh history, each iteration.
template <typename Run>
void time_on_fresh_soup(benchmark::State& state, Run run) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = soup();
        auto history = std::make_unique<History>(scene->board);
        history->reset();
        state.ResumeTiming();
        run(*scene, *history);
        state.PauseTiming();
        history.reset();
        scene.reset();
        state.ResumeTiming();
    }
}

// The counter generations_per_second for `per_iteration` generations each iteration.
inline void count_generations(benchmark::State& state, std::int64_t per_iteration) {
    state.counters["generations_per_second"] = benchmark::Counter(
        static_cast<double>(per_iteration) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}

}  // namespace life::bench
