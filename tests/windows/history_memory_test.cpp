// SPDX-License-Identifier: GPL-3.0-or-later
// Memory running out in the history's moves, the selection commands, "Далее", "Очистить", a
// change of the edges and Open, through the main window's handlers: an allocation made to fail at
// every depth of each command ends in the one "Недостаточно памяти" box, shown with the memory
// reserve let go, and leaves the board, its widgets and the history exactly as they were; the same
// command then works. Once memory has run out (only what is given back can be taken again), "Далее"
// is refused and every undo still works.
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include "platform/file_error.h"
#include "support/commands.h"
#include "support/forms_fixture.h"
#include "support/pointer.h"
#include "tests/support/allocation_seam.h"
#include "tests/support/cell_list.h"
#include "windows/controls/error_handler.h"

namespace {

using life::testing::CellRecord;
using life::testing::records_of;

// What the window shows and what the history offers.
struct Shown {
    std::vector<CellRecord> records;
    QImage picture;
    QString count;
    QString age;
    QString generation;
    std::vector<bool> offered;  // undo, redo, step back, to start
    std::size_t undo_depth = 0;
    std::optional<life::Area> selection;
    bool preview = false;
    life::Edges edges = life::Edges::dead;
    bool operator==(const Shown&) const = default;
};

Shown shown(TForm1& form) {
    return {records_of(form.world),
            form.Image1->picture(),
            form.Edit1->text(),
            form.Edit2->text(),
            form.GenerationBox->text(),
            {form.history.can_undo(), form.history.can_redo(), form.history.can_step_back(),
             form.history.can_go_to_start()},
            form.history.undo_depth(),
            form.edit().selection.selection,
            form.Image1->overlay().marks.size() > 0,
            form.world.edges()};
}

const char* const glider_rle = "x = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n";

// A command: how the board is brought to where it acts, and the command itself.
struct Command {
    const char* name;
    std::function<void(TForm1&)> prepare;
    std::function<void(TForm1&)> run;
};

// A soup, three "Далее" and an auto-run of 40 generations (past a checkpoint).
void soup_and_runs(TForm1& form) {
    std::mt19937 random(5);
    for (int y = 20; y < 60; ++y)
        for (int x = 20; x < 80; ++x)
            if (random() % 4 == 0)
                form.world.add_cell(x, y, 0, 0);
    form.board.redraw_board();
    form.history.reset();
    form.refresh_board();
    for (int k = 0; k < 3; ++k)
        press_next(form);
    press_auto(form);
    for (int k = 0; k < 40; ++k)
        form.Timer1Timer();
    press_stop(form);
}

void select_some(TForm1& form) {
    form.edit().SelectToolItem->trigger();
    form.edit().selection.selection = life::Area{25, 25, 12, 7};
    form.refresh_board();
}

// A pattern file for Open, in a folder that lives as long as the test.
QString glider_file() {
    static QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("glider.rle"));
    QFile file(name);
    if (!file.exists() && file.open(QIODevice::WriteOnly))
        file.write(glider_rle);
    return name;
}

std::vector<Command> commands() {
    return {
        {"next", soup_and_runs, press_next},
        {"clear", soup_and_runs, press_clear},
        {"edges", soup_and_runs, [](TForm1& form) { form.WrapEdgesItem->trigger(); }},
        {"open", soup_and_runs, [](TForm1& form) { form.open_named(glider_file()); }},
        {"undo", soup_and_runs, [](TForm1& form) { form.UndoClick(); }},
        {"redo",
         [](TForm1& form) {
             soup_and_runs(form);
             form.UndoClick();
         },
         [](TForm1& form) { form.RedoClick(); }},
        {"step back", soup_and_runs, [](TForm1& form) { form.StepBackClick(); }},
        {"to start", soup_and_runs, [](TForm1& form) { form.ToStartClick(); }},
        {"turn",
         [](TForm1& form) {
             soup_and_runs(form);
             select_some(form);
         },
         [](TForm1& form) { form.edit().TurnClick(life::Turn::clockwise); }},
        {"paste",
         [](TForm1& form) {
             soup_and_runs(form);
             select_some(form);
             QGuiApplication::clipboard()->setText(glider_rle);
             form.edit().PasteItem->trigger();
             pointer::move(form.Image1, square(form, 90, 70));
         },
         [](TForm1& form) {
             const QPoint at = square(form, 90, 70);
             form.Image1MouseDown(Qt::LeftButton, Qt::LeftButton, {}, at.x(), at.y());
         }},
    };
}

// The board as the window shows it, without what the history offers (redo changes with undo).
struct BoardShown {
    std::vector<CellRecord> records;
    QImage picture;
    QString count;
    QString age;
    QString generation;
    bool operator==(const BoardShown&) const = default;
};

BoardShown board_of(TForm1& form) {
    const Shown now = shown(form);
    return {now.records, now.picture, now.count, now.age, now.generation};
}

}  // namespace

class HistoryMemoryTest : public QObject {
    Q_OBJECT

private slots:
    // Memory has run out: only what is given back can be taken again, with a little room for
    // the toolkit. "Далее" then says "Недостаточно памяти" and changes nothing, and every Ctrl+Z
    // still goes back, step by step, to the board, picture and readouts as they were: a move
    // back needs no more memory than it gives back.
    void undo_works_once_memory_has_run_out() {
        FormsFixture fixture(FormsFixture::Show::main_window);
        TForm1& form = fixture.form1();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        soup_and_runs(form);
        std::vector<BoardShown> states{board_of(form)};
        for (int k = 0; k < 6; ++k) {
            press_next(form);
            states.push_back(board_of(form));
        }
        life::testing::limit_memory(std::size_t{256} << 10);
        press_next(form);
        const std::size_t refused_by_next = life::testing::refused_allocations();
        const std::vector<Message>& messages = fixture.dialogs().messages;
        const bool next_refused =
            messages.size() == 1 && refused_by_next > 0 &&
            messages.back().text == with_full_stop(QString::fromUtf8(life::out_of_memory()));
        const bool next_changed_nothing = board_of(form) == states.back();
        std::vector<bool> undone;
        for (std::size_t k = states.size() - 1; k > 0; --k) {
            QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
            undone.push_back(board_of(form) == states[k - 1] && messages.size() == 1);
        }
        const std::int64_t generation = form.board.generation;
        life::testing::unlimit_memory();
        QVERIFY2(next_refused, "\"Далее\" is refused with the box");
        QVERIFY(next_changed_nothing);
        for (std::size_t k = 0; k < undone.size(); ++k)
            QVERIFY2(undone[k], qPrintable(QStringLiteral("undo %1").arg(k + 1)));
        QCOMPARE(generation, std::int64_t{43});
        QVERIFY(form.history.can_redo());
        form.RedoClick();
        QVERIFY(board_of(form) == states[1]);
    }

    void running_out_at_every_depth_changes_nothing_data() {
        QTest::addColumn<int>("index");
        const std::vector<Command> list = commands();
        for (std::size_t i = 0; i < list.size(); ++i)
            QTest::newRow(list[i].name) << static_cast<int>(i);
    }
    void running_out_at_every_depth_changes_nothing() {
        QFETCH(int, index);
        const Command command = commands()[static_cast<std::size_t>(index)];
        Shown expected;
        {
            FormsFixture fixture(FormsFixture::Show::main_window);
            command.prepare(fixture.form1());
            const Shown before = shown(fixture.form1());
            command.run(fixture.form1());
            expected = shown(fixture.form1());
            QVERIFY2(!(expected == before), "the command changes the board");
            QVERIFY(fixture.dialogs().messages.empty());
        }
        // A failure met once the command has done its work (in the refresh of the widgets) leaves
        // the command done, and the window showing it; the run then goes on from a new start.
        std::unique_ptr<FormsFixture> fixture;
        std::vector<bool> reserve_while_shown;
        Shown before;
        const auto start = [&] {
            fixture.reset();
            fixture = std::make_unique<FormsFixture>(FormsFixture::Show::main_window);
            command.prepare(fixture->form1());
            before = shown(fixture->form1());
            fixture->dialogs().while_open = [&] {
                reserve_while_shown.push_back(memory_reserve_held());
            };
        };
        start();
        QVERIFY(memory_reserve_held());
        std::size_t depth = 1;
        int stood = 0;
        int absorbed = 0;
        for (;; ++depth) {
            TForm1& form = fixture->form1();
            const std::size_t shown_before = fixture->dialogs().messages.size();
            bool escaped = false;
            life::testing::fail_allocation(depth);
            try {
                command.run(form);
            } catch (const std::bad_alloc&) {
                // Before the handler's guard (making the command's closure): the application
                // object reports it after the event.
                escaped = true;
            }
            const bool failed = life::testing::allocation_failed();
            life::testing::fail_allocation(0);
            if (!failed)
                break;
            const QString where = QStringLiteral("allocation %1").arg(depth);
            const std::vector<Message>& messages = fixture->dialogs().messages;
            const Shown now = shown(form);
            if (escaped) {
                QVERIFY2(messages.size() == shown_before, qPrintable(where));
                QVERIFY2(now == before, qPrintable(where + ": escaped, board changed"));
                continue;
            }
            if (messages.size() == shown_before) {
                // Taken in by the toolkit, which does without what it could not get: the command
                // must then have done all its work.
                QVERIFY2(now == expected, qPrintable(where + ": no message, command not done"));
                ++absorbed;
                start();
                continue;
            }
            QVERIFY2(messages.size() == shown_before + 1, qPrintable(where));
            QVERIFY2(
                messages.back().text == with_full_stop(QString::fromUtf8(life::out_of_memory())),
                qPrintable(where + ": " + messages.back().text));
            QVERIFY2(!reserve_while_shown.back(), qPrintable(where + ": reserve held"));
            QVERIFY2(memory_reserve_held(), qPrintable(where + ": reserve taken back"));
            if (now == expected) {
                ++stood;
                start();
                continue;
            }
            qInfo(
                "%s: rec %d pic %d count %d age %d gen %d off %d sel %d prev %d | before rec "
                "%d",
                qPrintable(where), now.records == expected.records, now.picture == expected.picture,
                now.count == expected.count, now.age == expected.age,
                now.generation == expected.generation, now.offered == expected.offered,
                now.selection == expected.selection, now.preview == expected.preview,
                now.records == before.records);
            QVERIFY2(now.records == before.records, qPrintable(where + ": cells"));
            QVERIFY2(now.picture == before.picture, qPrintable(where + ": picture"));
            QVERIFY2(now == before, qPrintable(where + ": readouts, history or selection"));
        }
        qInfo(
            "%s: %zu allocations, %d failures after the work was done, %d taken in by the toolkit",
            command.name, depth - 1, stood, absorbed);
        QVERIFY2(depth > 10, "the command allocates");
        QVERIFY(shown(fixture->form1()) == expected);
    }
};

QTEST_MAIN(HistoryMemoryTest)
#include "history_memory_test.moc"
