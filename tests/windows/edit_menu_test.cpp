// SPDX-License-Identifier: GPL-3.0-or-later
// The "Правка" menu and the generation readout: the items and their keys, which items are
// greyed out, what each command brings back through the real widgets, and the generation number
// after every command that sets it.
#include <memory>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "support/commands.h"
#include "support/forms_fixture.h"
#include "support/pointer.h"
#include "tests/support/cell_list.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/rule_window.h"

namespace {

using life::testing::records_of;

// What the window shows and holds, compared whole.
struct Shown {
    // The defaulted comparison goes member by member, and QImage compares by pixels, so one wrong
    // square in the picture is enough to make two values differ.
    std::vector<life::testing::CellRecord> records;
    int cell_size;
    QString count;
    QString age;
    QString generation;
    QImage picture;
    bool operator==(const Shown&) const = default;
};

// Everything is held by value, and QImage is copy-on-write, so an earlier result stays as it was
// while the window goes on changing. The rule and the edges are not in it: a test that cares about
// them has to check them separately.
Shown shown(TForm1& form) {
    return {records_of(form.world), form.world.cell_size(),     form.Edit1->text(),
            form.Edit2->text(),     form.GenerationBox->text(), form.Image1->picture()};
}

// A file that cannot be opened gives the same empty array as an empty file, so a caller comparing
// two files must first check that one of them is not empty.
QByteArray file_bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The centre of square (x, y) at the present cell size, in Image1's coordinates.
}  // namespace

// Each private slot below is run by Qt Test as a test of its own, between init() and cleanup();
// the helpers above the slots are ordinary functions and are not run by themselves.
class EditMenuTest : public QObject {
    Q_OBJECT
    std::unique_ptr<FormsFixture> fixture;
    // Goes through the fixture on each call, so it may be used only after init() has made one and
    // before cleanup() drops it.
    TForm1& form() { return fixture->form1(); }

    // One stroke through squares of a row, with the real pointer.
    void stroke(int from_x, int to_x, int y) {
        pointer::press(form().Image1, square(form(), from_x, y));
        // The first move repeats the pressed square, so a stroke of one square, such as 20 to 20,
        // still sends a move. The loop runs only rightwards: from_x must not exceed to_x.
        for (int x = from_x; x <= to_x; ++x)
            pointer::move(form().Image1, square(form(), x, y));
        pointer::release(form().Image1, square(form(), to_x, y));
    }
    // The key goes to the main window as a whole, where the menu items' shortcuts pick it up.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&form(), key, modifiers);
    }
    void calculate(const QString& count) {
        press_calculate(form());
        // The count is typed before the handler of the window's button is called directly, without
        // a click.
        Form2->Edit1->setText(count);
        Form2->BitBtn1Click();
    }

private slots:
    void init() {
        // A new main window for each test, so no history, rule or generation number carries over
        // from the one before.
        fixture = std::make_unique<FormsFixture>(FormsFixture::Show::main_window);
        form().activateWindow();
        // Shortcuts work only in the active window; without this wait the first keys of a test
        // could be lost.
        QVERIFY(QTest::qWaitForWindowActive(&form()));
    }
    void cleanup() { fixture.reset(); }

    void items_keys_and_place();
    void generation_readout_counts_and_resets();
    void keys_go_back_and_forth_exactly();
    void greyed_states_follow_the_history();
    void undo_during_auto_run_stops_it_first();
    void save_after_undo_writes_the_earlier_bytes();
    void rule_and_edges_come_back_with_the_history();
};

void EditMenuTest::items_keys_and_place() {
    struct Item {
        QAction* action;
        const char* text;
        // The lists are compared in order, and Qt takes the first sequence as the primary one, so
        // Ctrl+Shift+Z has to stay before Ctrl+Y for the redo item.
        QList<QKeySequence> keys;
    };
    const Item items[] = {
        {form().UndoItem, "Отменить", {QKeySequence(Qt::CTRL | Qt::Key_Z)}},
        {form().RedoItem,
         "Повторить",
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}},
        {form().StepBackItem, "Шаг назад", {QKeySequence(Qt::Key_Backspace)}},
        {form().ToStartItem, "К началу", {QKeySequence(Qt::CTRL | Qt::Key_Home)}},
    };
    // The history's items come first; the selection's follow (tests/windows/selection_test.cpp).
    QVERIFY(form().EditMenu->actions().size() >= 4);
    // The size check above returns from the test when it fails, which keeps these indexes in
    // range.
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(form().EditMenu->actions()[i], items[i].action);
        QCOMPARE(items[i].action->text(), QString::fromUtf8(items[i].text));
        QCOMPARE(items[i].action->shortcuts(), items[i].keys);
    }
    // The readout sits in the free space between the progress bar's place and "Очистить", in
    // the count box's style, and moves nothing.
    QCOMPARE(form().GenerationLabel->text(), QStringLiteral("Поколение"));
    QCOMPARE(form().GenerationBox->text(), QStringLiteral("0"));
    QVERIFY(form().GenerationBox->isReadOnly());
    QCOMPARE(form().GenerationBox->width(), form().Edit1->width());
    QCOMPARE(form().GenerationBox->height(), form().Edit1->height());
    QCOMPARE(form().GenerationBox->x(), form().Edit1->x());
    QCOMPARE(form().GenerationLabel->x(), form().Label1->x());
    // QRect::bottom() is top + height - 1, here 160 + 17 - 1 = 176, so the label may begin at 176
    // or lower.
    QVERIFY(form().GenerationLabel->geometry().top() >= form().ProgressBar1->geometry().bottom());
    QVERIFY(form().GenerationBox->geometry().bottom() < form().BitBtn3->geometry().top());
    QCOMPARE(form().BitBtn3->geometry(), QRect(792, 224, 153, 41));
    QCOMPARE(form().ProgressBar1->geometry(), QRect(792, 160, 150, 17));
}

void EditMenuTest::generation_readout_counts_and_resets() {
    auto generation = [&] { return form().GenerationBox->text(); };
    stroke(10, 12, 10);
    QCOMPARE(generation(), QStringLiteral("0"));
    press_next(form());
    QCOMPARE(generation(), QStringLiteral("1"));
    press_auto(form());
    for (int k = 0; k < 3; ++k) {
        // The timer is expired by hand, so the number of ticks does not depend on the clock: 1
        // generation from before and 3 ticks make 4.
        form().Timer1->expire_now();
        QCoreApplication::processEvents();
    }
    press_stop(form());
    QCOMPARE(generation(), QStringLiteral("4"));
    // Each run is the largest 32-bit signed count. Two of them after generation 4 give 4 + 2 *
    // 2147483647 = 4294967298, which is past 2^32; a 32-bit counter would show 2.
    calculate(QStringLiteral("2147483647"));
    calculate(QStringLiteral("2147483647"));
    QCOMPARE(generation(), QStringLiteral("4294967298"));
    stroke(20, 20, 20);
    choose_eraser(form());
    choose_draw(form());
    QCOMPARE(generation(), QStringLiteral("4294967298"));  // edits and tools leave it
    press_clear(form());
    QCOMPARE(generation(), QStringLiteral("0"));
    // Brings the number to 1 first, so that the 0 after the new size is a reset and not a
    // leftover. The step before the file is opened does the same.
    press_next(form());
    choose_sizes(form());
    Form3->Edit1->setText(QStringLiteral("9"));
    Form3->BitBtn1Click();
    QCOMPARE(generation(), QStringLiteral("0"));
    press_next(form());
    QFile file(fixture->path(QStringLiteral("blinker.cls")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("7\n4 10\n5 10\n6 10\n");
    // Closing flushes the bytes to disk before the form reads the file by its name.
    file.close();
    form().open_named(fixture->path(QStringLiteral("blinker.cls")));
    QCOMPARE(generation(), QStringLiteral("0"));
}

void EditMenuTest::keys_go_back_and_forth_exactly() {
    const Shown start = shown(form());
    stroke(10, 12, 10);
    const Shown drawn = shown(form());
    press_next(form());
    const Shown first = shown(form());
    press_next(form());
    const Shown second = shown(form());
    // From here the path is second, first, second by undo and redo, then first and drawn by two
    // steps back.
    key(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(shown(form()) == first);
    key(Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(shown(form()) == second);
    key(Qt::Key_Backspace);
    QVERIFY(shown(form()) == first);
    key(Qt::Key_Backspace);
    QVERIFY(shown(form()) == drawn);
    // Two redos lead back to the end although Backspace, not undo, made the way here.
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(shown(form()) == second);
    // Ctrl+Home stops at the drawn pattern, where the generations began; taking off the stroke
    // itself needs the undo that follows.
    key(Qt::Key_Home, Qt::ControlModifier);
    QVERIFY(shown(form()) == drawn);
    key(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(shown(form()) == start);
    // Through the menu items themselves, as a click on them does.
    form().RedoItem->trigger();
    QVERIFY(shown(form()) == drawn);
    form().UndoItem->trigger();
    QVERIFY(shown(form()) == start);
}

void EditMenuTest::greyed_states_follow_the_history() {
    struct State {
        const char* after;
        bool undo, redo, step_back, to_start;
    };
    // QVERIFY2 returns only from the lambda, so after a failure the test still runs on; the text
    // in `after` tells which moment failed.
    auto expect = [&](const State& s) {
        QVERIFY2(form().UndoItem->isEnabled() == s.undo, s.after);
        QVERIFY2(form().RedoItem->isEnabled() == s.redo, s.after);
        QVERIFY2(form().StepBackItem->isEnabled() == s.step_back, s.after);
        QVERIFY2(form().ToStartItem->isEnabled() == s.to_start, s.after);
    };
    expect({"start", false, false, false, false});
    stroke(10, 12, 10);
    expect({"a stroke", true, false, false, false});
    press_next(form());
    expect({"Далее", true, false, true, true});
    // The undone step can be redone, but generation 0 has nothing before it to step back to.
    key(Qt::Key_Z, Qt::ControlModifier);
    expect({"an undo", true, true, false, false});
    // A new edit drops what could be redone and is itself a step to undo.
    press_clear(form());
    expect({"Очистить", true, false, false, false});
    // All four are enabled while the run goes, redo included, although the clear has just left
    // nothing to redo.
    press_auto(form());
    expect({"auto-run going", true, true, true, true});
    // A run without a tick records no step: the states are those from after the clear.
    press_stop(form());
    expect({"auto-run stopped without a tick", true, false, false, false});
}

void EditMenuTest::undo_during_auto_run_stops_it_first() {
    stroke(10, 12, 10);
    const Shown drawn = shown(form());
    press_auto(form());
    for (int k = 0; k < 5; ++k) {
        form().Timer1->expire_now();
        QCoreApplication::processEvents();
    }
    QCOMPARE(form().GenerationBox->text(), QStringLiteral("5"));
    key(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY2(!form().Timer1->enabled(), "the undo stopped the run");
    QVERIFY2(shown(form()) == drawn, "the whole run was one step");
    // One redo brings back all five generations, yet a step back afterwards moves by a single one,
    // from 5 to 4.
    key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(form().GenerationBox->text(), QStringLiteral("5"));
    key(Qt::Key_Backspace);
    QCOMPARE(form().GenerationBox->text(), QStringLiteral("4"));
}

void EditMenuTest::save_after_undo_writes_the_earlier_bytes() {
    stroke(10, 14, 10);
    stroke(12, 12, 8);
    const QString earlier = fixture->path(QStringLiteral("earlier.cls"));
    const QString later = fixture->path(QStringLiteral("later.cls"));
    // The answer has to be queued before the save command, because the scripted dialogs take the
    // file name from there.
    fixture->dialogs().save_answers.push_back(earlier);
    choose_save(form());
    for (int k = 0; k < 6; ++k)
        press_next(form());
    // Three undos take off three of the six generations, and Ctrl+Home covers the rest, so both
    // ways back are behind the second save.
    key(Qt::Key_Z, Qt::ControlModifier);
    key(Qt::Key_Z, Qt::ControlModifier);
    key(Qt::Key_Z, Qt::ControlModifier);
    key(Qt::Key_Home, Qt::ControlModifier);
    fixture->dialogs().save_answers.push_back(later);
    choose_save(form());
    // Without this check two files that were never written would compare equal.
    QVERIFY(!file_bytes(earlier).isEmpty());
    QCOMPARE(file_bytes(later), file_bytes(earlier));
}

// A confirmed rule and an edges item are one undo step each, an Open brings its file's rule as
// part of its step, and undo, redo and a step back bring the rule and edges of their moment back,
// in the world, in the rule window (open or not) and in the check marks.
void EditMenuTest::rule_and_edges_come_back_with_the_history() {
    auto rule = [&] { return QString::fromStdString(life::rule_text(form().world.rule())); };
    // The edges, when the world and the one check mark agree on them.
    auto edges = [&] {
        // Both check marks must match the world: with wrapping edges the one must be set and the
        // other clear. Otherwise the text returned equals neither expected name and shows up in
        // the failure.
        const bool wrap = form().world.edges() == life::Edges::wrap;
        const bool marked =
            form().WrapEdgesItem->isChecked() == wrap && form().DeadEdgesItem->isChecked() == !wrap;
        return !marked ? QStringLiteral("check marks disagree")
               : wrap  ? QStringLiteral("Тор")
                       : QStringLiteral("Мёртвые");
    };
    stroke(0, 2, 1);  // a blinker along the top edge
    const Shown drawn = shown(form());
    press_next(form());
    form().RuleItem->trigger();
    // The pointer is used to the end of the test, also while the window is hidden.
    RuleWindow* window = form().rule_window();
    window->RuleBox->setText(QStringLiteral("B36/S23"));
    window->OkButton->click();
    QCOMPARE(rule(), QStringLiteral("B36/S23"));
    form().WrapEdgesItem->trigger();
    QCOMPARE(edges(), QStringLiteral("Тор"));
    press_next(form());
    const Shown wrapped_next = shown(form());

    // The window is opened again before the undos, so its label and text box have to follow the
    // history while it is on the screen.
    form().RuleItem->trigger();
    QVERIFY(window->isVisible());
    form().UndoItem->trigger();  // the "Далее"
    form().UndoItem->trigger();  // the edges
    QCOMPARE(edges(), QStringLiteral("Мёртвые"));
    QCOMPARE(rule(), QStringLiteral("B36/S23"));
    form().UndoItem->trigger();  // the rule
    QCOMPARE(rule(), QStringLiteral("B3/S23"));
    QCOMPARE(window->CurrentLabel->text(), QStringLiteral("Сейчас: B3/S23"));
    QCOMPARE(window->RuleBox->text(), QStringLiteral("B3/S23"));
    // The three redos replay the rule, the edges and the generation, in the order they were made.
    form().RedoItem->trigger();
    QCOMPARE(window->CurrentLabel->text(), QStringLiteral("Сейчас: B36/S23"));
    form().RedoItem->trigger();
    QCOMPARE(edges(), QStringLiteral("Тор"));
    form().RedoItem->trigger();
    QVERIFY(shown(form()) == wrapped_next);
    // The keys below need the main window active again.
    window->hide();

    // A step back crosses the two changes, each generation under its own edges and rule.
    form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form()));
    // Only the last generation goes: the rule and edges were set at generation 1 and still hold
    // there.
    key(Qt::Key_Backspace);
    QCOMPARE(form().GenerationBox->text(), QStringLiteral("1"));
    QCOMPARE(edges(), QStringLiteral("Тор"));
    QCOMPARE(rule(), QStringLiteral("B36/S23"));
    key(Qt::Key_Backspace);
    QVERIFY(shown(form()) == drawn);
    QCOMPARE(edges(), QStringLiteral("Мёртвые"));
    QCOMPARE(rule(), QStringLiteral("B3/S23"));
    QVERIFY(!form().StepBackItem->isEnabled());
    // The recorded steps are stroke, generation, rule, edges, generation. Two redos from the drawn
    // pattern stop after the rule, so the edges are still dead and two steps remain to be redone.
    key(Qt::Key_Y, Qt::ControlModifier);
    key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(rule(), QStringLiteral("B36/S23"));

    // The same rule again, or the edges it has, change nothing and leave no step.
    window->RuleBox->setText(QStringLiteral("B36/S23"));
    window->OkButton->click();
    form().DeadEdgesItem->trigger();
    // A new step would have emptied the redo list, so an enabled item proves that neither command
    // recorded one.
    QVERIFY(form().RedoItem->isEnabled());

    const QString day = fixture->path(QStringLiteral("day.rle"));
    QFile file(day);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // This rule differs from the two used so far, so each comparison below tells whose rule is in
    // force.
    file.write("x = 3, y = 1, rule = B3678/S34678\n3o!\n");
    file.close();
    form().open_named(day);
    QCOMPARE(rule(), QStringLiteral("B3678/S34678"));
    key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(rule(), QStringLiteral("B36/S23"));
    key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(rule(), QStringLiteral("B3678/S34678"));
    QVERIFY(fixture->dialogs().messages.empty());
}

// Supplies main() and the application object. The moc file is included after it because the
// Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(EditMenuTest)
#include "edit_menu_test.moc"
