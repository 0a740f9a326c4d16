// SPDX-License-Identifier: GPL-3.0-or-later
#include <random>
#include <vector>

#include <QFile>

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "model/world.h"
#include "support/commands.h"
#include "support/forms_fixture.h"
#include "tests/support/cell_list.h"
#include "windows/Unit2.h"

using life::testing::CellRecord;
using life::testing::records_of;

namespace {

// Opens a third of the board's squares at cell size 2, at random: about 43,000 cells that take
// thousands of generations to settle.
void open_soup(FormsFixture& fixture) {
    QByteArray text = "2\n";
    std::mt19937 rng(19);
    for (int y = 0; y < 336; ++y)
        for (int x = 0; x < 388; ++x)
            if (rng() % 3 == 0)
                text += QByteArray::number(x) + ' ' + QByteArray::number(y) + '\n';
    QFile file(fixture.path(QStringLiteral("soup.cls")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    fixture.dialogs().open_answers = {file.fileName()};
    choose_open(*Form1);
    QVERIFY(Form1->world.cells().size() > 40000);
}

// Presses "Выход" with the pointer, through the main window as the window system delivers it.
void click_exit_button() {
    QWidget* window = Form1->BitBtn6->window();
    const QPoint at = Form1->BitBtn6->mapTo(window, Form1->BitBtn6->rect().center());
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
}

// While it lives, ends the event loop with status 2 if the program has not ended by itself
// within a minute (a hang; a sanitizer build on a loaded machine needs a few seconds).
class HangGuard {
public:
    HangGuard() {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [] { QCoreApplication::exit(2); });
        timer_.start(60000);
    }

private:
    QTimer timer_;
};

}  // namespace

// Closing the main window during a run ends the program: the event loop that the program runs
// in returns as soon as the run has seen the close, long before a million generations.
class CalculationExitTest : public QObject {
    Q_OBJECT

private slots:
    void closing_the_main_window_during_a_run_ends_the_program() {
        FormsFixture fixture(FormsFixture::Show::main_window);
        for (auto [x, y] : {std::pair{11, 10}, {12, 11}, {10, 12}, {11, 12}, {12, 12}})
            Form1->world.add_cell(x, y, 0, 0);
        press_calculate(*Form1);
        Form2->Edit1->setText(QStringLiteral("1000000"));
        const std::vector<CellRecord> before = records_of(Form1->world);
        int reports = 0;
        connect(Form1->ProgressBar1, &QProgressBar::valueChanged, this, [&] { ++reports; });
        bool handler_returned = false;
        QTimer::singleShot(0, this, [&] {
            QCoreApplication::postEvent(Form1->windowHandle(), new QCloseEvent);
            Form2->BitBtn1Click();
            handler_returned = true;
        });

        const int status = QApplication::exec();

        QCOMPARE(status, 0);
        QVERIFY(handler_returned);
        QVERIFY(Form1->isHidden());
        QVERIFY2(reports < 100, "the run stopped at the close");
        QCOMPARE(records_of(Form1->world), before);
    }

    // "Выход" pressed with the pointer while a "Просчитать" run goes on: the run stops, its
    // handler returns and the program ends.
    void exit_button_during_a_calculation_ends_the_program() {
        FormsFixture fixture(FormsFixture::Show::main_window);
        open_soup(fixture);
        press_calculate(*Form1);
        Form2->Edit1->setText(QStringLiteral("2147483647"));
        int reports = 0;
        connect(Form1->ProgressBar1, &QProgressBar::valueChanged, this, [&] {
            if (++reports == 1)
                QTimer::singleShot(0, this, [] { click_exit_button(); });
        });
        bool handler_returned = false;
        QTimer::singleShot(0, this, [&] {
            Form2->BitBtn1Click();
            handler_returned = true;
        });
        const HangGuard guard;

        const int status = QApplication::exec();

        QCOMPARE(status, 0);
        QVERIFY(handler_returned);
        QVERIFY(Form1->isHidden());
        QVERIFY2(reports >= 1, "the button was pressed during the run");
    }

    // "Выход" pressed with the pointer while an auto-run goes on: the program ends.
    void exit_button_during_an_auto_run_ends_the_program() {
        FormsFixture fixture(FormsFixture::Show::main_window);
        open_soup(fixture);
        int steps = 0;
        connect(Form1->Edit1, &QLineEdit::textChanged, this, [&] {
            if (++steps == 3)
                QTimer::singleShot(0, this, [] { click_exit_button(); });
        });
        press_auto(*Form1);
        const HangGuard guard;

        const int status = QApplication::exec();

        QCOMPARE(status, 0);
        QVERIFY(Form1->isHidden());
        QVERIFY2(steps >= 3, "the button was pressed during the run");
    }
};

QTEST_MAIN(CalculationExitTest)
#include "calculation_exit_test.moc"
