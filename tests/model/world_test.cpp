// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "model/world.h"
#include "tests/model/step_support.h"
#include "tests/support/cell_list.h"

namespace life {
namespace {

using testing::listed_records;
using testing::resize_world;

// Callers get read-only records: an age written from outside could break the bound the
// unpainted step relies on to age records without the saturation test.
template <typename Record>
constexpr bool read_only = std::is_const_v<std::remove_pointer_t<std::remove_cvref_t<Record>>>;
// These checks run at compile time, and declval makes no World. The reference is stripped before
// the pointer, so the const that counts is the record's and not the pointer's.
static_assert(read_only<decltype(std::declval<World&>().add_cell(0, 0, 0, 0))>);
static_assert(read_only<decltype(std::declval<World&>().cells()[0])>);
static_assert(read_only<decltype(std::declval<World&>().field()[0][0])>);

// Walks the field by its own row sizes, not by rows() and cols(), so it also works between
// set_cell_size and reset_field, when the two disagree. A field without rows counts as all null.
bool field_all_null(const World& world) {
    for (const RowView row : world.field())
        for (const cell* c : row)
            if (c != nullptr)
                return false;
    return true;
}

TEST(World, StartsWithAnEmptyBoardOf96By111) {
    World world;
    EXPECT_EQ(world.cell_size(), 7);
    EXPECT_EQ(world.rows(), 96);
    EXPECT_EQ(world.cols(), 111);
    ASSERT_EQ(world.field().size(), 96u);
    for (const RowView row : world.field())
        ASSERT_EQ(row.size(), 111u);
    EXPECT_TRUE(field_all_null(world));
    EXPECT_TRUE(world.cells().empty());
}

TEST(World, GeometryFollowsTheCellSize) {
    struct Case {
        std::int32_t size, rows, cols;
    };
    // The expected values are whole quotients: 673 / size rows and 777 / size columns. Size 10
    // gives 67 and 77; size 674 still has one column but no row, and 778 has neither.
    const Case cases[] = {{2, 336, 388}, {7, 96, 111}, {10, 67, 77}, {150, 4, 5},
                          {1, 673, 777}, {673, 1, 1},  {674, 0, 1},  {778, 0, 0}};
    // One world goes through all the sizes in turn, so each board is built from the one before it,
    // and the last check comes back to 7 from a board of 0 by 0.
    World world;
    for (const Case& c : cases) {
        const std::string name = "cell size " + std::to_string(c.size);
        ASSERT_TRUE(world.set_cell_size(c.size)) << name;
        world.clear_cells();
        // set_cell_size changes the geometry only; the field takes its new size here. The list is
        // cleared first, while the old field is still in place.
        world.reset_field();
        EXPECT_EQ(world.rows(), c.rows) << name;
        EXPECT_EQ(world.cols(), c.cols) << name;
        ASSERT_EQ(world.field().size(), static_cast<std::size_t>(c.rows)) << name;
        for (const RowView row : world.field())
            EXPECT_EQ(row.size(), static_cast<std::size_t>(c.cols)) << name;
    }
    ASSERT_TRUE(world.set_cell_size(7));
    EXPECT_EQ(world.rows(), 96) << "back to 7";
    EXPECT_EQ(world.cols(), 111) << "back to 7";
}

TEST(World, RefusesCellSizesBelowOne) {
    World world;
    // A refusal must leave the earlier size and geometry in force, so the world still reads 7 and
    // 96 after each one.
    for (const std::int32_t size : {0, -1, INT32_MIN}) {
        EXPECT_FALSE(world.set_cell_size(size)) << size;
        EXPECT_EQ(world.cell_size(), 7) << size;
        EXPECT_EQ(world.rows(), 96) << size;
    }
}

TEST(World, BoardWithoutRowsTakesNoCellsAndStepsSafely) {
    World world;
    // 673 / 700 is 0 and 777 / 700 is 1. Even position (0, 0) is off this board, so adding,
    // counting and stepping must all cope with a field that has no row to index.
    resize_world(world, 700);  // 0 rows, 1 column
    EXPECT_EQ(world.add_cell(0, 0, 0, 0), nullptr);
    EXPECT_EQ(world.count_block(0, 0), 0);
    next_generation(world, Paint::off);
    EXPECT_TRUE(world.cells().empty());
}

TEST(World, AddCellAppendsAndPointsTheFieldAtTheRecord) {
    World world;
    const cell* a = world.add_cell(3, 4, 0, 0);
    // The last column and last row of the 111 by 96 board. As x is beyond the row count, swapping
    // the two coordinates would not go unnoticed. The last two arguments come back as newborn and
    // age.
    const cell* b = world.add_cell(110, 95, 1, -1);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(listed_records(world), (std::vector<const cell*>{a, b}));
    EXPECT_EQ(world.field()[4][3], a);
    EXPECT_EQ(world.field()[95][110], b);
    EXPECT_EQ(b->next_alive, 1);
    EXPECT_EQ(b->newborn, 1);
    EXPECT_EQ(b->age, -1);
}

TEST(World, AddCellOffTheBoardAddsNothing) {
    World world;
    // The first four pairs lie one step outside each edge, as columns run from 0 to 110 and rows
    // from 0 to 95. The last pair tries the extremes of the type.
    const std::pair<int, int> off[] = {{-1, 0}, {0, -1}, {111, 0}, {0, 96}, {INT32_MAX, INT32_MIN}};
    for (const auto& [x, y] : off) {
        EXPECT_EQ(world.add_cell(x, y, 0, 0), nullptr) << x << "," << y;
    }
    EXPECT_TRUE(world.cells().empty());
    EXPECT_TRUE(field_all_null(world));
}

TEST(World, RemoveCellKeepsTheOrderOfTheRest) {
    World world;
    const cell* a = world.add_cell(1, 1, 0, 0);
    const cell* b = world.add_cell(2, 1, 0, 0);
    const cell* c = world.add_cell(3, 1, 0, 0);
    world.remove_cell(a);
    // Pointers are compared, not positions, so this also checks that the records left behind keep
    // their addresses when another is removed.
    EXPECT_EQ(listed_records(world), (std::vector<const cell*>{b, c})) << "first of three removed";
    EXPECT_EQ(world.field()[1][1], nullptr) << "first of three removed";
    world.remove_cell(c);
    EXPECT_EQ(listed_records(world), (std::vector<const cell*>{b})) << "last removed";
    EXPECT_EQ(world.field()[1][3], nullptr) << "last removed";
    EXPECT_EQ(world.field()[1][2], b) << "last removed";
}

TEST(World, RemovingARecordNotOnTheListChangesNothing) {
    World world;
    const cell* a = world.add_cell(1, 1, 0, 0);
    const cell* b = world.add_cell(2, 2, 0, 0);
    world.remove_cell(b);
    world.remove_cell(b);  // already gone
    // It carries the position of a but is a different object. Removal goes by the record's
    // identity; going by position would take a off the field.
    cell stranger{1, 0, 1, 1, 0};
    world.remove_cell(&stranger);  // never listed, at a live position
    world.remove_cell(nullptr);
    EXPECT_EQ(listed_records(world), (std::vector<const cell*>{a}));
    EXPECT_EQ(world.field()[1][1], a);
}

TEST(World, TwoRecordsAtOnePosition) {
    World world;
    const cell* first = world.add_cell(5, 5, 0, 0);
    const cell* second = world.add_cell(5, 5, 0, 0);
    EXPECT_EQ(listed_records(world), (std::vector<const cell*>{first, second})) << "both listed";
    EXPECT_EQ(world.field()[5][5], second) << "field refers to the later";
    EXPECT_EQ(world.count_block(5, 5), 1) << "the position counts once";
    world.remove_cell(second);
    EXPECT_EQ(listed_records(world), (std::vector<const cell*>{first}))
        << "after erasing the field's record";
    // The field does not fall back to the earlier record, which stays listed. As count_block goes
    // by the field, the position now counts as empty.
    EXPECT_EQ(world.field()[5][5], nullptr) << "after erasing the field's record";
    EXPECT_EQ(world.count_block(5, 5), 0) << "the listed orphan is not counted";
}

TEST(World, ClearCellsEmptiesListAndField) {
    World world;
    world.clear_cells();
    EXPECT_TRUE(world.cells().empty()) << "empty list";
    EXPECT_TRUE(field_all_null(world)) << "empty list";
    world.add_cell(0, 0, 0, 0);
    world.add_cell(110, 95, 0, 0);
    // A second record at one position leaves the first reachable through the list alone, so
    // clearing must cover the list as well as what the field refers to.
    world.add_cell(110, 95, 0, 0);
    world.clear_cells();
    EXPECT_TRUE(world.cells().empty()) << "three records";
    EXPECT_TRUE(field_all_null(world)) << "three records";
}

TEST(World, ClearCellsWalksTheFieldByItsOwnSize) {
    World world;
    // This position lies outside the 4 by 5 geometry set next. A walk by rows() and cols() would
    // miss it and leave its pointer in the field.
    world.add_cell(110, 95, 0, 0);
    ASSERT_TRUE(world.set_cell_size(150));  // 4 x 5 now, the field still 96 x 111
    world.clear_cells();
    EXPECT_EQ(world.field().size(), 96u);
    EXPECT_TRUE(field_all_null(world));
    world.reset_field();
    EXPECT_EQ(world.field().size(), 4u);
    EXPECT_EQ(world.field()[0].size(), 5u);
}

TEST(World, ResetFieldEmptiesAListLeftBehind) {
    World world;
    world.add_cell(110, 95, 0, 0);
    // This record would fit the new board of 4 rows and 5 columns while the other would not; both
    // must go.
    world.add_cell(3, 3, 0, 0);
    ASSERT_TRUE(world.set_cell_size(150));
    world.reset_field();  // without clear_cells first
    EXPECT_TRUE(world.cells().empty());
    ASSERT_EQ(world.field().size(), 4u);
    EXPECT_TRUE(field_all_null(world));
    // The row of three turns into a column at x = 2, rows 1 to 3, which just fits the 4 rows.
    // Records left from the old board would upset the count of 3.
    for (int x = 1; x <= 3; ++x)
        world.add_cell(x, 2, 0, 0);
    next_generation(world, Paint::off);
    EXPECT_EQ(world.cells().size(), 3u) << "a blinker on the new board";
}

TEST(World, CountBlockCountsTheBlockOnTheBoard) {
    World world;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            world.add_cell(x, y, 0, 0);
    world.add_cell(110, 95, 0, 0);
    world.add_cell(109, 95, 1, -1);  // newborn: not counted
    struct Case {
        int x, y, expected;
    };
    // The block is the position and its eight neighbours, cut at the edges. At (0, 0) four
    // positions remain, and at (3, 1) only column 2 is filled, giving 3. A centre off the board is
    // allowed: (111, 96) still reaches (110, 95).
    const Case cases[] = {{1, 1, 9}, {0, 0, 4},    {-1, -1, 1},  {3, 1, 3},
                          {4, 4, 0}, {110, 95, 1}, {111, 96, 1}, {109, 94, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(world.count_block(c.x, c.y), c.expected) << c.x << "," << c.y;
    }
}

}  // namespace
}  // namespace life
