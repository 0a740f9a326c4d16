// SPDX-License-Identifier: GPL-3.0-or-later
// zhizn-batch on boards of a chosen size: --size, and the size and edges an RLE file names.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "patterns/open_save.h"
#include "tests/platform/temp_folder.h"
#include "tests/tools/run_batch.h"

namespace life {
namespace {

// The "x y" of each line of a dump, ages dropped, ordered by column and then row.
std::string places(const std::string& dump) {
    // The set sorts by column, then row, and folds repeated positions into one, so the expected
    // text does not depend on the order in which the program lists its cells.
    std::set<std::pair<int, int>> found;
    std::istringstream lines(dump);
    int x = 0, y = 0, age = 0;
    while (lines >> x >> y >> age)
        found.insert({x, y});
    std::string out;
    for (const auto& [px, py] : found)
        out += std::to_string(px) + " " + std::to_string(py) + ";";
    return out;
}

constexpr const char* glider = "x = 3, y = 3\nbo$2bo$3o!\n";

// A size in the arguments wins over the grid in the file, and leading zeros in it are read as
// plain decimals: 0020x10 puts the gridded file's glider exactly where 20x10 puts the plain one.
TEST(BatchSize, TheSizeOptionSetsTheBoardAndWinsOverTheFiles) {
    testing::TempFolder folder;
    const std::string plain = folder.write("glider.rle", glider);
    const std::string gridded =
        folder.write("grid.rle", "x = 3, y = 3, rule = B3/S23:P50,50\nbo$2bo$3o!\n");
    struct Case {
        std::vector<std::string> arguments;
        const char* places;
    };
    const Case cases[] = {
        // The glider's box from column (20 - 3) / 2 and row (10 - 3) / 2.
        {{"--dump", "--size", "20x10", plain, "0"}, "8 5;9 3;9 5;10 4;10 5;"},
        // The file's grid: the header's box from (50 - 3) / 2.
        {{"--dump", gridded, "0"}, "23 25;24 23;24 25;25 24;25 25;"},
        {{"--dump", "--size", "0020x10", gridded, "0"}, "8 5;9 3;9 5;10 4;10 5;"},
        // A cls file keeps its positions on the size given.
        {{"--dump", "--size", "7x11", fixture("good/blinker.cls"), "0"}, "4 10;5 10;6 10;"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = run_batch(c.arguments);
        const std::string name = c.arguments[c.arguments.size() - 3];
        EXPECT_EQ(outcome.status, 0) << name << ": " << outcome.err;
        EXPECT_EQ(places(outcome.out), c.places) << name;
    }
    const std::string cls = fixture("good/blinker.cls");
    // The blinker covers columns 4 to 6 of row 10. Seven columns, numbered 0 to 6, just hold it;
    // six end at column 5, so the cell 6 10 is the one refused.
    const Outcome off = run_batch({"--size", "6x11", cls, "0"});
    EXPECT_EQ(off.status, 1);
    EXPECT_EQ(off.err, batch_error(cls, "Клетка 6 10 не помещается на поле 6 × 11") + "\n");
}

TEST(BatchSize, ATorusFromTheFileBringsAGliderBackUnlessTheEdgesOptionSaysDead) {
    testing::TempFolder folder;
    // The header's box is as large as the grid, so its offset is (8 - 8) / 2 = 0 and the glider
    // starts in the corner.
    const std::string torus =
        folder.write("torus.rle", "x = 8, y = 8, rule = B3/S23:T8,8\nbo$2bo$3o!\n");
    const Outcome start = run_batch({"--dump", torus, "0"});
    // A glider moves one square diagonally in 4 generations, so 32 generations carry it 8 squares,
    // once round an 8 × 8 torus.
    const Outcome round = run_batch({"--dump", torus, "32"});
    EXPECT_EQ(start.status, 0) << start.err;
    EXPECT_EQ(places(start.out), "0 2;1 0;1 2;2 1;2 2;");
    EXPECT_EQ(places(round.out), places(start.out)) << "32 generations: 8 squares round";
    // With dead edges the same glider runs into the far corner and ends as a block on columns and
    // rows 6 and 7.
    const Outcome dead = run_batch({"--dump", "--edges", "dead", torus, "32"});
    EXPECT_EQ(places(dead.out), "6 6;6 7;7 6;7 7;") << "a block in the corner";
}

TEST(BatchSize, OutputsKeepTheSizeInRleAndRefuseTheFormatsWithout) {
    testing::TempFolder folder;
    const std::string in = folder.write("glider.rle", glider);
    // The box starts at column (30 - 3) / 2 = 13 and row (20 - 3) / 2 = 8: the output skips 8 rows
    // with 8$, and 14b is 13 plus the blank that opens the glider's first row.
    Outcome outcome =
        run_batch({"--size", "30x20", "--edges", "wrap", in, "0", folder.path("o.rle")});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(folder.read("o.rle"),
              "#N o\nx = 30, y = 20, rule = B3/S23:T30,20\n8$14bo$15bo$13b3o!\n");
    // These formats have no place for a board size, so the save is refused, under the output's
    // path, rather than losing the size.
    for (const char* name : {"o.cls", "o.cells"}) {
        outcome = run_batch({"--size", "30x20", in, "0", folder.path(name)});
        EXPECT_EQ(outcome.status, 1) << name;
        EXPECT_EQ(outcome.err,
                  batch_error(folder.path(name), size_not_saved_message(BoardSize{30, 20})) + "\n")
            << name;
    }
}

TEST(BatchSize, GridsPastTheLimitAreRefusedWithTheirMessage) {
    testing::TempFolder folder;
    const std::string big = folder.write("big.rle", "x = 1, y = 1, rule = B3/S23:P5000,5000\no!\n");
    const Outcome outcome = run_batch({big, "1"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err,
              batch_error(big,
                          "Поле \"B3/S23:P5000,5000\" слишком большое: столбцов и строк "
                          "может быть от 1 до 4096") +
                  "\n");
}

TEST(BatchSize, BadSizesPrintTheUsage) {
    testing::TempFolder folder;
    const std::string in = folder.write("glider.rle", glider);
    // 4097 is one past the largest side, 4096, and the last entry is far too large for a 32-bit
    // number. The others break the plain form of two positive decimals joined by one small x.
    const std::vector<std::string> bad = {
        "0x10",  "10x0",   "4097x10", "10x4097", "10x",     "x10",    "10X10", "+10x10",
        "10x-1", "10x10x", "10 x10",  " 10x10",  "0x10x10", "$10x10", "",      "99999999999x1"};
    for (const std::string& size : bad) {
        const Outcome outcome = run_batch({"--size", size, in, "1"});
        EXPECT_EQ(outcome.status, 2) << "'" << size << "'";
        EXPECT_EQ(outcome.err, batch_usage) << "'" << size << "'";
    }
    // Repeating the option is refused even when both values agree.
    const Outcome twice = run_batch({"--size", "5x5", "--size", "5x5", in, "1"});
    EXPECT_EQ(twice.status, 2);
    const Outcome missing = run_batch({in, "1", "--size"});
    EXPECT_EQ(missing.status, 2);
}

}  // namespace
}  // namespace life
