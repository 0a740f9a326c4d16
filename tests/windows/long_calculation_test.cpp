// SPDX-License-Identifier: GPL-3.0-or-later
#include <functional>
#include <memory>
#include <vector>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "model/world.h"
#include "platform/file_error.h"
#include "support/commands.h"
#include "support/forms_fixture.h"
#include "tests/reference/reference_step.h"
#include "tests/support/allocation_seam.h"
#include "tests/support/cell_list.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"

using life::reference::field_indices_of;
using life::testing::CellRecord;
using life::testing::records_of;

namespace {

// A glider, a blinker, two records at one position and an orphan: a record whose field entry
// was erased after a second record was put over it.
void put_start_pattern(life::World& world) {
    for (auto [x, y] : {std::pair{11, 10}, {12, 11}, {10, 12}, {11, 12}, {12, 12}})
        world.add_cell(x, y, 0, 0);
    for (int x : {60, 61, 62})
        world.add_cell(x, 50, 0, 3);
    world.add_cell(30, 40, 0, 5);
    world.add_cell(30, 40, 0, 6);
    world.add_cell(80, 20, 0, 7);
    world.add_cell(80, 20, 0, 8);
    world.remove_cell(world.field()[20][80]);
}

// The list and the field of a world.
struct Cells {
    std::vector<CellRecord> list;
    std::vector<std::int32_t> field;  // row by row, the list index of each entry; -1 where null
    bool operator==(const Cells&) const = default;
};

Cells cells_of(const life::World& world) { return {records_of(world), field_indices_of(world)}; }

// What the world must hold after n plain steps of the model from the start pattern.
Cells after(int n) {
    life::World world;
    put_start_pattern(world);
    for (int k = 0; k < n; ++k)
        life::next_generation(world, life::Paint::off);
    return cells_of(world);
}

// Everything an abandoned run must put back.
struct Picture {
    std::vector<CellRecord> cells;
    std::vector<std::int32_t> field;  // row by row, the list index of each entry; -1 where null
    QString count;
    QString age;
    QImage image;
    int bar;
    bool operator==(const Picture&) const = default;
};

Picture picture_of(TForm1& form) {
    return {records_of(form.world), field_indices_of(form.world), form.Edit1->text(),
            form.Edit2->text(),     form.Image1->picture(),       form.ProgressBar1->value()};
}

}  // namespace

class LongCalculationTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FormsFixture> fixture;
    int reports = 0;

    // The start pattern on the board with the age readout over the blinker's middle, the bar left
    // at 37 by an earlier run, the dialog open with `count`; `at_half` runs when the bar first
    // reaches 50, inside the run.
    void prepare(const QString& count, std::function<void()> at_half = {}) {
        TForm1& form = *Form1;
        put_start_pattern(form.world);
        form.board.redraw_board();
        form.board.last_x = 61 * 7 + 3;
        form.board.last_y = 50 * 7 + 3;
        form.board.show_age();
        form.board.show_count();
        form.refresh_board();
        form.ProgressBar1->setValue(37);
        press_calculate(form);
        QVERIFY(QTest::qWaitForWindowExposed(Form2));
        Form2->Edit1->setText(count);
        reports = 0;
        connect(form.ProgressBar1, &QProgressBar::valueChanged, this,
                [this, at_half, done = false](int value) mutable {
                    ++reports;
                    if (value >= 50 && !done && at_half) {
                        done = true;
                        at_half();
                    }
                });
    }

    // "Считать" in "Будущее".
    void press_compute() { Form2->BitBtn1Click(); }

private slots:
    void init() { fixture = std::make_unique<FormsFixture>(FormsFixture::Show::main_window); }
    void cleanup() { fixture.reset(); }

    // Closing the dialog, by its close box before the first step has ended or by code half way,
    // and Escape in it, posted or typed half way: the world, the readouts, the image and the bar
    // are as before; a close hides the dialog, Escape leaves it open.
    void abandoned_runs_put_everything_back_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("dialog_stays");
        QTest::newRow("close box, queued before the run") << "close box" << false;
        QTest::newRow("closed half way") << "close half way" << false;
        QTest::newRow("Escape, queued before the run") << "escape queued" << true;
        QTest::newRow("Escape typed half way") << "escape half way" << true;
    }
    void abandoned_runs_put_everything_back() {
        QFETCH(QString, how);
        QFETCH(bool, dialog_stays);
        std::function<void()> at_half;
        if (how == "close half way")
            at_half = [] { Form2->close(); };
        if (how == "escape half way")
            at_half = [] { QTest::keyClick(Form2->Edit1, Qt::Key_Escape); };
        prepare(QStringLiteral("200"), at_half);
        const Picture before = picture_of(*Form1);
        QVERIFY(!before.age.isEmpty());
        if (how == "close box")
            QCoreApplication::postEvent(Form2->windowHandle(), new QCloseEvent);
        if (how == "escape queued")
            QCoreApplication::postEvent(Form2->Edit1,
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));

        press_compute();

        QVERIFY2(reports < 200, "the run stopped early");
        QVERIFY(Form1->ProgressBar1->isHidden());
        QVERIFY(picture_of(*Form1) == before);
        QCOMPARE(Form1->board.count_text, before.count.toStdString());
        QCOMPARE(Form1->board.age_text, before.age.toStdString());
        QCOMPARE(Form2->isVisible(), dialog_stays);
        QCOMPARE(Form2->Edit1->text(), QStringLiteral("200"));
        QVERIFY(fixture->dialogs().messages.empty());
        // The world goes on from where it was.
        press_next(*Form1);
        QVERIFY(cells_of(Form1->world) == after(1));
    }

    // An allocation made to fail half way through a run, at several depths after that point:
    // the error box says "Недостаточно памяти", and the world, both readouts, the generation
    // number, the bar and every pixel are as before the run. These depths land in the run's own
    // work (the readouts of the generations that follow); others land inside Qt's painting of the
    // bar, which the program survives as well but where Qt leaks what it was building.
    void run_out_of_memory_puts_everything_back_data() {
        QTest::addColumn<int>("allocation");
        for (const int k : {2, 3, 5, 13, 21, 34})
            QTest::newRow(qPrintable(QStringLiteral("allocation %1").arg(k))) << k;
    }
    void run_out_of_memory_puts_everything_back() {
        QFETCH(int, allocation);
        prepare(QStringLiteral("300"), [allocation] {
            life::testing::fail_allocation(static_cast<std::size_t>(allocation));
        });
        const Picture before = picture_of(*Form1);
        const auto generation = Form1->board.generation;

        press_compute();

        const bool failed = life::testing::allocation_failed();
        life::testing::fail_allocation(0);
        QVERIFY(failed);
        const std::vector<Message>& messages = fixture->dialogs().messages;
        QCOMPARE(messages.size(), std::size_t(1));
        QVERIFY2(messages[0].text.startsWith(QString::fromUtf8(life::out_of_memory())),
                 qPrintable(messages[0].text));
        QVERIFY2(reports < 300, "the run stopped at the failure");
        QVERIFY(picture_of(*Form1) == before);
        QCOMPARE(Form1->board.generation, generation);
        QVERIFY(Form1->ProgressBar1->isHidden());
        // The world goes on from where it was, and so does its picture: the step paints over
        // exactly what a drawing from scratch gives.
        press_next(*Form1);
        QVERIFY(cells_of(Form1->world) == after(1));
        const QImage stepped = Form1->Image1->picture();
        Form1->board.redraw_board();
        Form1->refresh_board();
        QVERIFY(Form1->Image1->picture() == stepped);
    }

    // Input sent or queued during the run, a tick of auto-run and the close of another window are
    // not acted on: the run computes exactly n generations and the tick comes after it.
    void a_run_that_goes_on_sees_no_other_command() {
        TForm1& form = *Form1;
        prepare(QStringLiteral("200"), [&form] {
            QTest::mouseClick(form.Image1, Qt::LeftButton, {}, QPoint(5 * 7 + 3, 5 * 7 + 3));
            QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
            QTest::mouseClick(form.BitBtn3, Qt::LeftButton);
            QTest::keyClick(form.BitBtn1, Qt::Key_Space);
            QTest::mouseClick(Form2->BitBtn1, Qt::LeftButton);
            Form3->show();
            Form3->close();
            form.Timer1->expire_now();
            QCoreApplication::sendPostedEvents(form.Timer1);
        });
        form.Timer1->switch_on();
        const QPoint empty_square(7 * 7 + 3, 7 * 7 + 3);
        QCoreApplication::postEvent(
            form.Image1, new QMouseEvent(QEvent::MouseButtonPress, empty_square,
                                         form.Image1->mapToGlobal(empty_square), Qt::LeftButton,
                                         Qt::LeftButton, {}));

        press_compute();

        const Cells expected = after(200);
        QCOMPARE(records_of(form.world), expected.list);
        QCOMPARE(field_indices_of(form.world), expected.field);
        QCOMPARE(form.Edit1->text(), QString::number(expected.list.size()));
        QVERIFY(Form2->isHidden());
        QVERIFY(Form3->isVisible());
        QVERIFY(form.ProgressBar1->isHidden());
        QCOMPARE(form.ProgressBar1->value(), 100);
        // The tick that fell due during the run is delivered now: one more generation.
        QCoreApplication::sendPostedEvents(form.Timer1);
        QVERIFY(cells_of(form.world) == after(201));
        form.Timer1->switch_off();
    }

    // The windows are repainted during the run: a repaint of the dialog asked for after the
    // first step arrives before the run ends (the bar, which repaints itself at once, would also
    // bring along its own window's other repaints, so the other window is the one watched).
    void the_windows_are_repainted_during_the_run() {
        TForm1& form = *Form1;
        bool painted_during_run = false;
        bool running = false;
        struct PaintWatch : QObject {
            std::function<void()> on_paint;
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::Paint)
                    on_paint();
                return false;
            }
        } watch;
        watch.on_paint = [&] { painted_during_run = painted_during_run || running; };
        Form2->Label1->installEventFilter(&watch);
        prepare(QStringLiteral("2"));
        connect(form.ProgressBar1, &QProgressBar::valueChanged, this, [&](int value) {
            running = value < 100;
            if (running)
                Form2->Label1->update();
        });

        press_compute();

        Form2->Label1->removeEventFilter(&watch);
        QVERIFY(painted_during_run);
        QVERIFY(cells_of(form.world) == after(2));
    }
};

QTEST_MAIN(LongCalculationTest)
#include "long_calculation_test.moc"
