// SPDX-License-Identifier: GPL-3.0-or-later
// The selection's commands on the world: turns, moves, delete, copy and paste, each checked
// against the list of records (position and age, first to last) and the squares whose field
// entry is null while a record is listed there, written out in the test.

#include "board/selection.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/rule.h"
#include "model/world_check.h"
#include "patterns/pattern.h"
#include "patterns/rle.h"
#include "tests/board/board_support.h"
#include "tests/platform/error_of.h"
#include "tests/support/cell_list.h"

namespace life {
namespace {

using testing::CellRecord;
using testing::records_of;
using Records = std::vector<CellRecord>;
using Squares = std::vector<Position>;

// A board of 10 columns by 8 rows at cell size 7, holding `records` in order; at each square of
// `erased` the record the field refers to is then removed, as the eraser does (an earlier record
// at that square stays listed without a field entry).
void start(World& world, const Records& records, const Squares& erased = {}) {
    world.set_area(70, 56);
    world.set_cell_size(7);
    world.reset_field();
    for (const auto& [x, y, age] : records) {
        world.add_cell(x, y, 0, age);
    }
    for (const auto& [x, y] : erased) {
        world.remove_cell(world.field()[y][x]);
    }
}

// The squares where a record is listed but the field entry is null, in list order, once each.
Squares null_entries(const World& world) {
    Squares squares;
    for (const cell* c : world.cells()) {
        const Position square{c->x, c->y};
        if (world.field()[c->y][c->x] == nullptr &&
            std::find(squares.begin(), squares.end(), square) == squares.end()) {
            squares.push_back(square);
        }
    }
    return squares;
}

enum class Op { clockwise, counterclockwise, left_right, top_bottom, move, remove };

std::optional<Area> apply(World& world, Op op, const Area& area, int dx, int dy) {
    switch (op) {
        case Op::clockwise: return turn_cells(world, area, Turn::clockwise);
        case Op::counterclockwise: return turn_cells(world, area, Turn::counterclockwise);
        case Op::left_right: return turn_cells(world, area, Turn::left_right);
        case Op::top_bottom: return turn_cells(world, area, Turn::top_bottom);
        case Op::move: return move_cells(world, area, dx, dy);
        case Op::remove: delete_cells(world, area); return area;
    }
    return std::nullopt;
}

// Three selected cells in a 3 x 2 selection at (2, 2), one cell before and one after them.
const Records three = {{0, 0, 5}, {2, 2, 1}, {3, 2, 2}, {4, 3, 3}, {7, 7, 4}};
constexpr Area three_area{2, 2, 3, 2};

struct Case {
    const char* name;
    Records start;
    Squares erased;
    Op op;
    Area area;
    int dx, dy;
    Records want;  // empty with refused: the start unchanged
    Squares want_null;
    std::optional<Area> want_area;  // nothing: refused
};

TEST(Selection, TurnsMovesAndDeletesGiveTheseLists) {
    const Case cases[] = {
        {"clockwise",
         three,
         {},
         Op::clockwise,
         three_area,
         0,
         0,
         {{0, 0, 5}, {7, 7, 4}, {3, 2, 1}, {3, 3, 2}, {2, 4, 3}},
         {},
         Area{2, 2, 2, 3}},
        {"counterclockwise",
         three,
         {},
         Op::counterclockwise,
         three_area,
         0,
         0,
         {{0, 0, 5}, {7, 7, 4}, {2, 4, 1}, {2, 3, 2}, {3, 2, 3}},
         {},
         Area{2, 2, 2, 3}},
        {"left to right",
         three,
         {},
         Op::left_right,
         three_area,
         0,
         0,
         {{0, 0, 5}, {7, 7, 4}, {4, 2, 1}, {3, 2, 2}, {2, 3, 3}},
         {},
         three_area},
        {"top to bottom",
         three,
         {},
         Op::top_bottom,
         three_area,
         0,
         0,
         {{0, 0, 5}, {7, 7, 4}, {2, 3, 1}, {3, 3, 2}, {4, 2, 3}},
         {},
         three_area},
        {"move",
         three,
         {},
         Op::move,
         three_area,
         3,
         1,
         {{0, 0, 5}, {7, 7, 4}, {5, 3, 1}, {6, 3, 2}, {7, 4, 3}},
         {},
         Area{5, 3, 3, 2}},
        {"move onto a cell replaces it",
         {{6, 3, 9}, {2, 2, 1}, {3, 2, 2}, {4, 3, 3}},
         {},
         Op::move,
         three_area,
         3,
         1,
         {{5, 3, 1}, {6, 3, 2}, {7, 4, 3}},
         {},
         Area{5, 3, 3, 2}},
        {"turn onto a cell outside the selection",
         {{2, 4, 8}, {2, 2, 1}, {3, 2, 2}, {4, 3, 3}},
         {},
         Op::clockwise,
         three_area,
         0,
         0,
         {{3, 2, 1}, {3, 3, 2}, {2, 4, 3}},
         {},
         Area{2, 2, 2, 3}},
        {"move to the last column",
         three,
         {},
         Op::move,
         three_area,
         5,
         4,
         {{0, 0, 5}, {7, 7, 4}, {7, 6, 1}, {8, 6, 2}, {9, 7, 3}},
         {},
         Area{7, 6, 3, 2}},
        {"move past the right edge", three, {}, Op::move, three_area, 6, 0, {}, {}, std::nullopt},
        {"move past the top edge", three, {}, Op::move, three_area, 0, -3, {}, {}, std::nullopt},
        {"empty part may leave the board",
         {{0, 6, 1}},
         {},
         Op::move,
         Area{0, 6, 4, 2},
         0,
         1,
         {{0, 7, 1}},
         {},
         Area{0, 7, 4, 2}},
        {"turn past the bottom edge",
         {{0, 6, 1}, {3, 6, 2}},
         {},
         Op::clockwise,
         Area{0, 6, 4, 2},
         0,
         0,
         {},
         {},
         std::nullopt},
        {"two records at one square move together",
         {{2, 2, 1}, {2, 2, 2}, {5, 5, 3}},
         {},
         Op::move,
         Area{2, 2, 1, 1},
         1,
         0,
         {{5, 5, 3}, {3, 2, 1}, {3, 2, 2}},
         {},
         Area{3, 2, 1, 1}},
        {"a record without field entry moves without one",
         {{2, 2, 1}, {2, 2, 2}, {5, 5, 3}},
         {{2, 2}},
         Op::left_right,
         Area{2, 2, 2, 1},
         0,
         0,
         {{5, 5, 3}, {3, 2, 1}},
         {{3, 2}},
         Area{2, 2, 2, 1}},
        {"delete", three, {}, Op::remove, three_area, 0, 0, {{0, 0, 5}, {7, 7, 4}}, {}, three_area},
        {"delete as the eraser: the earlier record stays",
         {{2, 2, 1}, {2, 2, 2}, {5, 5, 3}},
         {},
         Op::remove,
         Area{2, 2, 1, 1},
         0,
         0,
         {{2, 2, 1}, {5, 5, 3}},
         {{2, 2}},
         Area{2, 2, 1, 1}},
        {"delete past the board's corner",
         {{9, 7, 1}, {0, 0, 2}},
         {},
         Op::remove,
         Area{8, 6, 5, 5},
         0,
         0,
         {{0, 0, 2}},
         {},
         Area{8, 6, 5, 5}},
    };
    for (const Case& c : cases) {
        World world;
        start(world, c.start, c.erased);
        const Records before = records_of(world);
        const std::optional<Area> area = apply(world, c.op, c.area, c.dx, c.dy);
        EXPECT_EQ(area, c.want_area) << c.name;
        EXPECT_EQ(records_of(world), c.want_area ? c.want : before) << c.name;
        EXPECT_EQ(null_entries(world), c.want_null) << c.name;
        EXPECT_EQ(world_fault(world), "") << c.name;
    }
}

TEST(Selection, TurningBackGivesTheSameSquaresAndRectangle) {
    const Area areas[] = {{2, 2, 3, 2}, {1, 1, 5, 2}, {3, 0, 1, 4}, {2, 2, 3, 3}};
    for (const Area& area : areas) {
        World world;
        start(world, {{area.left, area.top, 1}, {area.left + area.width - 1, area.top, 2}});
        const Records before = records_of(world);
        std::optional<Area> now = area;
        for (int turn = 0; turn < 4 && now; ++turn) {
            now = turn_cells(world, *now, Turn::clockwise);
        }
        EXPECT_EQ(now, area) << area.left << " " << area.top;
        EXPECT_EQ(records_of(world), before) << area.left << " " << area.top;
        now = turn_cells(world, area, Turn::counterclockwise);
        ASSERT_TRUE(now);
        EXPECT_EQ(turn_cells(world, *now, Turn::clockwise), area);
        EXPECT_EQ(records_of(world), before) << area.left << " " << area.top;
    }
}

TEST(Selection, CopyIsTheRleSaveWritesForTheCellsInside) {
    World world;
    // A glider with a duplicate record, and a cell outside the selection.
    start(world, {{2, 1, 0}, {3, 2, 4}, {1, 3, 0}, {2, 3, 0}, {3, 3, 0}, {3, 3, 0}, {9, 7, 0}});
    EXPECT_EQ(copy_text(world, Area{1, 1, 3, 3}), "x = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n");
    EXPECT_EQ(copy_text(world, whole_board(world)), format_rle(world, ""));
    EXPECT_EQ(copy_text(world, Area{5, 5, 2, 2}), "x = 0, y = 0, rule = B3/S23\n!\n");
    world.set_rule(parse_rule("B36/S23").rule);
    EXPECT_EQ(copy_text(world, Area{1, 1, 3, 3}), "x = 3, y = 3, rule = B36/S23\nbo$2bo$3o!\n");
    EXPECT_TRUE(has_cells_in(world, Area{9, 7, 4, 4}));
    EXPECT_FALSE(has_cells_in(world, Area{5, 5, 2, 2}));
}

struct ClipCase {
    const char* name;
    const char* text;
    Clip want;
};

TEST(Clip, EveryReaderOfOpenGivesTheCellsFromTheBoxCorner) {
    const Squares glider = {{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
    const ClipCase cases[] = {
        {"rle", "#N g\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n", {3, 3, glider}},
        {"rle with byte-order mark", "\xEF\xBB\xBFx = 3, y = 3\nbo$2bo$3o!", {3, 3, glider}},
        {"plaintext", "!Name: g\n.O\n..O\nOOO\n", {3, 3, glider}},
        {"plaintext without comments", "..O\n...O\n.OOO\n", {3, 3, glider}},
        {"life 1.05", "#Life 1.05\n#P -1 -1\n.*\n..*\n***\n", {3, 3, glider}},
        {"life 1.06 in another order, repeated",
         "#Life 1.06\n1 2\n0 0\n-1 2\n0 2\n1 1\n0 0\n",
         {3, 3, glider}},
        {"cls with a duplicate",
         "7\r\n11 10\r\n12 11\r\n10 12\r\n11 12\r\n12 12\r\n11 10",
         {3, 3, glider}},
        {"cls at another cell size", "2\r\n300 200\r\n301 200", {2, 1, {{0, 0}, {1, 0}}}},
    };
    for (const ClipCase& c : cases) {
        World world;
        Clip clip;
        EXPECT_EQ(error_of([&] { clip = read_clip(c.text, world); }), "") << c.name;
        EXPECT_EQ(clip.width, c.want.width) << c.name;
        EXPECT_EQ(clip.height, c.want.height) << c.name;
        EXPECT_EQ(clip.cells, c.want.cells) << c.name;
    }
}

TEST(Clip, TextNoReaderTakesIsRefusedWithTheReadersMessage) {
    const std::pair<const char*, const char*> cases[] = {
        {"", clipboard_no_pattern()},
        {"hello", clipboard_no_pattern()},
        {"hello\r\n1 2", clipboard_no_pattern()},
        {"7\r\n1 two", clipboard_no_pattern()},
        {" 0\r\n", "Недопустимый размер клетки: 0"},
        {"7\r\n200 3", "Клетка 200 3 лежит за краем поля"},
        {"x = 3, y = 3, rule = B2/S34H\nbo!",
         "Правило \"B2/S34H\" не поддерживается: открываются только правила с восемью "
         "соседями: вида B/S (например B3/S23), с угасанием (B2/S/C3, 345/2/4) и с буквами "
         "(B2n3/S23-q)"},
        {"x = 3, y = 3\nbo$2bo$3o", "RLE: файл кончается без завершающего \"!\""},
        {"!c\n.X\n", "Plaintext, строка 2: недопустимый символ 'X'"},
        {"#Life 1.06\n1\n", "Life 1.06, строка 2: нужна пара чисел \"x y\""},
        {"#Life 1.05\n#P 1\n*\n", "Life 1.05, строка 2: неверная строка #P"},
        {"x = 0, y = 0\n!", "В узоре нет живых клеток: вставлять нечего"},
        {"x = 112, y = 1\no110bo!", "Узор 112 \u00d7 1 больше поля (111 \u00d7 96)"},
        {"x = 1, y = 97\no96$o!", "Узор 1 \u00d7 97 больше поля (111 \u00d7 96)"},
    };
    for (const auto& [text, message] : cases) {
        World world;
        EXPECT_EQ(error_of([&] { read_clip(text, world); }), message) << text;
    }
    const std::string huge = "x = 1, y = 1\no" + std::string(max_pattern_bytes, ' ') + "!";
    World world;
    EXPECT_EQ(error_of([&] { read_clip(huge, world); }), clipboard_too_large());
}

TEST(Clip, FitsOnlyWithItsWholeBoxOnTheBoard) {
    World world;
    start(world, {});
    const Clip clip{3, 2, {{0, 0}, {2, 1}}};
    const std::pair<Position, bool> cases[] = {
        {{0, 0}, true},  {{7, 6}, true},   {{8, 6}, false},
        {{7, 7}, false}, {{-1, 0}, false}, {{0, -1}, false},
    };
    for (const auto& [corner, fits] : cases) {
        EXPECT_EQ(clip_fits(world, clip, corner), fits) << corner.first << " " << corner.second;
    }
}

struct PasteCase {
    const char* name;
    Records start;
    Squares erased;
    Position corner;
    Records want;  // empty: refused, the start unchanged
};

TEST(Paste, AddsNewCellsInReadingOrderAndLeavesLiveSquaresAlone) {
    // The glider from the box corner: (1, 0), (2, 1), (0, 2), (1, 2), (2, 2).
    const Clip glider{3, 3, {{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}};
    const PasteCase cases[] = {
        {"on an empty board",
         {},
         {},
         {4, 2},
         {{5, 2, 0}, {6, 3, 0}, {4, 4, 0}, {5, 4, 0}, {6, 4, 0}}},
        {"over live cells, which keep their ages",
         {{6, 3, 7}, {9, 0, 2}, {5, 4, 3}},
         {},
         {4, 2},
         {{6, 3, 7}, {9, 0, 2}, {5, 4, 3}, {5, 2, 0}, {4, 4, 0}, {6, 4, 0}}},
        {"over two records at one square",
         {{5, 2, 1}, {5, 2, 2}},
         {},
         {4, 2},
         {{5, 2, 1}, {5, 2, 2}, {6, 3, 0}, {4, 4, 0}, {5, 4, 0}, {6, 4, 0}}},
        {"over a record without field entry, as drawing there",
         {{5, 2, 1}, {5, 2, 2}},
         {{5, 2}},
         {4, 2},
         {{5, 2, 1}, {5, 2, 0}, {6, 3, 0}, {4, 4, 0}, {5, 4, 0}, {6, 4, 0}}},
        {"at the bottom-right corner",
         {},
         {},
         {7, 5},
         {{8, 5, 0}, {9, 6, 0}, {7, 7, 0}, {8, 7, 0}, {9, 7, 0}}},
        {"one column past the edge", {{1, 1, 1}}, {}, {8, 5}, {}},
        {"one row past the edge", {{1, 1, 1}}, {}, {7, 6}, {}},
    };
    for (const PasteCase& c : cases) {
        World world;
        start(world, c.start, c.erased);
        const Records before = records_of(world);
        EXPECT_EQ(paste_clip(world, glider, c.corner), !c.want.empty()) << c.name;
        EXPECT_EQ(records_of(world), c.want.empty() ? before : c.want) << c.name;
        EXPECT_EQ(null_entries(world), Squares{}) << c.name;
        EXPECT_EQ(world_fault(world), "") << c.name;
    }
}

TEST(Paste, CopyThenPasteGivesTheSameShape) {
    World world;
    start(world, {{2, 1, 3}, {3, 2, 4}, {1, 3, 0}, {2, 3, 0}, {3, 3, 0}});
    const Clip clip = read_clip(copy_text(world, whole_board(world)), world);
    ASSERT_TRUE(paste_clip(world, clip, {6, 0}));
    EXPECT_EQ(null_entries(world), Squares{});
    EXPECT_EQ(copy_text(world, Area{6, 0, 3, 3}), copy_text(world, Area{1, 1, 3, 3}));
}

TEST(Repaint, TheAreaOnTheBoardShowsTheField) {
    testing::StartedBoard started;
    World& world = started.world;
    world.add_cell(1, 1, 0, 0);
    world.add_cell(2, 1, 0, 0);
    world.add_cell(110, 95, 0, 0);
    started.board.redraw_board();
    delete_cells(world, Area{0, 0, 2, 2});
    ASSERT_TRUE(move_cells(world, Area{110, 95, 1, 1}, -1, 0));
    repaint_area(started.board, Area{0, 0, 2, 2});
    repaint_area(started.board, Area{109, 95, 3, 3});
    testing::expect_board_pixels(started.board, "after delete and move");
}

}  // namespace
}  // namespace life
