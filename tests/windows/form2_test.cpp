// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <memory>
#include <vector>

#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "model/world.h"
#include "support/commands.h"
#include "support/forms_fixture.h"
#include "tests/support/cell_list.h"
#include "windows/Unit2.h"

using life::testing::CellRecord;
using life::testing::records_of;

namespace {

// A glider near the top-left corner: every generation of it differs from the others, so the
// resulting cells tell how many generations ran.
const std::vector<std::pair<int, int>> glider = {{11, 10}, {12, 11}, {10, 12}, {11, 12}, {12, 12}};

// Used for both the form's world and the reference world, so both get the same cells in the same
// order and their records can be compared directly.
void seed_glider(life::World& world) {
    for (auto [x, y] : glider)
        world.add_cell(x, y, 0, 0);
}

// The cells after n plain steps of the model from the glider.
std::vector<CellRecord> glider_after(int n) {
    // Works on a world of its own, without a form or painting, so the expected cells do not depend
    // on the code under test. For n = 0 it returns the glider itself.
    life::World world;
    seed_glider(world);
    for (int k = 0; k < n; ++k)
        life::next_generation(world, life::Paint::off);
    return records_of(world);
}

// Records each time a widget is explicitly shown or hidden, whether or not its window is on
// the screen.
class VisibilityLog : public QObject {
public:
    // The filter sees events from now on only, so tests create the log after prepare() to leave
    // out what happened during the setup.
    explicit VisibilityLog(QWidget* widget) { widget->installEventFilter(this); }
    QStringList changes;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The ToParent events come with each explicit change, even while the parent window is
        // hidden. Plain Show and Hide events depend on whether the widget really appears on the
        // screen.
        if (event->type() == QEvent::ShowToParent)
            changes.append(QStringLiteral("shown"));
        if (event->type() == QEvent::HideToParent)
            changes.append(QStringLiteral("hidden"));
        // Returning false passes the event on, so watching the widget does not change how it
        // behaves.
        return false;
    }
};

}  // namespace

// The tests put a glider on the main form, press the button of the dialog and compare the main
// form's cells with glider_after(). They also follow the progress bar, the messages and whether
// the dialog stays open.
class TestForm2 : public QObject {
    Q_OBJECT

    std::unique_ptr<FormsFixture> fixture;
    // The test object outlives each fixture, so init() has to clear this list. prepare() adds one
    // connection that fills it; calling prepare() twice in a test would record every position
    // twice.
    std::vector<int> positions;

    // Puts the glider on the board, opens the dialog with `text` and records every position the
    // progress bar takes from then on.
    void prepare(const QString& text) {
        // The cells go straight into the world, which paints nothing, so the board has to be
        // redrawn and the form refreshed before the picture shows them.
        seed_glider(Form1->world);
        Form1->board.redraw_board();
        Form1->refresh_board();
        press_calculate(*Form1);
        // Set after the dialog has been opened, so the tests do not depend on what opening does to
        // the text.
        Form2->Edit1->setText(text);
        // valueChanged is emitted only when the value really changes, so setting the bar to the
        // position it already has leaves no entry.
        connect(Form1->ProgressBar1, &QProgressBar::valueChanged, this,
                [this](int value) { positions.push_back(value); });
    }

private slots:
    void init() {
        fixture = std::make_unique<FormsFixture>();
        positions.clear();
    }
    void cleanup() { fixture.reset(); }

    void layout() {
        QCOMPARE(Form2->windowTitle(), QStringLiteral("Будущее"));
        QVERIFY(Form2->isHidden());
        // Equal minimum and maximum sizes mean that the user can't resize the dialog.
        QCOMPARE(Form2->minimumSize(), Form2->maximumSize());
        QCOMPARE(Form2->size(), QSize(215 - 8, 93 - 27));
        QCOMPARE(Form2->pos(), QPoint(189, 123));
        QCOMPARE(Form2->Label1->pos(), QPoint(32, 8));
        QCOMPARE(Form2->Label1->height(), 13);
        // The text width depends on the font, so the label may grow beyond 134. The next check
        // then makes sure that it still ends inside the window; at 134 its right edge is 32 + 134
        // - 1 = 165, and the window is 207 wide.
        QCOMPARE(Form2->Label1->width(), std::max(134, Form2->Label1->sizeHint().width()));
        QVERIFY(Form2->Label1->geometry().right() < Form2->width());
        QCOMPARE(Form2->Label1->text(), QStringLiteral("Укажите число поколений"));
        QCOMPARE(Form2->Edit1->geometry(), QRect(0, 24, 121, 21));
        QCOMPARE(Form2->Edit1->text(), QString());
        QCOMPARE(Form2->BitBtn1->geometry(), QRect(128, 24, 75, 25));
        QCOMPARE(Form2->BitBtn1->text(), QStringLiteral("Считать"));
        QVERIFY(Form2->BitBtn1->icon().isNull());
        QCOMPARE(Form2->Edit1->nextInFocusChain(), Form2->BitBtn1);
        // The dialog is reused: closing only hides it. If Qt deleted it on close, Form2 would be
        // left dangling for the next opening.
        QVERIFY(!Form2->testAttribute(Qt::WA_DeleteOnClose));
        // Closing the dialog must not count towards ending the application.
        QVERIFY(!Form2->testAttribute(Qt::WA_QuitOnClose));
    }

    void progress_follows_each_step_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::vector<int>>("expected");
        // Positions are percentages rounded to the nearest whole number: one step of three is
        // 33.3, which gives 33, and two steps are 66.7, which gives 67.
        QTest::newRow("3") << QStringLiteral("3") << std::vector<int>{33, 67, 100};
        // Exact halves go to the even neighbour: 12.5 gives 12 but 37.5 gives 38, and 62.5 gives
        // 62 but 87.5 gives 88. Rounding halves up would fail this row.
        QTest::newRow("8") << QStringLiteral("8")
                           << std::vector<int>{12, 25, 38, 50, 62, 75, 88, 100};
    }
    void progress_follows_each_step() {
        QFETCH(QString, text);
        QFETCH(std::vector<int>, expected);
        prepare(text);
        std::vector<bool> bar_shown;
        connect(Form1->ProgressBar1, &QProgressBar::valueChanged, this,
                [&] { bar_shown.push_back(!Form1->ProgressBar1->isHidden()); });

        Form2->BitBtn1->click();

        QCOMPARE(positions, expected);
        QCOMPARE(bar_shown, std::vector<bool>(expected.size(), true));
        QVERIFY(Form1->ProgressBar1->isHidden());
        // There is one position for each generation, so the length of the list is also the number
        // of steps: three positions mean glider_after(3).
        QCOMPARE(records_of(Form1->world), glider_after(int(expected.size())));
        // A glider has five cells in every generation, so the count box must show 5 whatever the
        // number of steps.
        QCOMPARE(Form1->Edit1->text(), QStringLiteral("5"));
        QVERIFY(Form2->isHidden());
        QCOMPARE(Form2->Edit1->text(), text);
    }

    // Counts that convert, including those that compute nothing: the bar is shown and hidden,
    // the board is repainted from the field, the dialog closes and keeps its text.
    void converted_counts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("generations");
        QTest::newRow("hexadecimal $A") << QStringLiteral("$A") << 10;
        QTest::newRow("blanks before") << QStringLiteral("  3") << 3;
        QTest::newRow("zero") << QStringLiteral("0") << 0;
        // A negative number converts without an error but runs no generation, just like zero.
        QTest::newRow("negative") << QStringLiteral("-5") << 0;
    }
    void converted_counts() {
        QFETCH(QString, text);
        QFETCH(int, generations);
        prepare(text);
        // A square painted as a cell with no cell in the field: only a repaint clears it.
        Form1->board.fill_cell(40, 40, Form1->board.cell_color);
        VisibilityLog bar(Form1->ProgressBar1);

        Form2->BitBtn1->click();

        QCOMPARE(records_of(Form1->world), glider_after(generations));
        QCOMPARE(bar.changes, QStringList({"shown", "hidden"}));
        // The paint has to be gone in two places, the drawing surface and the picture the widget
        // shows, so a repaint without a refresh would fail the second check. Both look at pixel
        // (283, 283), the middle of square (40, 40).
        const life::Canvas& canvas = Form1->board.image1.surface();
        QCOMPARE(canvas.pixel(40 * 7 + 3, 40 * 7 + 3), Form1->board.back_color);
        QCOMPARE(Form1->Image1->picture().pixel(40 * 7 + 3, 40 * 7 + 3),
                 to_qcolor(Form1->board.back_color).rgb());
        QVERIFY(Form2->isHidden());
        QCOMPARE(Form2->Edit1->text(), text);
        QVERIFY(fixture->dialogs().messages.empty());
    }

    void zero_and_negative_counts_leave_the_bar_where_it_was() {
        prepare(QStringLiteral("3"));
        Form2->BitBtn1->click();
        press_calculate(*Form1);
        Form2->Edit1->setText(QStringLiteral("-5"));
        Form2->BitBtn1->click();
        // The second run adds no entry. If it moved the bar back to 0 first, a fourth position
        // would appear here.
        QCOMPARE(positions, (std::vector<int>{33, 67, 100}));
        QCOMPARE(Form1->ProgressBar1->value(), 100);
    }

    // Texts that do not convert: the message, the bar left visible, nothing computed, the
    // dialog open with its text.
    void conversion_errors_data() {
        QTest::addColumn<QString>("text");
        // Blanks are accepted before a number, as converted_counts() shows, but not after it.
        QTest::newRow("blank after") << QStringLiteral("3 ");
        QTest::newRow("plus alone") << QStringLiteral("+");
        QTest::newRow("minus alone") << QStringLiteral("-");
        QTest::newRow("letters") << QStringLiteral("abc");
        QTest::newRow("decimal point") << QStringLiteral("1.5");
        QTest::newRow("blanks alone") << QStringLiteral("   ");
    }
    void conversion_errors() {
        QFETCH(QString, text);
        prepare(text);
        const QImage before = Form1->Image1->picture();

        Form2->BitBtn1->click();

        const std::vector<Message>& messages = fixture->dialogs().messages;
        QCOMPARE(messages.size(), size_t(1));
        // The message quotes the text exactly as typed, with its blanks.
        QCOMPARE(messages[0].text, QStringLiteral("'%1' is not a valid integer value.").arg(text));
        QCOMPARE(messages[0].icon, QMessageBox::Critical);
        // The bar is already shown when the conversion fails, and it stays so until a later run
        // hides it.
        QVERIFY(!Form1->ProgressBar1->isHidden());
        QVERIFY(positions.empty());
        QCOMPARE(records_of(Form1->world), glider_after(0));
        QCOMPARE(Form1->Image1->picture(), before);
        QVERIFY(Form2->isVisible());
        QCOMPARE(Form2->Edit1->text(), text);
    }

    void a_later_run_hides_the_bar_left_by_an_error() {
        prepare(QStringLiteral("x"));
        Form2->BitBtn1->click();
        QVERIFY(!Form1->ProgressBar1->isHidden());
        // The failed run left the dialog open, so the text can be corrected and the button pressed
        // again without reopening it.
        Form2->Edit1->setText(QStringLiteral("1"));
        Form2->BitBtn1->click();
        QVERIFY(Form1->ProgressBar1->isHidden());
        QCOMPARE(records_of(Form1->world), glider_after(1));
    }

    void empty_text_does_nothing() {
        prepare(QString());
        VisibilityLog bar(Form1->ProgressBar1);
        Form2->BitBtn1->click();
        QVERIFY(Form1->ProgressBar1->isHidden());
        QVERIFY(Form2->isVisible());
        QVERIFY(positions.empty());
        QVERIFY(fixture->dialogs().messages.empty());
        QCOMPARE(records_of(Form1->world), glider_after(0));
        // The log proves more than isHidden() above: the bar was not even shown and hidden again
        // in between. Blanks alone are different and give a conversion error.
        QCOMPARE(bar.changes, QStringList());
    }

    // The run acts on no other input before it ends: a press on an empty square queued before
    // it, delivered while the windows are kept drawn, is discarded, not drawn then or after.
    void no_input_is_acted_on_during_the_run() {
        prepare(QStringLiteral("5"));
        const QPoint empty_square(40 * 7 + 3, 40 * 7 + 3);
        // postEvent() takes ownership of the event, so it must be created with new. It waits in
        // the queue until events are next processed, which happens during the run.
        QCoreApplication::postEvent(
            Form1->Image1, new QMouseEvent(QEvent::MouseButtonPress, empty_square,
                                           Form1->Image1->mapToGlobal(empty_square), Qt::LeftButton,
                                           Qt::LeftButton, {}));

        Form2->BitBtn1->click();
        // Gives a press that was merely put off a chance to arrive. If it were drawn, then or
        // during the run, the cells would differ from the glider's.
        QCoreApplication::processEvents();

        QCOMPARE(records_of(Form1->world), glider_after(5));
        QCOMPARE(positions, (std::vector<int>{20, 40, 60, 80, 100}));
    }

    void typed_count_runs_from_the_button() {
        prepare(QString());
        Form2->show();
        // The keys and the click below are sent to the widgets as a user would send them, so the
        // window has to be on the screen first.
        QVERIFY(QTest::qWaitForWindowExposed(Form2));
        QTest::keyClicks(Form2->Edit1, QStringLiteral("2"));
        QTest::mouseClick(Form2->BitBtn1, Qt::LeftButton);
        QCOMPARE(records_of(Form1->world), glider_after(2));
        QVERIFY(Form2->isHidden());
    }

    void reopening_offers_the_same_count() {
        prepare(QStringLiteral("4"));
        Form2->BitBtn1->click();
        press_calculate(*Form1);
        QVERIFY(Form2->isVisible());
        QCOMPARE(Form2->Edit1->text(), QStringLiteral("4"));
    }

    void calculate_while_open_only_stops_auto_run() {
        prepare(QStringLiteral("6"));
        // The position and the text both differ from the initial ones, so a second opening that
        // reset either of them would be noticed.
        Form2->move(300, 250);
        Form1->Timer1->switch_on();

        Form1->BitBtn2->click();

        QVERIFY(!Form1->Timer1->enabled());
        QVERIFY(Form2->isVisible());
        QCOMPARE(Form2->pos(), QPoint(300, 250));
        QCOMPARE(Form2->Edit1->text(), QStringLiteral("6"));
        QCOMPARE(records_of(Form1->world), glider_after(0));
        QVERIFY(Form1->ProgressBar1->isHidden());
    }

    void the_run_leaves_auto_run_alone() {
        prepare(QStringLiteral("2"));
        // Switched on only after prepare(), because opening the dialog with the Calculate button
        // stops the auto run.
        Form1->Timer1->switch_on();
        Form2->BitBtn1->click();
        QVERIFY(Form1->Timer1->enabled());
    }

    void closing_hides_and_keeps_the_text() {
        prepare(QStringLiteral("12"));
        // Closing without pressing the button must keep the text too, not just a finished run.
        QVERIFY(Form2->close());
        QVERIFY(Form2->isHidden());
        QVERIFY(Form2 != nullptr);
        press_calculate(*Form1);
        QCOMPARE(Form2->Edit1->text(), QStringLiteral("12"));
    }
};

QTEST_MAIN(TestForm2)
#include "form2_test.moc"
