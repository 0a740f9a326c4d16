// SPDX-License-Identifier: GPL-3.0-or-later
// The selection commands and the history, through the main window's items, keys and pointer:
// a selection command during an auto-run stops the run first and is an undo step of its own, and
// after an undo or a redo the selection's outline never lies where the cells no longer are.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "support/commands.h"
#include "support/forms_fixture.h"
#include "support/pointer.h"
#include "tests/support/cell_list.h"

namespace {

using life::testing::CellRecord;
using life::testing::records_of;
using Records = std::vector<CellRecord>;

const char* const glider_rle = "x = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n";

}  // namespace

class SelectionHistoryTest : public QObject {
    Q_OBJECT
    std::unique_ptr<FormsFixture> fixture;
    TForm1* form = nullptr;

    struct Command {
        const char* name;
        std::function<void()> run;
    };
    std::vector<Command> commands() {
        return {
            {"cut", [&] { QTest::keyClick(form, Qt::Key_X, Qt::ControlModifier); }},
            {"delete", [&] { QTest::keyClick(form, Qt::Key_Delete); }},
            {"turn", [&] { form->edit().RotateLeftItem->trigger(); }},
            {"flip", [&] { form->edit().FlipEndsItem->trigger(); }},
            {"move",
             [&] {
                 drag({3, 3}, {30, 20});
             }},
            {"paste",
             [&] {
                 QGuiApplication::clipboard()->setText(glider_rle);
                 QTest::keyClick(form, Qt::Key_V, Qt::ControlModifier);
                 pointer::move(form->Image1, square(*form, 40, 30));
                 pointer::click(form->Image1, square(*form, 40, 30));
             }},
        };
    }
    void drag(QPoint a, QPoint b) {
        pointer::move(form->Image1, square(*form, a.x(), a.y()));
        pointer::press(form->Image1, square(*form, a.x(), a.y()));
        pointer::move(form->Image1, square(*form, b.x(), b.y()));
        pointer::release(form->Image1, square(*form, b.x(), b.y()));
    }
    // A wide rectangle of blocks, which a turn makes tall, selected as 2..7 x 2..4.
    void put_and_select() {
        form->world.clear_cells();
        for (const auto& [x, y] :
             {std::pair{2, 2}, {3, 2}, {2, 3}, {3, 3}, {6, 3}, {7, 3}, {6, 4}, {7, 4}, {9, 9}})
            form->world.add_cell(x, y, 0, 0);
        form->board.redraw_board();
        form->refresh_board();
        form->edit().SelectToolItem->trigger();
        drag({2, 2}, {7, 4});
        QCOMPARE(form->edit().selection.selection, (life::Area{2, 2, 6, 3}));
    }
    // Whether the outline is gone or shows `area`.
    bool outline_fits(const std::optional<life::Area>& area) const {
        return !form->edit().selection.selection || form->edit().selection.selection == area;
    }

private slots:
    void init() {
        fixture = std::make_unique<FormsFixture>(FormsFixture::Show::main_window);
        form = &fixture->form1();
        QVERIFY(QTest::qWaitForWindowActive(form));
        QGuiApplication::clipboard()->clear();
    }
    void cleanup() { fixture.reset(); }

    // During an auto-run each selection command stops the run, which becomes an undo step of its
    // own: one undo takes back the command alone, the next one the run.
    void a_selection_command_stops_an_auto_run_first() {
        for (const Command& command : commands()) {
            put_and_select();
            form->history.reset();
            const Records start = records_of(form->world);
            press_auto(*form);
            for (int tick = 0; tick < 3; ++tick)
                form->Timer1Timer();
            const Records ran = records_of(form->world);
            command.run();
            QVERIFY2(!form->Timer1->enabled(), command.name);
            QVERIFY2(records_of(form->world) != ran, command.name);
            form->UndoItem->trigger();
            QVERIFY2(records_of(form->world) == ran, command.name);
            QCOMPARE(form->GenerationBox->text(), QStringLiteral("3"));
            form->UndoItem->trigger();
            QVERIFY2(records_of(form->world) == start, command.name);
            QVERIFY2(fixture->dialogs().messages.empty(), command.name);
            QTest::keyClick(form, Qt::Key_Escape);
            QTest::keyClick(form, Qt::Key_Escape);
        }
    }

    // After an undo or a redo of each command, the selection covers what it covered then, or is
    // gone, and the outline shown is that selection.
    void the_outline_follows_undo_and_redo() {
        for (const Command& command : commands()) {
            put_and_select();
            form->history.reset();
            const std::optional<life::Area> before = form->edit().selection.selection;
            command.run();
            const std::optional<life::Area> after = form->edit().selection.selection;
            const Records changed = records_of(form->world);
            form->UndoItem->trigger();
            QVERIFY2(outline_fits(before), command.name);
            form->RedoItem->trigger();
            QVERIFY2(outline_fits(after), command.name);
            QVERIFY2(records_of(form->world) == changed, command.name);
            form->UndoItem->trigger();
            QVERIFY2(outline_fits(before), command.name);
            QVERIFY2(form->Image1->overlay().outline.isNull() == !form->edit().selection.selection,
                     command.name);
            QTest::keyClick(form, Qt::Key_Escape);
            QTest::keyClick(form, Qt::Key_Escape);
        }
    }
};

QTEST_MAIN(SelectionHistoryTest)
#include "selection_history_test.moc"
