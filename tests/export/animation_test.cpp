// SPDX-License-Identifier: GPL-3.0-or-later
// Animated GIFs read back with giflib: every frame against the picture of its generation as the
// board paints it step by step, the file's blocks, and the failures that must leave nothing
// behind.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <string>
#include <vector>

#include "board/cell_size.h"
#include "export/animation.h"
#include "export/board_picture.h"
#include "model/world_snapshot.h"
#include "platform/syscalls.h"
#include "tests/board/board_support.h"
#include "tests/export/decode.h"
#include "tests/platform/error_of.h"
#include "tests/platform/temp_folder.h"

namespace life {
namespace {

using testing::StartedBoard;
using testing::TempFolder;
using Names = std::vector<std::string>;

// Writes boards out as animated GIFs, decodes them and compares the frames with a second board
// that is set up identically and stepped alongside. The set-up helpers draw their cells from fixed
// seeds or fixed positions, so both boards start equal; look_of() hands the writer the size and
// colours of the shown picture, and compare() names the first wrong pixel. The failure tests share
// a fixture that holds one earlier file, and they check its bytes and the folder's listing after
// writes that fail, are abandoned or are refused.
struct Scene {
    const char* name;
    std::int32_t size;
    int percent;
    Edges edges;
    const char* rule;
    AnimationRequest request;
};

// The seed comes from the scene alone (size 7 at 30 percent gives 7 * 31 + 30 = 247), so two
// boards filled from one scene hold the same cells. The size is set first because it decides how
// many squares there are to fill, and the redraw comes last so that the surface shows the finished
// world.
void fill(StartedBoard& start, const Scene& scene) {
    testing::set_size(start.board, scene.size);
    start.world.set_edges(scene.edges);
    start.world.set_rule(parse_rule(scene.rule).rule);
    testing::add_random_cells(start.world, static_cast<unsigned>(scene.size * 31 + scene.percent),
                              scene.percent);
    start.board.redraw_board();
}

// The right and bottom edges serve as width and height, which holds for a shown area that starts
// at 0,0.
PictureLook look_of(const Board& board) {
    const Rect shown = shown_area(board);
    return {shown.right, shown.bottom, board.back_color, board.cell_color};
}

// The first pixel where the frame differs from the board's shown picture; "" when equal.
std::string compare(const testing::Decoded& frame, const Board& board) {
    // Pixels are compared without a mask. Decoded colours have a zero top byte, so a board pixel
    // with anything in that byte counts as a difference.
    const PixelView shown = view_of(board.image1.surface(), shown_area(board));
    // This has to come before the pixel loop, which indexes the frame by the board's coordinates
    // and would run past a smaller frame's vector.
    if (frame.width != shown.width || frame.height != shown.height)
        return "size " + std::to_string(frame.width) + " x " + std::to_string(frame.height);
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x)
            if (frame.pixels[std::size_t(y) * frame.width + x] != shown.row(y)[x])
                return "pixel " + std::to_string(x) + "," + std::to_string(y);
    return "";
}

TEST(Animation, EveryFrameIsThePictureOfItsGeneration) {
    const Scene scenes[] = {
        {"soup at size 7, every generation",
         7,
         30,
         Edges::dead,
         "B3/S23",
         {12, 1, 100, Loop::repeat}},
        {"soup at size 2, every third", 2, 50, Edges::dead, "B3/S23", {30, 3, 40, Loop::once}},
        {"wrapped edges, another rule", 5, 35, Edges::wrap, "B36/S23", {10, 2, 1000, Loop::repeat}},
        {"one frame when every is larger", 9, 20, Edges::dead, "B3/S23", {7, 10, 100, Loop::once}},
        {"an empty board", 13, 0, Edges::dead, "B3/S23", {3, 1, 10, Loop::repeat}},
    };
    TempFolder folder;
    for (const Scene& scene : scenes) {
        StartedBoard source;
        fill(source, scene);
        // The writer is handed the board's own world and has to work out later generations from
        // it; stepping that world in place would show up against this snapshot.
        const WorldSnapshot before(source.world);
        // The path is the same for every scene, so each scene after the first also replaces an
        // existing film.
        const std::string path = folder.path("film.gif");
        ASSERT_EQ(write_animation_file(path, source.world, look_of(source.board), scene.request),
                  AnimationEnd::written)
            << scene.name;
        EXPECT_EQ(WorldSnapshot(source.world), before) << scene.name << ": the world unchanged";
        const testing::DecodedGif gif = testing::decode_gif(path);
        ASSERT_TRUE(gif.read) << scene.name;
        EXPECT_EQ(gif.version, "GIF89a") << scene.name;
        // The count is the same for every scene, even the empty board, which shows no live colour.
        // Four is also a size a GIF colour table can have, as its length is a power of two.
        EXPECT_EQ(gif.global_colors, 4) << scene.name << ": three colours and \"unchanged\"";
        EXPECT_EQ(gif.loops, scene.request.loop == Loop::repeat) << scene.name;
        const std::int64_t frames = animation_frames(scene.request);
        // Fatal on a mismatch, because the loop below indexes frames and delays up to the expected
        // count.
        ASSERT_EQ(static_cast<std::int64_t>(gif.frames.size()), frames) << scene.name;
        StartedBoard reference;
        fill(reference, scene);
        // Each frame is compared before the reference moves on, so frame 0 is the starting board;
        // with a frame every 3 generations, frame 2 is the board after 6.
        for (std::int64_t k = 0; k < frames; ++k) {
            EXPECT_EQ(compare(gif.frames[std::size_t(k)], reference.board), "")
                << scene.name << ", frame " << k;
            // The expected value uses the writer's own conversion, so what is checked here is that
            // the delay reaches every frame.
            EXPECT_EQ(gif.delays[std::size_t(k)], GifWriter::hundredths(scene.request.delay_ms))
                << scene.name << ", frame " << k;
            // Painting stays on, so the reference surface is brought up to date step by step and
            // not by a full redraw.
            for (std::int32_t i = 0; i < scene.request.every; ++i)
                reference.board.next_generation(Paint::on);
        }
    }
}

// Under rules with dying states every frame shows each square as the board does, except that
// beyond gif_dying_shades dying states (C256 has 254) a dying square may take the colour of the
// state one younger: the palette fits in the file, the ramp's colours stay apart from the live,
// empty and grid colours, and nearly every state keeps a colour of its own.
TEST(Animation, DyingStatesBeyondThePaletteShareColoursWithTheirNeighbours) {
    // Colours are 0x00BBGGRR, so the second pair is a white background with red cells, far enough
    // apart for a long ramp of distinct shades.
    const struct {
        Color back;
        Color cell;
    } colors[] = {{default_back_color, default_cell_color}, {0xFFFFFFu, 0x0000FFu}};
    TempFolder folder;
    // States from 2 up are the dying ones, so these rules have 1, 23, 252 and 254 of them.
    for (const int states : {3, 25, 254, 256}) {
        for (const auto& [back, cell] : colors) {
            const std::string name =
                "C" + std::to_string(states) + ", back " + std::to_string(back);
            // Run on both the source and the reference so that they start equal. The colours are
            // set before the redraw, which paints with them.
            const auto prepare = [&](StartedBoard& start) {
                start.board.back_color = back;
                start.board.cell_color = cell;
                Rule rule;
                rule.states = static_cast<std::uint16_t>(states);
                start.world.set_rule(rule);
                const std::int32_t cols = start.world.cols();
                // One square for every dying state, on every third row. With 111 columns, state
                // 255 lands at column 33, row 6, well above the blinker on row 40.
                for (int state = 2; state < states; ++state)
                    start.world.set_dying(state % cols, 3 * (state / cols), state);
                for (std::int32_t x = 20; x < 23; ++x)
                    start.world.add_cell(x, 40, 0, 0);  // a blinker, dying as it turns
                start.board.redraw_board();
            };
            StartedBoard source, reference;
            prepare(source);
            prepare(reference);
            const std::string path = folder.path("states.gif");
            ASSERT_EQ(write_animation_file(path, source.world, look_of(source.board),
                                           {2, 1, 100, Loop::once}),
                      AnimationEnd::written)
                << name;
            const testing::DecodedGif gif = testing::decode_gif(path);
            ASSERT_TRUE(gif.read) << name;
            ASSERT_EQ(gif.frames.size(), 3u) << name;
            EXPECT_LE(gif.global_colors, 256) << name;
            for (std::size_t k = 0; k < gif.frames.size(); ++k) {
                const testing::Decoded& frame = gif.frames[k];
                // With a shade for each dying state the frame must match exactly; only beyond that
                // are neighbouring states allowed to share.
                if (states - 2 <= gif_dying_shades) {
                    EXPECT_EQ(compare(frame, reference.board), "") << name << ", frame " << k;
                } else {
                    const World& world = reference.world;
                    const std::int32_t size = world.cell_size();
                    std::set<Color> board_ramp, frame_ramp;
                    for (std::int32_t y = 0; y < world.rows(); ++y) {
                        for (std::int32_t x = 0; x < world.cols(); ++x) {
                            const int state = world.state_at(x, y);
                            // One pixel in from the square's corner, past the grid line on its
                            // left and top edges. At cell size 7, square 20,40 is sampled at pixel
                            // 141,281.
                            const Color shown =
                                reference.board.image1.surface().pixel(x * size + 1, y * size + 1);
                            const Color got = frame.pixels[std::size_t(y * size + 1) * frame.width +
                                                           std::size_t(x * size + 1)];
                            if (state < 2) {
                                EXPECT_EQ(got, shown)
                                    << name << ", frame " << k << " at " << x << "," << y;
                                continue;
                            }
                            // State 2 is the youngest dying state, so the lower bound keeps it
                            // from being compared with the live colour; it must show its own
                            // shade.
                            const Color younger =
                                dying_color(back, cell, std::max(state - 1, 2), states);
                            EXPECT_TRUE(got == shown || got == younger)
                                << name << ", frame " << k << ", state " << state;
                            // Sharing may only happen between dying states: a dying square that
                            // took one of these colours would read as empty, live or grid.
                            EXPECT_TRUE(got != back && got != cell && got != grid_color)
                                << name << ", frame " << k << ", state " << state;
                            board_ramp.insert(shown);
                            frame_ramp.insert(got);
                        }
                    }
                    // Each state beyond the available shades may cost one distinct colour and no
                    // more. The check adds this number to the frame's count, which avoids an
                    // unsigned subtraction that could wrap below zero.
                    const std::size_t merged =
                        static_cast<std::size_t>(states - 2 - gif_dying_shades);
                    EXPECT_GE(frame_ramp.size() + merged, board_ramp.size())
                        << name << ", frame " << k;
                }
                reference.board.next_generation(Paint::on);
            }
        }
    }
}

TEST(Animation, FramesStoreOnlyWhatChanged) {
    StartedBoard start;                  // cell size 7
    start.world.add_cell(10, 10, 0, 0);  // a blinker, period 2
    start.world.add_cell(11, 10, 0, 0);
    start.world.add_cell(12, 10, 0, 0);
    // The block lies far from the blinker, so a changed rectangle that took in unchanged cells
    // would come out much larger than expected.
    start.world.add_cell(50, 50, 0, 0);  // a block, still
    start.world.add_cell(51, 50, 0, 0);
    start.world.add_cell(50, 51, 0, 0);
    start.world.add_cell(51, 51, 0, 0);
    start.board.redraw_board();
    TempFolder folder;
    const std::string path = folder.path("blinker.gif");
    const PictureLook look = look_of(start.board);
    // Frames at generations 0, 2 and 4 all catch the blinker in the same phase, so the second and
    // third pictures equal the first.
    ASSERT_EQ(write_animation_file(path, start.world, look, {4, 2, 100, Loop::repeat}),
              AnimationEnd::written);
    const testing::DecodedGif gif = testing::decode_gif(path);
    ASSERT_EQ(gif.rect_pixels.size(), 3u);
    EXPECT_EQ(gif.rect_pixels[0], look.width * look.height) << "the first frame is whole";
    EXPECT_EQ(gif.rect_pixels[1], 1) << "a frame equal to the one before: one pixel";
    // With a frame for each generation the blinker flips between row and column, so consecutive
    // frames differ.
    ASSERT_EQ(write_animation_file(path, start.world, look, {2, 1, 100, Loop::repeat}),
              AnimationEnd::written);
    const testing::DecodedGif odd = testing::decode_gif(path);
    ASSERT_EQ(odd.rect_pixels.size(), 3u);
    // The blinker turns within the squares (10..12, 9..11): 3 x 3 squares of 7 pixels, the
    // changed insides 6 pixels each.
    EXPECT_EQ(odd.rect_pixels[1], 20 * 20) << "only the blinker's squares";
}

// A fault-injection table that fails every write from the n-th on with ENOSPC.
int write_calls = 0;
// Counted from 1. Both counters live outside the function because it has no object to keep them
// in, so a test must set them before each run.
int failing_write_at = 0;
ssize_t disk_filling_write(int descriptor, const void* buffer, std::size_t size) {
    // With a limit of 2 the first call really writes and every later one fails, so a retry cannot
    // get through.
    if (++write_calls >= failing_write_at) {
        errno = ENOSPC;
        return -1;
    }
    return ::write(descriptor, buffer, size);
}

class AnimationFailure : public ::testing::Test {
protected:
    void SetUp() override {
        testing::set_size(start.board, 2);
        testing::add_random_cells(start.world, 9, 50);
        start.board.redraw_board();
        earlier = folder.write("film.gif", "earlier content");
    }
    // Gives the text of the error, or "" when nothing was thrown. The AnimationEnd result is
    // dropped, so an abandoned film would also give ""; the test for that calls the writer
    // directly.
    std::string write(const std::string& path,
                      const std::function<bool(std::int64_t)>& progress = {}) {
        return error_of([&] {
            write_animation_file(path, start.world, look_of(start.board),
                                 {20, 1, 100, Loop::repeat}, progress);
        });
    }
    // The content shows whether the earlier file was truncated or replaced, the listing whether a
    // partly written file stayed behind.
    void expect_untouched(const std::string& name) {
        EXPECT_EQ(folder.read("film.gif"), "earlier content") << name;
        EXPECT_EQ(folder.names(), (Names{"film.gif"})) << name << ": nothing left beside it";
    }

    StartedBoard start;
    TempFolder folder;
    std::string earlier;
};

TEST_F(AnimationFailure, AFullDiskPartWayKeepsTheEarlierFile) {
    // The film must need at least three writes, or the last case would never reach its failure.
    for (const int at : {1, 2, 3}) {
        // Starts from the real calls and swaps only write, so opening, renaming and removing files
        // still work while the disk seems full.
        Syscalls table = posix_syscalls();
        table.write = disk_filling_write;
        // Reset for each case; a count carried over from the previous one would make the first
        // write fail every time.
        write_calls = 0;
        failing_write_at = at;
        const SyscallsOverride override(table);
        // 28 is ENOSPC on Linux.
        EXPECT_EQ(write(earlier), "I/O error 28") << "write " << at;
        expect_untouched("ENOSPC on write " + std::to_string(at));
    }
}

TEST_F(AnimationFailure, AnAbandonedAnimationLeavesNothing) {
    const PictureLook look = look_of(start.board);
    // 0 turns down the very first report, while 19 lets most of the 20 generations go by before
    // stopping.
    for (const std::int64_t stop_at : {0, 1, 7, 19}) {
        const auto progress = [&](std::int64_t done) { return done < stop_at; };
        EXPECT_EQ(
            write_animation_file(earlier, start.world, look, {20, 1, 100, Loop::repeat}, progress),
            AnimationEnd::abandoned)
            << "stopped at " << stop_at;
        expect_untouched("stopped at " + std::to_string(stop_at));
    }
    // Must come last, as it replaces the earlier file that the checks above rely on.
    EXPECT_EQ(write(earlier), "");
    EXPECT_TRUE(testing::decode_gif(earlier).read) << "written when not stopped";
}

TEST_F(AnimationFailure, SpecialAndReadOnlyTargetsAreRefusedAndLeftAlone) {
    const std::string fifo = folder.path("pipe.gif");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    // A blocking open of a FIFO for writing waits for a reader and there is none here, so the
    // refusal has to come without such an open or the test would hang.
    EXPECT_EQ(write(fifo), "File access denied") << "FIFO";
    struct stat info {};
    // lstat looks at the path itself, so a link put in the FIFO's place would not pass for it.
    ASSERT_EQ(::lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the FIFO stays a FIFO";
    // Removed because expect_untouched allows only film.gif in the folder.
    ASSERT_EQ(::unlink(fifo.c_str()), 0);
    // Root may open a 0444 file for writing, and a rename over it asks only for rights on the
    // folder, so the refusal has to come from looking at the file's mode.
    ASSERT_EQ(::chmod(earlier.c_str(), 0444), 0);
    EXPECT_EQ(write(earlier), "File access denied") << "read-only file, also for root";
    expect_untouched("read-only file");
}

}  // namespace
}  // namespace life
