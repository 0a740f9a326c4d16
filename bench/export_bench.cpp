// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/scene.h"
#include "export/animation.h"
#include "export/board_picture.h"
#include "export/png_writer.h"

// The exports, written into a file in a fresh temporary folder:
// - a 1,000-frame animation (generations 0 to 999) of the 50% soup at cell size 2, every frame
//   776 x 672 pixels;
// - an acorn for 500 generations at cell size 7 (501 frames);
// - a PNG of the whole board, the soup at cell size 2.
// Counter file_bytes: the size of the file written.

namespace life {
namespace {

using bench::Scene;

class Folder {
public:
    Folder() {
        std::string name = (std::filesystem::temp_directory_path() / "life-bench-XXXXXX").string();
        if (::mkdtemp(name.data()) != nullptr)
            root_ = name;
    }
    ~Folder() { std::filesystem::remove_all(root_); }
    std::string path(const std::string& name) const { return (root_ / name).string(); }

private:
    std::filesystem::path root_;
};

PictureLook look_of(const Board& board) {
    const Rect shown = shown_area(board);
    return {shown.right, shown.bottom, board.back_color, board.cell_color};
}

void write_film(benchmark::State& state, Scene& scene, std::int32_t generations) {
    Folder folder;
    const std::string path = folder.path("film.gif");
    for (auto _ : state) {
        write_animation_file(path, scene.world, look_of(scene.board),
                             {generations, 1, 100, Loop::repeat});
    }
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
}

void BM_GifSoup1000Frames(benchmark::State& state) {
    Scene scene(2);
    scene.fill_soup(50, 20240601);
    write_film(state, scene, 999);
}
BENCHMARK(BM_GifSoup1000Frames)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GifAcorn500(benchmark::State& state) {
    Scene scene(7);
    const std::int32_t x = scene.world.cols() / 2;
    const std::int32_t y = scene.world.rows() / 2;
    for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {1, -2}, {3, -1}, {4, 0}, {5, 0}, {6, 0}})
        scene.world.add_cell(x + dx, y + dy, 0, 0);
    scene.board.redraw_board();
    write_film(state, scene, 500);
}
BENCHMARK(BM_GifAcorn500)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PngWholeBoard(benchmark::State& state) {
    Scene scene(2);
    scene.fill_soup(50, 20240601);
    Folder folder;
    const std::string path = folder.path("board.png");
    const PixelView pixels = view_of(scene.board.image1.surface(), shown_area(scene.board));
    for (auto _ : state) {
        write_png(path, pixels);
    }
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK(BM_PngWholeBoard)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace life
