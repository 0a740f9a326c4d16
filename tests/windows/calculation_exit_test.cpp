// SPDX-License-Identifier: GPL-3.0-or-later
#include <vector>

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
};

QTEST_MAIN(CalculationExitTest)
#include "calculation_exit_test.moc"
