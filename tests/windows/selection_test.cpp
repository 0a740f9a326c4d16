// SPDX-License-Identifier: GPL-3.0-or-later
// The selection tool, the clipboard commands of "Правка", the paste preview and "Файл" /
// "Библиотека", through the real menu items, keys and pointer events of the main window.
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "patterns/library.h"
#include "patterns/open_save.h"
#include "support/commands.h"
#include "support/forms_fixture.h"
#include "support/picture_rule.h"
#include "support/pointer.h"
#include "tests/support/cell_list.h"
#include "windows/controls/dialogs.h"
#include "windows/controls/error_handler.h"

namespace {

using life::testing::CellRecord;
using life::testing::records_of;
using Records = std::vector<CellRecord>;

// Separators come back as empty strings, so positions in the list match positions in the menu.
QStringList captions(const QMenu* menu) {
    QStringList list;
    for (const QAction* action : menu->actions())
        list << action->text();
    return list;
}

// Live squares from the top left corner: (1, 0), (2, 1), (0, 2), (1, 2), (2, 2). The paste tests
// expect these offsets added to the square clicked, in this row by row order.
const char* const glider_rle = "x = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n";

}  // namespace

// Qt Test calls init() before and cleanup() after each test slot, so a slot starts with new
// windows, an empty board and an empty clipboard. The helpers drive the main window by keys and
// pointer events, and the slots then compare the record list, the picture, the overlay and the
// recorded messages.
class SelectionTest : public QObject {
    Q_OBJECT
    std::unique_ptr<FormsFixture> fixture;
    // Borrowed from the fixture: set in init() and dangling once cleanup() has destroyed the
    // windows.
    TForm1* form = nullptr;

    // Puts records with their ages on the board and shows them.
    void put(const Records& records) {
        // Records join the list in the order given, and two may name the same square. The
        // comparisons with records_of() depend on that order.
        for (const auto& [x, y, age] : records)
            form->world.add_cell(x, y, 0, age);
        // The cells went straight into the world, so the picture has to be redrawn before a test
        // compares pixels with the field.
        form->board.redraw_board();
        form->refresh_board();
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The key goes to the window and reaches the menu items as a shortcut, which is why init()
        // waits for the window to be active.
        QTest::keyClick(form, key, modifiers);
    }
    // A drag with the selection tool from square a to square b.
    void drag(QPoint a, QPoint b) {
        // The pointer reaches square a with no button held, so the press begins where a hover
        // already was.
        pointer::move(form->Image1, square(*form, a.x(), a.y()));
        pointer::press(form->Image1, square(*form, a.x(), a.y()));
        pointer::move(form->Image1, square(*form, b.x(), b.y()));
        pointer::release(form->Image1, square(*form, b.x(), b.y()));
    }
    void select(QPoint a, QPoint b) {
        // With this tool a drag that begins inside a current selection moves it, as
        // turns_and_moves_keep_ages_and_refuse_the_edge() relies on. To make a new selection,
        // begin outside the old one or drop it first with Escape.
        form->edit().SelectToolItem->trigger();
        drag(a, b);
    }
    QStringList messages() const {
        QStringList texts;
        // The list grows over the whole test unless it is cleared, so a second refusal is seen as
        // a second entry.
        for (const Message& message : fixture->dialogs().messages)
            texts << message.text;
        return texts;
    }
    static QClipboard* clipboard() { return QGuiApplication::clipboard(); }

private slots:
    void init() {
        // The window must really be shown: the pointer helpers send their events through its
        // native window handle.
        fixture = std::make_unique<FormsFixture>(FormsFixture::Show::main_window);
        form = &fixture->form1();
        QVERIFY(QTest::qWaitForWindowActive(form));
        // The clipboard belongs to the application and outlives the fixture. Text left by an
        // earlier test would enable Paste where a test expects it grey.
        clipboard()->clear();
    }
    void cleanup() { fixture.reset(); }

    // "Выделение" stands after "Ластик"; one tool is checked at a time, and another tool drops
    // the selection.
    void tool_items_are_one_of_three() {
        QCOMPARE(captions(form->N5).mid(0, 6), (QStringList{"Цвет фона", "Цвет клеток", "Рисовать",
                                                            "Ластик", "Выделение", "Размеры"}));
        // N11 is the draw tool and N12 the eraser. Each pass makes its own selection, because the
        // tool chosen in the pass before dropped it.
        for (QAction* other : {form->N11, form->N12}) {
            select({2, 2}, {5, 4});
            QCOMPARE(form->editor.tool, std::string(life::tool_select));
            QVERIFY(form->edit().SelectToolItem->isChecked());
            QVERIFY(!form->N11->isChecked() && !form->N12->isChecked());
            // Both corner squares count: columns 2 to 5 are 4 wide and rows 2 to 4 are 3 high.
            QCOMPARE(form->edit().selection.selection, (life::Area{2, 2, 4, 3}));
            other->trigger();
            QVERIFY(!form->edit().selection.selection);
            QVERIFY(other->isChecked() && !form->edit().SelectToolItem->isChecked());
            QVERIFY(form->Image1->overlay().outline.isNull());
        }
    }

    // The outline shows on the screen only: the picture that pixel reads see is unchanged, the
    // age readout reads through it, and a click without a drag removes it.
    void outline_is_never_in_the_picture() {
        put({{3, 3, 9}});
        // This QImage shares its pixels with the picture only until one of them is written to, so
        // it stays as the board looked before the selection.
        const QImage before = form->Image1->picture();
        select({2, 2}, {4, 4});
        QCOMPARE(form->Image1->picture(), before);
        // Square 2 starts at pixel 2 * 7 = 14. Three squares take 21 pixels, and the grid line
        // that closes them makes 22.
        QCOMPARE(form->Image1->overlay().outline, QRect(14, 14, 22, 22));
        const QImage shown = form->Image1->grab().toImage();
        int outline_pixels = 0;  // on the grid line at the outline's left edge
        // Rows 14 to 35 are the outline's 22 pixels of height. Only more than 5 of them must
        // differ from the grid line beneath, so the outline may match the line's colour in places.
        for (int y = 14; y < 36; ++y)
            outline_pixels += shown.pixel(14, y) != before.pixel(14, y);
        QVERIFY(outline_pixels > 5);
        // The same grid line below the outline, which ends at row 35, must look as it did.
        QCOMPARE(shown.pixel(14, 50), before.pixel(14, 50));
        pointer::move(form->Image1, square(*form, 3, 3));
        QCOMPARE(form->Edit2->text(), QStringLiteral("Возраст этой клетки 9"));
        // Square (8, 8) is outside the selection. The record list checked below shows that the
        // click drew nothing there either.
        pointer::click(form->Image1, square(*form, 8, 8));
        QVERIFY(!form->edit().selection.selection);
        QVERIFY(form->Image1->overlay().outline.isNull());
        QCOMPARE(records_of(form->world), (Records{{3, 3, 9}}));
    }

    void items_grey_out_when_they_cannot_act() {
        // Reads the items afresh at each call, in the order cut, copy, paste, delete, turn right,
        // turn left, flip sides, flip ends.
        const auto enabled = [&] {
            std::vector<bool> states;
            for (QAction* action : {form->edit().CutItem, form->edit().CopyItem,
                                    form->edit().PasteItem, form->edit().DeleteItem,
                                    form->edit().RotateRightItem, form->edit().RotateLeftItem,
                                    form->edit().FlipSidesItem, form->edit().FlipEndsItem})
                states.push_back(action->isEnabled());
            return states;
        };
        using States = std::vector<bool>;
        QCOMPARE(enabled(), (States{false, false, false, false, false, false, false, false}));
        put({{3, 3, 0}});
        // With nothing selected, Copy takes the whole board, so one live cell is enough to enable
        // it. The other commands need a selection.
        QCOMPARE(enabled(), (States{false, true, false, false, false, false, false, false}));
        select({5, 5}, {6, 6});
        // The selection holds no live cell, and Copy goes grey too: it does not fall back to the
        // whole board while something is selected.
        QCOMPARE(enabled(), (States{false, false, false, false, false, false, false, false}));
        select({2, 2}, {4, 4});
        QCOMPARE(enabled(), (States{true, true, false, true, true, true, true, true}));
        clipboard()->setText(glider_rle);
        QCOMPARE(enabled(), (States{true, true, true, true, true, true, true, true}));
        // After the history's four items: a separator, the clipboard's five, a separator, the
        // four turns.
        const QList<QAction*> edit_items = form->EditMenu->actions().mid(4);
        QStringList texts;
        // Caption and shortcut are joined by a space, so a separator reads as a lone space and an
        // item without a shortcut ends in one.
        for (const QAction* action : edit_items)
            texts << action->text() + " " + action->shortcut().toString();
        QCOMPARE(texts, (QStringList{" ", "Вырезать Ctrl+X", "Копировать Ctrl+C", "Вставить Ctrl+V",
                                     "Удалить Del", "Выделить всё Ctrl+A", " ",
                                     "Повернуть по часовой ", "Повернуть против часовой ",
                                     "Отразить слева направо ", "Отразить сверху вниз "}));
        // An item with neither caption nor shortcut would also read as a lone space above, so the
        // separators are checked by kind.
        QVERIFY(edit_items[0]->isSeparator() && edit_items[6]->isSeparator());
    }

    // Ctrl+C, Ctrl+X, Delete, Ctrl+A and Escape.
    void keys_copy_cut_delete_select_all_and_cancel() {
        // The glider of glider_rle with its corner at (10, 10), and one far cell. The distinct
        // ages tell the records apart in the lists below.
        put({{11, 10, 1}, {12, 11, 2}, {10, 12, 3}, {11, 12, 4}, {12, 12, 5}, {50, 60, 6}});
        select({10, 10}, {12, 12});
        key(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard()->text(), QString(glider_rle));
        key(Qt::Key_Escape);
        QVERIFY(!form->edit().selection.selection);
        key(Qt::Key_C, Qt::ControlModifier);  // nothing selected: the whole board
        // The pattern is cut to the live cells: columns 10 to 50 are 41 and rows 10 to 60 are 51.
        // From row 12 to row 60 there are 48 line ends, then 40 dead squares before column 50.
        QCOMPARE(clipboard()->text(),
                 QStringLiteral("x = 41, y = 51, rule = B3/S23\nbo$2bo$3o48$40bo!\n"));
        // Columns 10 and 11 only, so (12, 11) stays on the board and the middle row of the copied
        // text is empty, written as "2$".
        select({10, 10}, {11, 12});
        key(Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(clipboard()->text(), QStringLiteral("x = 2, y = 3, rule = B3/S23\nbo2$2o!\n"));
        QCOMPARE(records_of(form->world), (Records{{12, 11, 2}, {12, 12, 5}, {50, 60, 6}}));
        select({12, 12}, {13, 13});
        key(Qt::Key_Delete);
        QCOMPARE(records_of(form->world), (Records{{12, 11, 2}, {50, 60, 6}}));
        QCOMPARE(pixels_off_rule(*form), 0);
        // Leaves the selection tool first, so the next check shows that Ctrl+A chooses it by
        // itself.
        form->N11->trigger();
        key(Qt::Key_A, Qt::ControlModifier);
        QVERIFY(form->edit().SelectToolItem->isChecked());
        // The board is 777 / 7 = 111 squares wide and 672 / 7 = 96 high.
        QCOMPARE(form->edit().selection.selection, (life::Area{0, 0, 111, 96}));
        QVERIFY(messages().isEmpty());
    }

    // Ctrl+V shows the pattern under the pointer; a click places it with new records in reading
    // order at age 0, live squares left as they are. Past the edge it is shown refused and a
    // click places nothing; Escape ends the preview.
    void paste_follows_the_pointer_and_places_on_click() {
        // The glider's first cell lands here when its corner is at (20, 20), so the paste meets
        // one square that is already live.
        put({{21, 20, 5}});
        clipboard()->setText(QStringLiteral("#N glider\n") + glider_rle);
        // The preview starts at square (60, 60) and the pointer moves on afterwards, so the checks
        // below see it follow the pointer and not just open under it.
        pointer::move(form->Image1, square(*form, 60, 60));
        key(Qt::Key_V, Qt::ControlModifier);
        pointer::move(form->Image1, square(*form, 20, 20));
        // The pattern's five squares are marked, including the one over the live cell.
        QCOMPARE(form->Image1->overlay().marks.size(), 5);
        QCOMPARE(form->Image1->overlay().outline, QRect(140, 140, 22, 22));
        const QColor placeable = form->Image1->overlay().color;
        pointer::click(form->Image1, square(*form, 20, 20));
        // The live square keeps its age 5 and its place in the list. Only the other four squares
        // get records, added behind it row by row.
        QCOMPARE(records_of(form->world),
                 (Records{{21, 20, 5}, {22, 21, 0}, {20, 22, 0}, {21, 22, 0}, {22, 22, 0}}));
        QCOMPARE(pixels_off_rule(*form), 0);
        QCOMPARE(form->Edit1->text(), QStringLiteral("5"));
        QVERIFY(form->Image1->overlay().marks.isEmpty());

        const Records placed = records_of(form->world);
        key(Qt::Key_V, Qt::ControlModifier);
        // The pattern is 3 wide, so from column 109 it would reach column 111, while the last one
        // is 110.
        pointer::move(form->Image1, square(*form, 109, 40));
        QVERIFY(form->Image1->overlay().color.rgb() != placeable.rgb());
        pointer::click(form->Image1, square(*form, 109, 40));
        QCOMPARE(records_of(form->world), placed);
        // A refused click keeps the preview, so the user can move on and try another square.
        QCOMPARE(form->Image1->overlay().marks.size(), 5);
        key(Qt::Key_Escape);
        QVERIFY(form->Image1->overlay().marks.isEmpty());
        pointer::click(form->Image1, square(*form, 30, 30));  // the draw tool again
        QCOMPARE(form->world.cells().size(), placed.size() + 1);
        QVERIFY(messages().isEmpty());
    }

    // Every reader of Open takes the clipboard's text; text none takes is refused with the
    // reader's message and nothing changes.
    void paste_reads_every_format_and_refuses_with_the_readers_message() {
        // Each text comes with the message it must bring; an empty message means that the text
        // opens. The first four texts hold the same glider, so one list of squares serves them
        // all.
        const std::pair<const char*, const char*> texts[] = {
            {"!Name: g\n.O\n..O\nOOO\n", ""},
            {"#Life 1.06\n1 0\n2 1\n0 2\n1 2\n2 2\n", ""},
            {"#Life 1.05\n.*\n..*\n***\n", ""},
            {"7\r\n1 0\r\n2 1\r\n0 2\r\n1 2\r\n2 2", ""},
            {"hello", life::clipboard_no_pattern()},
            {"x = 3, y = 3, rule = B2/S34H\nbo!",
             "Правило \"B2/S34H\" не поддерживается: открываются только правила с восемью "
             "соседями: вида B/S (например B3/S23), с угасанием (B2/S/C3, 345/2/4) и с буквами "
             "(B2n3/S23-q)"},
        };
        for (const auto& [text, message] : texts) {
            // Cells and messages of the text before are dropped, so each text is judged by its own
            // result.
            form->world.clear_cells();
            fixture->dialogs().messages.clear();
            clipboard()->setText(QString::fromUtf8(text));
            pointer::move(form->Image1, square(*form, 5, 5));
            form->edit().PasteItem->trigger();
            if (*message != 0) {
                QCOMPARE(messages(), QStringList{with_full_stop(QString::fromUtf8(message))});
                QVERIFY(form->world.cells().empty());
                continue;
            }
            QVERIFY2(messages().isEmpty(), text);
            pointer::click(form->Image1, square(*form, 5, 5));
            // The offsets of glider_rle added to (5, 5), in the same order whichever format was
            // read.
            QCOMPARE(life::testing::positions_of(form->world),
                     (std::vector<std::pair<int, int>>{{6, 5}, {7, 6}, {5, 7}, {6, 7}, {7, 7}}));
        }
    }

    // The four turns through their menu items, a refusal at the edge, and a drag of the
    // selection, with ages kept.
    void turns_and_moves_keep_ages_and_refuse_the_edge() {
        put({{2, 2, 1}, {3, 2, 2}, {4, 3, 3}});
        select({2, 2}, {4, 3});
        form->edit().RotateRightItem->trigger();
        // In the 3 x 2 selection a square at offset (dx, dy) goes to (1 - dy, dx): (4, 3), at
        // offset (2, 1), goes to offset (0, 2), which is (2, 4). Records keep their order in the
        // list even when it is no longer reading order.
        QCOMPARE(records_of(form->world), (Records{{3, 2, 1}, {3, 3, 2}, {2, 4, 3}}));
        QCOMPARE(form->edit().selection.selection, (life::Area{2, 2, 2, 3}));
        form->edit().RotateLeftItem->trigger();
        QCOMPARE(records_of(form->world), (Records{{2, 2, 1}, {3, 2, 2}, {4, 3, 3}}));
        form->edit().FlipSidesItem->trigger();
        // Columns 2 to 4 are mirrored, so x becomes 6 - x; the flip below turns y into 5 - y for
        // rows 2 and 3.
        QCOMPARE(records_of(form->world), (Records{{4, 2, 1}, {3, 2, 2}, {2, 3, 3}}));
        form->edit().FlipEndsItem->trigger();
        QCOMPARE(records_of(form->world), (Records{{4, 3, 1}, {3, 3, 2}, {2, 2, 3}}));
        QCOMPARE(pixels_off_rule(*form), 0);

        // The press falls inside the selection, so the drag moves it by (7, 2) instead of starting
        // a new one: (4, 3) goes to (11, 5).
        drag({3, 3}, {10, 5});
        QCOMPARE(records_of(form->world), (Records{{11, 5, 1}, {10, 5, 2}, {9, 4, 3}}));
        QCOMPARE(form->edit().selection.selection, (life::Area{9, 4, 3, 2}));
        QCOMPARE(pixels_off_rule(*form), 0);
        QVERIFY(messages().isEmpty());

        const Records before = records_of(form->world);
        // A move of 91 rows would take the selection's rows 4 and 5 to 95 and 96, and the last row
        // is 95.
        drag({10, 5}, {10, 96});  // one row past the board
        QCOMPARE(records_of(form->world), before);
        QCOMPARE(messages(), QStringList{with_full_stop(life::leaves_board())});
        key(Qt::Key_Escape);
        // Upright, the 111 squares of width would need 111 rows where the board has 96.
        select({0, 4}, {110, 5});  // turned upright, its left part would lie above the board
        form->edit().RotateRightItem->trigger();
        QCOMPARE(records_of(form->world), before);
        QCOMPARE(messages().size(), 2);
    }

    // Each command is one undo step: undo brings back the cells, their ages and order, and the
    // picture exactly; redo the command's result; a refused command leaves no step.
    void each_command_is_one_undo_step() {
        struct Command {
            const char* name;
            std::function<void()> run;
        };
        const Command commands[] = {
            {"cut", [&] { key(Qt::Key_X, Qt::ControlModifier); }},
            {"delete", [&] { key(Qt::Key_Delete); }},
            {"turn", [&] { form->edit().RotateLeftItem->trigger(); }},
            {"flip", [&] { form->edit().FlipEndsItem->trigger(); }},
            {"move",
             [&] {
                 // Square (3, 3) is inside the selection made before each command, so this moves
                 // it by (27, 17).
                 drag({3, 3}, {30, 20});
             }},
            {"paste",
             [&] {
                 // The text is set here because the cut run earlier has put its own in the
                 // clipboard.
                 clipboard()->setText(glider_rle);
                 key(Qt::Key_V, Qt::ControlModifier);
                 pointer::move(form->Image1, square(*form, 3, 2));
                 pointer::click(form->Image1, square(*form, 3, 2));
             }},
        };
        for (const Command& command : commands) {
            form->world.clear_cells();
            // Two records share square (3, 3), so undo must restore both with their order and not
            // just the live squares. The cell at (9, 9) lies outside the selection.
            put({{2, 2, 1}, {3, 2, 2}, {4, 3, 3}, {3, 3, 4}, {3, 3, 5}, {9, 9, 6}});
            select({2, 2}, {4, 4});
            // Forgets whatever the preparation recorded, so the command is the only step and one
            // undo must leave nothing more to undo.
            form->history.reset();
            const Records before = records_of(form->world);
            const QImage picture = form->Image1->picture();
            command.run();
            const Records after = records_of(form->world);
            const QImage changed = form->Image1->picture();
            // A command that did nothing would pass the undo comparisons, so it must first be seen
            // to change the records.
            QVERIFY2(after != before, command.name);
            QVERIFY2(form->UndoItem->isEnabled(), command.name);
            form->UndoItem->trigger();
            QVERIFY2(records_of(form->world) == before, command.name);
            QVERIFY2(form->Image1->picture() == picture, command.name);
            QVERIFY2(!form->history.can_undo(), command.name);
            form->RedoItem->trigger();
            QVERIFY2(records_of(form->world) == after, command.name);
            QVERIFY2(form->Image1->picture() == changed, command.name);
            // Clears what the command left active; a selection still lying over (2, 2) could turn
            // the next select() into a move.
            key(Qt::Key_Escape);
            key(Qt::Key_Escape);
        }
        form->world.clear_cells();
        put({{0, 0, 1}, {1, 0, 2}});
        select({0, 0}, {5, 0});
        form->history.reset();
        // Six squares in a row would fit below (0, 0) if the turn kept the top left corner, so the
        // refusal also shows that it does not.
        form->edit().RotateRightItem->trigger();  // would put (0, 0) above the board
        QCOMPARE(messages(), QStringList{with_full_stop(life::leaves_board())});
        QVERIFY(!form->history.can_undo());
    }

    // "Библиотека" follows "Открыть", lists the patterns by kind with their descriptions, and
    // opens one as Open opens its file, never at cell size 1.
    void library_opens_its_file_as_open_does() {
        const QList<QAction*> file_items = form->N1->actions();
        QCOMPARE(file_items.indexOf(form->library().LibraryMenu->menuAction()), 1);
        QStringList kinds;
        QAction* glider = nullptr;
        int patterns = 0;
        for (QAction* kind : form->library().LibraryMenu->actions()) {
            kinds << kind->text();
            for (QAction* entry : kind->menu()->actions()) {
                // The index runs on through the submenus, so the library's list must be in menu
                // order, with the patterns of one kind together.
                const life::LibraryPattern& pattern = life::pattern_library()[patterns++];
                QCOMPARE(entry->text(), QString::fromUtf8(pattern.name));
                QCOMPARE(entry->toolTip(), QString::fromUtf8(pattern.description));
                if (entry->text() == QStringLiteral("Планер"))
                    glider = entry;
            }
        }
        QCOMPARE(kinds, (QStringList{"Устойчивые фигуры", "Осцилляторы", "Космические корабли",
                                     "Долгожители", "Ружья и паровозы"}));
        // Entries were matched one by one above; equal counts show that the library has no pattern
        // without an item.
        QCOMPARE(std::size_t(patterns), life::pattern_library().size());
        QVERIFY(glider != nullptr);

        QFile small(fixture->path("small.cls"));
        QVERIFY(small.open(QIODevice::WriteOnly));
        // The first number is the cell size and the lines after it are squares, so this file puts
        // the board at size 1 before the library is used.
        small.write("1\r\n5 5");
        small.close();
        form->open_named(small.fileName());
        QCOMPARE(form->world.cell_size(), 1);
        // Auto-run is on when the pattern is chosen, so the next check shows that opening stops
        // it.
        form->Timer1->switch_on();
        glider->trigger();
        QVERIFY(!form->Timer1->enabled());
        // The same file read straight into a separate world gives the records to expect, without
        // listing them here.
        life::World opened;
        QCOMPARE(
            life::open_pattern(
                QFile::encodeName(pattern_library_folder() + "/glider.rle").toStdString(), opened),
            life::LoadResult::loaded);
        QCOMPARE(form->world.cell_size(), 7);
        QCOMPARE(records_of(form->world), records_of(opened));
        QCOMPARE(pixels_off_rule(*form), 0);
    }
};

// Supplies main() with an application object and runs the private slots. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(SelectionTest)
#include "selection_test.moc"
