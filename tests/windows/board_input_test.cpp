// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing and erasing with real pointer events on Image1, the age and count readouts, and the
// Options and Help commands of the main window.
#include <memory>
#include <set>
#include <utility>

#include <QTest>

#include "support/commands.h"
#include "support/forms_fixture.h"
#include "support/pointer.h"
#include "tests/support/cell_list.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"
#include "windows/Unit5.h"

namespace {

using Positions = std::set<std::pair<int, int>>;

// The set drops the order in which cells were added, so comparisons through it ask only which
// squares are live. A test that cares about order reads positions_of directly, as the drag test
// does.
Positions live_positions(const TForm1& form) {
    const auto listed = life::testing::positions_of(form.world);
    return {listed.begin(), listed.end()};
}

QRgb shown_at(const TForm1& form, QPoint pixel) { return form.Image1->picture().pixel(pixel); }

// QRgb holds 0xAARRGGBB, while the board's own colours keep red in the low byte. The cell colour
// 0x00E53F therefore has red 3F, green E5 and blue 00, and appears in the picture as 0xFF3FE500.
constexpr QRgb shown_green = 0xFF3FE500u;
// What an empty square shows until a test picks another background.
constexpr QRgb shown_blue = 0xFF004080u;

}  // namespace

class BoardInputTest : public QObject {
    Q_OBJECT
    std::unique_ptr<FormsFixture> fixture;
    // Borrowed from the fixture, which owns the form, so it is valid only between init() and
    // cleanup().
    TForm1* form = nullptr;

    // Clicks the squares one at a time, column by column, each with its own press and release. It
    // relies on the draw tool being active, so tests call it before they trigger N12.
    void draw_block(int left, int top, int width, int height) {
        for (int x = left; x < left + width; ++x)
            for (int y = top; y < top + height; ++y)
                pointer::click(form->Image1, square(*form, x, y));
    }

private slots:
    // Qt Test runs init() before and cleanup() after each test slot, so no test sees cells,
    // colours or tools left by another.
    void init() {
        fixture = std::make_unique<FormsFixture>(FormsFixture::Show::main_window);
        form = &fixture->form1();
    }
    // Destroys the old forms before the next init() builds new ones. The assignment there would
    // otherwise construct the new fixture while the old one was still alive.
    void cleanup() { fixture.reset(); }

    void press_draws_one_cell_and_leaves_count_to_next_move();
    void press_on_live_square_or_grid_line_changes_nothing();
    void eraser_press_empties_only_its_square();
    void eraser_drag_empties_the_block_around_pointer();
    void drag_draws_each_empty_square_once();
    void drag_leaving_board_keeps_coming_and_draws_nothing_outside();
    void eraser_drag_outside_board_still_empties_squares_on_it();
    void other_buttons_and_moves_without_button_change_no_cell();
    void age_readout_follows_pointer();
    void tool_commands_keep_tool_cursor_and_marks_together();
    void colour_commands();
    void secondary_windows_shown_once_and_left_alone();
};

void BoardInputTest::press_draws_one_cell_and_leaves_count_to_next_move() {
    const QPoint at = square(*form, 3, 4);
    pointer::move(form->Image1, at - QPoint(1, 1));
    pointer::press(form->Image1, at - QPoint(1, 1));
    QCOMPARE(live_positions(*form), (Positions{{3, 4}}));
    // QCOMPARE returns from the test on failure, so front() is reached only when the world holds
    // the one cell checked above.
    QCOMPARE(form->world.cells().front()->age, 0);
    QCOMPARE(shown_at(*form, at), shown_green);
    // The cell is already in the world, but the readout still shows the count from before the
    // press; the next move brings it to 1.
    QCOMPARE(form->Edit1->text(), QStringLiteral("0"));
    // last_x and last_y hold pixels of Image1, not square numbers.
    QCOMPARE(form->board.last_x, at.x() - 1);
    pointer::release(form->Image1, at);
    pointer::move(form->Image1, at + QPoint(1, 0));
    QCOMPARE(form->Edit1->text(), QStringLiteral("1"));
    QCOMPARE(form->board.last_x, at.x() + 1);
    QCOMPARE(form->board.last_y, at.y());
}

void BoardInputTest::press_on_live_square_or_grid_line_changes_nothing() {
    pointer::click(form->Image1, square(*form, 5, 5));
    pointer::click(form->Image1, square(*form, 5, 5) + QPoint(1, 1));
    // Squares repeat every 7 pixels, so x = 42 falls on a line, while y = 45 lies between the
    // lines at 42 and 49.
    pointer::click(form->Image1, QPoint(7 * 6, 7 * 6 + 3));  // a vertical grid line
    QCOMPARE(form->world.cells().size(), std::size_t(1));
    QCOMPARE(shown_at(*form, QPoint(7 * 6, 7 * 6 + 3)), 0xFF000000u);
}

void BoardInputTest::eraser_press_empties_only_its_square() {
    draw_block(10, 10, 3, 3);
    form->N12->trigger();
    pointer::click(form->Image1, square(*form, 11, 11));
    Positions expected;
    for (int x = 10; x < 13; ++x)
        for (int y = 10; y < 13; ++y)
            expected.insert({x, y});
    expected.erase({11, 11});
    QCOMPARE(live_positions(*form), expected);
    QCOMPARE(shown_at(*form, square(*form, 11, 11)), shown_blue);
    pointer::click(form->Image1, square(*form, 30, 30));  // an empty square: nothing
    QCOMPARE(live_positions(*form), expected);
}

void BoardInputTest::eraser_drag_empties_the_block_around_pointer() {
    draw_block(16, 16, 9, 9);  // squares 16..24; the pointer's square is 20
    form->N12->trigger();
    const QPoint at = square(*form, 20, 20);
    pointer::press(form->Image1, at);
    // A press alone empties one square. It takes a move with the button held, even by one pixel
    // within the same square, to empty the whole block.
    pointer::move(form->Image1, at + QPoint(1, 0));
    pointer::release(form->Image1, at);
    Positions expected;
    // The eraser reaches 3 squares each way from 20, so 17..23 go in both directions. Of the 81
    // cells drawn, 49 are erased and the one-square rim of 32 stays.
    for (int x = 16; x < 25; ++x)
        for (int y = 16; y < 25; ++y)
            if (x < 17 || x > 23 || y < 17 || y > 23)
                expected.insert({x, y});
    QCOMPARE(live_positions(*form), expected);
    QCOMPARE(form->Edit1->text(), QString::number(expected.size()));
    for (int x = 17; x <= 23; ++x)
        QVERIFY2(shown_at(*form, square(*form, x, 20)) == shown_blue, "erased squares repainted");
}

void BoardInputTest::drag_draws_each_empty_square_once() {
    // This cell lies in the path of the drag, which has to pass over it without adding it again.
    pointer::click(form->Image1, square(*form, 4, 2));
    const QPoint start = square(*form, 1, 2);
    pointer::press(form->Image1, start);
    // Steps of 2 pixels over squares 7 pixels wide send several moves into each square, so a
    // square drawn on every move would show up more than once in the list.
    for (int x = start.x(); x <= square(*form, 6, 2).x(); x += 2)
        pointer::move(form->Image1, {x, start.y()});
    pointer::release(form->Image1, square(*form, 6, 2));
    std::vector<int> columns;
    for (const auto& [x, y] : life::testing::positions_of(form->world))
        columns.push_back(x);
    // The order is that of adding: 4 comes first from the click, then the drag adds the rest from
    // left to right and skips 4.
    QCOMPARE(columns, (std::vector<int>{4, 1, 2, 3, 5, 6}));
    QCOMPARE(form->Edit1->text(), QStringLiteral("6"));
}

void BoardInputTest::drag_leaving_board_keeps_coming_and_draws_nothing_outside() {
    const QPoint start = square(*form, 110, 0);
    pointer::press(form->Image1, start);
    // While the button is held, Qt keeps sending moves to the widget that was pressed, even from
    // outside it. The board is 777 pixels wide, so 790 is past its right edge, and last_x keeps
    // the position unclamped.
    pointer::move(form->Image1, {790, start.y()});
    QCOMPARE(form->board.last_x, 790);
    pointer::move(form->Image1, {-5, 20});
    QCOMPARE(form->board.last_x, -5);
    QCOMPARE(form->board.last_y, 20);
    pointer::move(form->Image1, {300, 680});
    QCOMPARE(form->board.last_y, 680);
    pointer::release(form->Image1, {300, 680});
    // Squares between two successive pointer positions are not filled in either: the jump from x =
    // 790 to x = -5 leaves no cells behind.
    QCOMPARE(live_positions(*form), (Positions{{110, 0}}));
    const QString age = form->Edit2->text();
    pointer::move(form->Image1, {-5, 20});  // outside Image1 now, without a button: no event
    QCOMPARE(form->Edit2->text(), age);
}

void BoardInputTest::eraser_drag_outside_board_still_empties_squares_on_it() {
    draw_block(106, 40, 5, 3);  // columns 106..110, the last column of the board
    form->N12->trigger();
    const QPoint inside = square(*form, 100, 41);
    pointer::press(form->Image1, inside);
    // Pixel 780 / 7 gives column 111, whose reach covers columns 108..114. Those on the board,
    // 108..110, are emptied, and 106 and 107 stay. Rows 38..44 cover all three rows of the block.
    const QPoint outside(777 + 3, inside.y());  // column 111, off the board; reach 3 squares
    pointer::move(form->Image1, outside);
    pointer::release(form->Image1, outside);
    Positions expected;
    for (int y = 40; y < 43; ++y)
        for (int x = 106; x < 108; ++x)
            expected.insert({x, y});
    QCOMPARE(live_positions(*form), expected);
    QCOMPARE(form->board.last_x, outside.x());
}

void BoardInputTest::other_buttons_and_moves_without_button_change_no_cell() {
    pointer::click(form->Image1, square(*form, 2, 2), Qt::RightButton);
    pointer::click(form->Image1, square(*form, 3, 2), Qt::MiddleButton);
    pointer::move(form->Image1, square(*form, 4, 2));
    QVERIFY(form->world.cells().empty());
    pointer::click(form->Image1, square(*form, 2, 2));
    // With the eraser chosen, the right button and a move without a button must also leave the
    // cell alone.
    form->N12->trigger();
    pointer::click(form->Image1, square(*form, 2, 2), Qt::RightButton);
    pointer::move(form->Image1, square(*form, 2, 2));
    QCOMPARE(live_positions(*form), (Positions{{2, 2}}));
}

void BoardInputTest::age_readout_follows_pointer() {
    draw_block(20, 20, 2, 2);  // a block lives on
    const QPoint live = square(*form, 20, 20);
    pointer::move(form->Image1, live);
    QCOMPARE(form->Edit2->text(), QStringLiteral("Возраст этой клетки 0"));
    press_next(*form);
    // The step itself refreshes the readout while the pointer rests on a live cell; no move is
    // needed.
    QCOMPARE(form->Edit2->text(), QStringLiteral("Возраст этой клетки 1"));
    pointer::move(form->Image1, square(*form, 40, 40));
    // An empty square has no age to show, so the last text stays.
    QCOMPARE(form->Edit2->text(), QStringLiteral("Возраст этой клетки 1"));
    press_next(*form);
    // The block is now 2 generations old, but the pointer rests on an empty square, so the text
    // lags until the pointer returns to the block.
    QCOMPARE(form->Edit2->text(), QStringLiteral("Возраст этой клетки 1"));
    pointer::move(form->Image1, live + QPoint(1, 0));
    QCOMPARE(form->Edit2->text(), QStringLiteral("Возраст этой клетки 2"));
    press_next(*form);
    pointer::press(form->Image1, square(*form, 40, 40));
    pointer::move(form->Image1, live);  // held: drawing, no readout
    QCOMPARE(form->Edit2->text(), QStringLiteral("Возраст этой клетки 3"));
    pointer::release(form->Image1, live);
}

void BoardInputTest::tool_commands_keep_tool_cursor_and_marks_together() {
    struct Case {
        QAction* command;
        const char* tool;
        Qt::CursorShape cursor;
    };
    // Each command runs twice in a row, since choosing the tool already in use must not switch its
    // check mark off.
    const Case cases[] = {{form->N12, "erase", Qt::PointingHandCursor},
                          {form->N12, "erase", Qt::PointingHandCursor},
                          {form->N11, "draw", Qt::CrossCursor},
                          {form->N11, "draw", Qt::CrossCursor}};
    for (const Case& c : cases) {
        c.command->trigger();
        QCOMPARE(form->editor.tool, std::string(c.tool));
        QCOMPARE(form->Image1->cursor().shape(), c.cursor);
        QVERIFY2(form->N11->isChecked() == (c.command == form->N11), c.tool);
        QVERIFY2(form->N12->isChecked() == (c.command == form->N12), c.tool);
    }
}

void BoardInputTest::colour_commands() {
    pointer::click(form->Image1, square(*form, 1, 1));
    ScriptedDialogs& dialogs = fixture->dialogs();
    const life::Color red = 0x0000FFu;
    const life::Color white = 0xFFFFFFu;
    // One answer is used per dialog opened, in this order, by both colour commands; nullopt stands
    // for Cancel.
    dialogs.color_answers = {red, std::nullopt, life::Color(0), red, white, std::nullopt};
    form->N6->trigger();  // background red: empty squares repainted, cell and grid stay
    QCOMPARE(form->board.back_color, red);
    QCOMPARE(shown_at(*form, square(*form, 2, 1)), 0xFFFF0000u);
    QCOMPARE(shown_at(*form, square(*form, 1, 1)), shown_green);
    // Pixel x = 7 is on a grid line, which stays black when the background changes.
    QCOMPARE(shown_at(*form, QPoint(7, 3)), 0xFF000000u);
    form->N7->trigger();  // cancelled: the dialog keeps red, which is the background: refused
    form->N7->trigger();  // black: refused
    QCOMPARE(form->board.cell_color, 0x00E53Fu);
    form->N7->trigger();  // red, the background: refused
    QCOMPARE(form->board.cell_color, 0x00E53Fu);
    form->N7->trigger();  // white cells
    QCOMPARE(form->board.cell_color, white);
    QCOMPARE(shown_at(*form, square(*form, 1, 1)), 0xFFFFFFFFu);
    form->N6->trigger();  // cancelled: white is the cell colour now, refused
    QCOMPARE(form->board.back_color, red);
    // The dialog opens on the colour last picked in it, whichever command opened it. A refused
    // pick counts too: after black is refused the next opening shows 0. A cancel leaves the colour
    // as it was, so red appears twice in a row.
    const std::vector<life::Color> preselected = {0, red, red, 0, red, white};
    QCOMPARE(dialogs.color_shown, preselected);
    // Refused colours are dropped without a message to the user.
    QVERIFY(dialogs.messages.empty());
}

void BoardInputTest::secondary_windows_shown_once_and_left_alone() {
    struct Case {
        const char* name;
        std::function<void()> command;
        QWidget* window;
    };
    // The form pointers are copied when this array is built, so it has to be built after init()
    // has created the windows.
    const Case cases[] = {{"Размеры", [this] { form->N13->trigger(); }, Form3},
                          {"Справка", [this] { form->N9->trigger(); }, Form5},
                          {"О программе", [this] { form->N10->trigger(); }, Form4},
                          {"Просчитать", [this] { form->BitBtn2->click(); }, Form2}};
    for (const Case& c : cases) {
        QVERIFY2(!c.window->isVisible(), c.name);
        c.command();
        QVERIFY2(c.window->isVisible(), c.name);
        // Shifting the window makes a second command that places it again visible as a changed
        // position.
        c.window->move(c.window->pos() + QPoint(17, 9));
        const QPoint moved = c.window->pos();
        c.command();
        QVERIFY2(c.window->pos() == moved, c.name);
        QVERIFY2(c.window->isVisible(), c.name);
    }
    // Form2 is still visible from the loop above, so this click meets an open window and a running
    // timer.
    press_auto(*form);
    form->BitBtn2->click();
    QVERIFY2(!form->Timer1->enabled(), "Просчитать stops the run also when Form2 is shown");
    QVERIFY(form->world.cells().empty());
}

QTEST_MAIN(BoardInputTest)
#include "board_input_test.moc"
