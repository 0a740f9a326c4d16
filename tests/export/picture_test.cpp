// SPDX-License-Identifier: GPL-3.0-or-later
// The board's picture for the exports: the drawer against redraw_board's surface, the shown and
// selection areas, and PNG files read back with libpng.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/cell_size.h"
#include "export/board_picture.h"
#include "export/png_writer.h"
#include "tests/board/board_support.h"
#include "tests/export/decode.h"

namespace life {
namespace {

using testing::Decoded;
using testing::StartedBoard;

// The first pixel where `decoded` differs from `pixels`, as text; "" when they are equal.
std::string first_difference(const PixelView& pixels, const Decoded& decoded) {
    // Checked first so that the loop below stays within the decoded pixels.
    if (decoded.width != pixels.width || decoded.height != pixels.height)
        return "size " + std::to_string(decoded.width) + " x " + std::to_string(decoded.height);
    // The board's top byte is masked off, since decoded colours hold nothing there.
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (decoded.pixels[std::size_t(y) * decoded.width + x] !=
                (pixels.row(y)[x] & 0xFFFFFFu))
                return "pixel " + std::to_string(x) + "," + std::to_string(y);
    return "";
}

TEST(PictureDrawer, DrawsWhatRedrawBoardPaintsAtEveryCellSize) {
    const std::int32_t sizes[] = {1, 2, 3, 4, 5, 7, 9, 13, 50, 150, 400, 673};
    const struct {
        Color back;
        Color cell;
    } colors[] = {{default_back_color, default_cell_color}, {0xFFFFFFu, 0x0000FFu}};
    for (const std::int32_t size : sizes) {
        for (const auto& [back, cell] : colors) {
            StartedBoard start;
            start.board.back_color = back;
            start.board.cell_color = cell;
            testing::set_size(start.board, size);
            // Seeded by the size alone, so both colour pairs draw the same cells.
            testing::add_random_cells(start.world, static_cast<unsigned>(size), 40);
            start.board.redraw_board();
            const Rect shown = shown_area(start.board);
            // The drawer gets only a size and two colours, then paints the world in one pass; it
            // never sees the board's surface, so the two pictures come about independently.
            PictureDrawer drawer(shown.right, shown.bottom, back, cell);
            drawer.draw(start.world);
            const std::string name =
                "cell size " + std::to_string(size) + " back " + std::to_string(back);
            // The shown area is the extent of all squares, cut at 777 x 672. At size 7 the two
            // meet exactly: 111 * 7 = 777 and 96 * 7 = 672.
            EXPECT_EQ(shown.right, std::min(start.world.cols() * size, 777)) << name;
            EXPECT_EQ(shown.bottom, std::min(start.world.rows() * size, 672)) << name;
            const PixelView board = view_of(start.board.image1.surface(), shown);
            const PixelView drawn = drawer.view();
            // Ends both loops at the first difference, so a bad picture gives one failure and not
            // up to 522,144.
            bool equal = true;
            for (int y = 0; y < shown.bottom && equal; ++y)
                for (int x = 0; x < shown.right && equal; ++x)
                    equal = board.row(y)[x] == drawn.row(y)[x];
            EXPECT_TRUE(equal) << name;
        }
    }
}

TEST(SelectionArea, CoversTheSquaresAndTheGridAroundThemOnTheBoard) {
    StartedBoard start;  // cell size 7: 111 x 96 squares, 777 x 672 shown
    const Rect shown = shown_area(start.board);
    // The far edges take one pixel more than the squares, for the grid line that closes them:
    // square 2,3 runs from 2 * 7 = 14 to 3 * 7 + 1 = 22 across and from 21 to 29 down. At the
    // board's right edge that would be 111 * 7 + 1 = 778, which is cut to 777.
    const struct {
        const char* name;
        Area selection;
        Rect expected;
    } cases[] = {
        {"one square", {2, 3, 1, 1}, {14, 21, 22, 29}},
        {"a block", {0, 0, 3, 2}, {0, 0, 22, 15}},
        {"to the right edge", {108, 94, 3, 2}, {756, 658, 777, 672}},
        {"reaching past the board", {-2, -2, 4, 4}, {0, 0, 15, 15}},
        {"wholly off the board", {200, 5, 4, 4}, {0, 0, 0, 0}},
    };
    // A selection partly off the board keeps its visible part: from -2, four squares wide, it ends
    // after square 1, at 2 * 7 + 1 = 15. One wholly outside gives an all-zero rectangle.
    for (const auto& [name, selection, expected] : cases) {
        const Rect area = selection_area(start.world, shown, selection);
        EXPECT_EQ(area.left, expected.left) << name;
        EXPECT_EQ(area.top, expected.top) << name;
        EXPECT_EQ(area.right, expected.right) << name;
        EXPECT_EQ(area.bottom, expected.bottom) << name;
    }
}

// Pictures of 1, 2, 3, 5, 17 and 300 colours (the palette depths 1, 2, 4 and 8, and RGB) at
// widths that leave part of a byte.
TEST(PngWriter, FilesReadBackAsTheSamePixels) {
    // Each picture has at least as many pixels as colours, so all of its colours can appear.
    const struct {
        int colors;
        int width;
        int height;
    } cases[] = {{1, 5, 3}, {2, 9, 4}, {3, 777, 672}, {5, 13, 7}, {17, 31, 9}, {300, 40, 30}};
    for (const auto& [colors, width, height] : cases) {
        std::vector<Color> pixels(std::size_t(width) * height);
        // 7919 is prime and divides none of the counts, so any run of `colors` pixels visits every
        // colour number once. The odd multiplier keeps the numbers distinct after the cut to 24
        // bits and gives the channels different values: number 2 becomes 0x02060A.
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<Color>((i * 7919 % colors) * 0x010305u) & 0xFFFFFFu;
        const PixelView view{pixels.data(), width, height, width};
        const std::string bytes = png_bytes(view);
        EXPECT_EQ(first_difference(view, testing::decode_png(bytes)), "")
            << colors << " colours, " << width << " x " << height;
        // Encoding must depend on the pixels alone, with nothing in the file that varies from call
        // to call.
        EXPECT_EQ(png_bytes(view), bytes) << colors << " colours: the same bytes again";
    }
}

TEST(PngWriter, ABoardPictureAndAPartOfIt) {
    StartedBoard start;
    testing::set_size(start.board, 3);
    testing::add_random_cells(start.world, 5, 50);
    start.board.redraw_board();
    const Canvas& surface = start.board.image1.surface();
    const Rect shown = shown_area(start.board);
    // The part is narrower than the surface, so its rows do not follow each other in memory; a
    // writer that took them as packed would fail here.
    const Rect part = selection_area(start.world, shown, Area{10, 20, 30, 5});
    for (const Rect& area : {shown, part}) {
        const PixelView view = view_of(surface, area);
        EXPECT_EQ(first_difference(view, testing::decode_png(png_bytes(view))), "")
            << area.left << "," << area.top << " to " << area.right << "," << area.bottom;
    }
}

// Under B3/S23/C256 a board can show more colours than a palette holds: one dying square of
// every state besides live cells, under colours far apart (a ramp of 254 colours) and the
// default ones. The PNG holds every pixel as the board shows it.
TEST(PngWriter, EveryDyingStateOfTwoHundredAndFiftySixReadsBack) {
    const struct {
        Color back;
        Color cell;
    } colors[] = {{default_back_color, default_cell_color}, {0xFFFFFFu, 0x0000FFu}};
    for (const auto& [back, cell] : colors) {
        StartedBoard start;
        start.board.back_color = back;
        start.board.cell_color = cell;
        Rule rule;
        rule.states = 256;
        start.world.set_rule(rule);
        const std::int32_t cols = start.world.cols();
        // 254 squares, one for each state from 2 to 255. With 111 columns they fill rows 0 to 2,
        // state 255 at column 33 of row 2, clear of the live cell on row 10.
        for (int state = 2; state < 256; ++state)
            ASSERT_TRUE(start.world.set_dying(state % cols, state / cols, state)) << state;
        start.world.add_cell(0, 10, 0, 0);
        start.board.redraw_board();
        const PixelView view = view_of(start.board.image1.surface(), shown_area(start.board));
        // Compares every pixel, so two states merged into one colour would be found wherever the
        // board shows them apart.
        EXPECT_EQ(first_difference(view, testing::decode_png(png_bytes(view))), "")
            << "back " << back;
    }
}

}  // namespace
}  // namespace life
