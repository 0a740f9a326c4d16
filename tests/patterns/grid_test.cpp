// SPDX-License-Identifier: GPL-3.0-or-later
// Files that name a bounded grid after their rule (":P<cols>,<rows>", ":T<cols>,<rows>"): the
// board they open on, what Save writes for a board of a chosen size, and the formats that cannot
// say a size.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "patterns/open_save.h"
#include "patterns/rle.h"
#include "patterns/rule.h"
#include "tests/platform/error_of.h"

namespace life {
namespace {

struct GridCase {
    const char* rule;
    std::optional<FileGrid> grid;  // none: the board stays as it is
};

TEST(FileGrid, ReadsBothSidesAndTheEdgesOrLeavesTheBoard) {
    const GridCase cases[] = {
        {"B3/S23:P2048,2048", FileGrid{{2048, 2048}, Edges::dead}},
        {"b3/s23:t10,20", FileGrid{{10, 20}, Edges::wrap}},
        {"23/3:T4096,1", FileGrid{{4096, 1}, Edges::wrap}},
        {"B3/S23 : P 30 , 40 ", FileGrid{{30, 40}, Edges::dead}},
        {"B3/S23:P1,4096", FileGrid{{1, 4096}, Edges::dead}},
        {"B3/S23", std::nullopt},
        {"B3/S23:", std::nullopt},
        {"B3/S23:T72", std::nullopt},      // one number
        {"B3/S23:P0,100", std::nullopt},   // an unbounded side
        {"B3/S23:T100,0", std::nullopt},   // an unbounded side
        {"B3/S23:K10,10", std::nullopt},   // another topology
        {"B3/S23:P-5,10", std::nullopt},   // no sign
        {"B3/S23:P10,10*", std::nullopt},  // a shift or a twist
    };
    for (const GridCase& c : cases) {
        std::optional<FileGrid> grid;
        EXPECT_EQ(error_of([&] { grid = file_grid(c.rule); }), "") << c.rule;
        EXPECT_EQ(grid, c.grid) << c.rule;
    }
}

TEST(FileGrid, GridsLargerThanTheLimitAreRefusedEchoingTheText) {
    for (const char* rule : {"B3/S23:P4097,10", "B3/S23:T10,4097", "B3/S23:P99999999999,1"}) {
        EXPECT_EQ(error_of([&] { file_grid(rule); }), grid_too_large_message(rule)) << rule;
        const std::string bytes = std::string("x = 1, y = 1, rule = ") + rule + "\no!";
        EXPECT_EQ(error_of([&] { read_any_pattern(bytes, 777, 673, 7); }),
                  grid_too_large_message(rule))
            << rule;
    }
    EXPECT_EQ(grid_too_large_message("B3/S23:P5000,5000"),
              "Поле \"B3/S23:P5000,5000\" слишком большое: столбцов и строк может быть от 1 до "
              "4096");
}

// The window's board at start-up, maybe with wrapped edges.
void start(World& world, Edges edges = Edges::dead) {
    world.set_edges(edges);
    world.reset_field();
}

std::vector<std::pair<std::int32_t, std::int32_t>> positions_of(const World& world) {
    std::vector<std::pair<std::int32_t, std::int32_t>> out;
    for (const cell* c : world.cells())
        out.emplace_back(c->x, c->y);
    return out;
}

TEST(GridFiles, OpenOnABoardOfTheirSizeWithTheirEdgesTheHeaderBoxInTheMiddle) {
    World world;
    start(world, Edges::wrap);
    open_pattern_bytes("x = 4, y = 3, rule = B3/S23:P2048,1000\n$bo$2bo!", world);
    EXPECT_EQ(world.chosen_size(), (BoardSize{2048, 1000}));
    EXPECT_EQ(world.cols(), 2048);
    EXPECT_EQ(world.rows(), 1000);
    EXPECT_EQ(world.field().size(), 1000u);
    EXPECT_EQ(world.cell_size(), 7) << "the cell size stays";
    EXPECT_EQ(world.edges(), Edges::dead) << ":P has dead edges";
    // The header's 4 x 3 box from column (2048 - 4) / 2 and row (1000 - 3) / 2.
    EXPECT_EQ(positions_of(world),
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{1023, 499}, {1024, 500}}));

    open_pattern_bytes("#r B36/S23:T5,6\nx = 1, y = 1\no!", world);
    EXPECT_EQ(world.chosen_size(), (BoardSize{5, 6}));
    EXPECT_EQ(world.edges(), Edges::wrap);
    EXPECT_EQ(rule_text(world.rule()), "B36/S23");
    EXPECT_EQ(positions_of(world), (std::vector<std::pair<std::int32_t, std::int32_t>>{{2, 2}}));
}

TEST(GridFiles, OtherFilesOnAChosenSizeStayOnItAndClsFilesGoBackToTheWindowsBoard) {
    World world;
    start(world, Edges::wrap);
    open_pattern_bytes("x = 1, y = 1, rule = B3/S23:P40,30\no!", world);
    world.set_edges(Edges::wrap);
    open_pattern_bytes("x = 3, y = 1\n3o!", world);
    EXPECT_EQ(world.chosen_size(), (BoardSize{40, 30})) << "a file without a grid";
    EXPECT_EQ(world.edges(), Edges::wrap) << "a file without a grid keeps the edges";
    EXPECT_EQ(positions_of(world),
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{18, 14}, {19, 14}, {20, 14}}));
    open_pattern_bytes("!\nOO\n", world);
    EXPECT_EQ(world.chosen_size(), (BoardSize{40, 30})) << "plaintext";

    open_pattern_bytes("10\r\n3 4", world);
    EXPECT_FALSE(world.chosen_size().has_value()) << "a cls file";
    EXPECT_EQ(world.cols(), 77);
    EXPECT_EQ(world.rows(), 67);
    EXPECT_EQ(world.cell_size(), 10);
    EXPECT_EQ(positions_of(world), (std::vector<std::pair<std::int32_t, std::int32_t>>{{3, 4}}));
}

TEST(GridFiles, APatternOffItsBoardIsRefusedAndChangesNothing) {
    struct Case {
        const char* bytes;
        const char* message;
    };
    const Case cases[] = {
        {"x = 5, y = 1, rule = B3/S23:P3,3\n5o!", "Узор 5 × 1 не помещается на поле 3 × 3"},
        {"x = 1, y = 1, rule = B3/S23:T2,2\n4$o!", "Узор 1 × 1 не помещается на поле 2 × 2"},
    };
    for (const Case& c : cases) {
        World world;
        start(world);
        world.add_cell(1, 1, 0, 0);
        EXPECT_EQ(error_of([&] { open_pattern_bytes(c.bytes, world); }), c.message) << c.bytes;
        EXPECT_FALSE(world.chosen_size().has_value()) << c.bytes;
        EXPECT_EQ(world.edges(), Edges::dead) << c.bytes;
        EXPECT_EQ(world.cells().size(), 1u) << c.bytes;
    }
    World chosen;
    ASSERT_TRUE(chosen.choose_size(BoardSize{4, 4}));
    chosen.reset_field();
    EXPECT_EQ(error_of([&] { open_pattern_bytes("x = 5, y = 1\n5o!", chosen); }),
              "Узор 5 × 1 не помещается на поле 4 × 4");
}

TEST(GridFiles, AGridHoldsMoreCellsThanTheWindowsLargestBoard) {
    // 800 x 800 live squares: more than the 522,921 positions of the window's area.
    std::string bytes = "x = 800, y = 800, rule = B3/S23:P800,800\n";
    for (int row = 0; row < 800; ++row)
        bytes += "800o$\n";
    bytes += "!";
    World world;
    start(world);
    open_pattern_bytes(bytes, world);
    EXPECT_EQ(world.cells().size(), 640000u);
    EXPECT_EQ(world.chosen_size(), (BoardSize{800, 800}));
}

// A board of a chosen size, its edges and rule, with squares at its corners.
struct RoundTrip {
    const char* name;
    BoardSize size;
    Edges edges;
    const char* rule;
    const char* header;
};

TEST(GridFiles, RleSavesTheGridAndOpensWithEverySquareWhereItWas) {
    const RoundTrip cases[] = {
        {"plane", {50, 40}, Edges::dead, "B3/S23", "x = 50, y = 40, rule = B3/S23:P50,40\n"},
        {"torus", {7, 4096}, Edges::wrap, "B36/S23", "x = 7, y = 4096, rule = B36/S23:T7,4096\n"},
        {"dying states", {9, 9}, Edges::dead, "B2/S/C3", "x = 9, y = 9, rule = /2/3:P9,9\n"},
        {"one square", {1, 1}, Edges::wrap, "B3/S23", "x = 1, y = 1, rule = B3/S23:T1,1\n"},
    };
    for (const RoundTrip& c : cases) {
        World world;
        ASSERT_TRUE(world.choose_size(c.size));
        world.reset_field();
        world.set_edges(c.edges);
        world.set_rule(parse_rule(c.rule).rule);
        world.add_cell(0, 0, 0, 0);
        if (c.size.cols > 1 || c.size.rows > 1)
            world.add_cell(c.size.cols - 1, c.size.rows - 1, 0, 0);
        if (c.size.cols > 2)
            world.add_cell(2, c.size.rows / 2, 0, 0);
        if (world.rule().states > 2)
            world.set_dying(1, 1, 2);
        const std::string bytes = format_rle(world, "");
        EXPECT_EQ(bytes.substr(0, bytes.find('\n') + 1), c.header) << c.name;

        World back;
        start(back, c.edges == Edges::wrap ? Edges::dead : Edges::wrap);
        back.set_cell_size(2);
        open_pattern_bytes(bytes, back);
        EXPECT_EQ(back.chosen_size(), c.size) << c.name;
        EXPECT_EQ(back.edges(), c.edges) << c.name;
        EXPECT_EQ(back.rule(), world.rule()) << c.name;
        EXPECT_EQ(back.cell_size(), 2) << c.name;
        auto written = positions_of(world), read = positions_of(back);
        std::sort(written.begin(), written.end());
        std::sort(read.begin(), read.end());
        EXPECT_EQ(read, written) << c.name;
        EXPECT_EQ(std::vector<DyingSquare>(back.dying().begin(), back.dying().end()),
                  std::vector<DyingSquare>(world.dying().begin(), world.dying().end()))
            << c.name;
    }
}

TEST(GridFiles, AnEmptyChosenBoardOpensEmptyAtItsSize) {
    World world;
    ASSERT_TRUE(world.choose_size(BoardSize{300, 200}));
    world.reset_field();
    const std::string bytes = format_rle(world, "");
    EXPECT_EQ(bytes, "x = 300, y = 200, rule = B3/S23:P300,200\n!\n");
    World back;
    start(back);
    open_pattern_bytes(bytes, back);
    EXPECT_EQ(back.chosen_size(), (BoardSize{300, 200}));
    EXPECT_TRUE(back.cells().empty());
}

TEST(GridFiles, FormatsThatCannotSayASizeRefuseAChosenBoardNamingRle) {
    World world;
    ASSERT_TRUE(world.choose_size(BoardSize{2048, 1024}));
    world.reset_field();
    world.add_cell(5, 5, 0, 0);
    for (const char* path : {"a.cls", "a.CELLS", "a"}) {
        EXPECT_EQ(error_of([&] { format_for_path(path, world); }),
                  size_not_saved_message(BoardSize{2048, 1024}))
            << path;
    }
    EXPECT_EQ(size_not_saved_message(BoardSize{2048, 1024}),
              "Размер поля (2048 × 1024) в этот формат не записывается: файл в нём открывается "
              "на поле по окну. Сохраните узор в формате RLE (.rle), чтобы сохранить и размер");
    EXPECT_EQ(error_of([&] { format_for_path("a.rle", world); }), "");
    EXPECT_EQ(format_rle(world, "", Grid::left_out), "x = 1, y = 1, rule = B3/S23\no!\n");

    World window;
    start(window);
    window.add_cell(5, 5, 0, 0);
    EXPECT_EQ(format_for_path("a.cls", window), "7\r\n5 5") << "the window's board as always";
    EXPECT_EQ(format_rle(window, "").substr(0, 28), "x = 1, y = 1, rule = B3/S23\n");
}

}  // namespace
}  // namespace life
