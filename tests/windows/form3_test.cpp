// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <memory>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "support/commands.h"
#include "support/forms_fixture.h"
#include "windows/Unit3.h"

namespace {

// Three cells are enough to tell an emptied board from an untouched one, and the count box shows 3
// for them.
void add_cells(life::World& world) {
    world.add_cell(3, 4, 0, 0);
    world.add_cell(4, 4, 0, 0);
    world.add_cell(5, 4, 0, 0);
}

}  // namespace

// An accepted size gives a new, empty board and hides the window. A size out of range or a text
// that is no number leaves the board and its picture alone and keeps the window open; only the
// latter brings up a message.
class TestForm3 : public QObject {
    Q_OBJECT

    std::unique_ptr<FormsFixture> fixture;

    // Three cells on the board and the count box showing them; the size window open.
    void prepare() {
        add_cells(Form1->world);
        Form1->board.redraw_board();
        // Cells added directly to the world do not update the count box, so it is brought up to
        // date here. size_ten_gives_an_empty_grid() relies on it showing 3 before the change.
        Form1->board.show_count();
        Form1->refresh_board();
        choose_sizes(*Form1);
    }

    // Sets the text from code and clicks the button directly, so it needs neither keyboard focus
    // nor an active window.
    void press_ok(const QString& text) {
        Form3->Edit1->setText(text);
        Form3->BitBtn1->click();
    }

private slots:
    void init() { fixture = std::make_unique<FormsFixture>(); }
    void cleanup() { fixture.reset(); }

    void layout() {
        QCOMPARE(Form3->windowTitle(), QStringLiteral("Размер"));
        QVERIFY(Form3->isHidden());
        QCOMPARE(Form3->minimumSize(), Form3->maximumSize());
        QCOMPARE(Form3->size(), QSize(177 - 8, 153 - 27));
        QCOMPARE(Form3->pos(), QPoint(192, 120));
        QCOMPARE(Form3->Label1->pos(), QPoint(24, 8));
        QCOMPARE(Form3->Label1->height(), 13);
        // The label is at least 121 wide and grows with the font. At 121 its right edge is 24 +
        // 121 - 1 = 144, inside the window's width of 169.
        QCOMPARE(Form3->Label1->width(), std::max(121, Form3->Label1->sizeHint().width()));
        QVERIFY(Form3->Label1->geometry().right() < Form3->width());
        QCOMPARE(Form3->Label1->text(), QStringLiteral("Введите размер клетки"));
        QCOMPARE(Form3->Edit1->geometry(), QRect(24, 32, 121, 21));
        // The box starts with the same size the board starts with.
        QCOMPARE(Form3->Edit1->text(), QStringLiteral("7"));
        QVERIFY(!Form3->Edit1->isReadOnly());
        QCOMPARE(Form3->BitBtn1->geometry(), QRect(32, 64, 105, 41));
        QCOMPARE(Form3->BitBtn1->text(), QStringLiteral("OK"));
        QVERIFY(!Form3->BitBtn1->icon().isNull());
        QCOMPARE(Form3->BitBtn1->iconSize(), QSize(50, 35));
        // With both flags off, Enter in the text box does not press OK. The next test checks this
        // with real key presses.
        QVERIFY(!Form3->BitBtn1->isDefault());
        QVERIFY(!Form3->BitBtn1->autoDefault());
        QVERIFY(!Form3->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(!Form3->testAttribute(Qt::WA_QuitOnClose));
    }

    void focus_starts_in_the_box_and_enter_there_applies_nothing() {
        prepare();
        // Qt reports a focus widget only while one of the application's windows is active, so the
        // check below has to wait for that.
        QVERIFY(QTest::qWaitForWindowActive(Form3));
        QCOMPARE(QApplication::focusWidget(), Form3->Edit1);
        // OK would accept 10, so a key press that reached the button would show as a changed cell
        // size and an emptied board.
        Form3->Edit1->setText(QStringLiteral("10"));
        // Return is the main key and Enter the one on the keypad; Qt gives them different codes,
        // so both are tried.
        QTest::keyClick(Form3->Edit1, Qt::Key_Return);
        QTest::keyClick(Form3->Edit1, Qt::Key_Enter);
        QCOMPARE(Form1->world.cell_size(), 7);
        QCOMPARE(Form1->world.cells().size(), size_t(3));
        QVERIFY(Form3->isVisible());
    }

    void accepted_sizes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");
        // 2 and 150 are the ends of the accepted range; the sizes next to them, 1 and 151, are in
        // refused_sizes_data().
        QTest::newRow("2") << QStringLiteral("2") << 2;
        QTest::newRow("150") << QStringLiteral("150") << 150;
        // Choosing the present size is not skipped: it clears the board like any other accepted
        // size.
        QTest::newRow("the size already set") << QStringLiteral("7") << 7;
        QTest::newRow("blanks before 12") << QStringLiteral("  12") << 12;
    }
    void accepted_sizes() {
        QFETCH(QString, text);
        QFETCH(int, size);
        prepare();
        press_ok(text);
        QCOMPARE(Form1->world.cell_size(), size);
        QCOMPARE(Form1->world.rows(), 673 / size);
        QCOMPARE(Form1->world.cols(), 777 / size);
        // The integer division comes first and drops the part of a square that doesn't fit. Size
        // 150 gives 777 / 150 = 5 columns and 673 / 150 = 4 rows, so 750 x 600 pixels.
        QCOMPARE(Form1->Image1->size(), QSize(777 / size * size, 673 / size * size));
        QVERIFY(Form1->world.cells().empty());
        QVERIFY(Form3->isHidden());
        // The box keeps what was typed, including leading blanks, and not the number read from it.
        QCOMPARE(Form3->Edit1->text(), text);
        QVERIFY(fixture->dialogs().messages.empty());
    }

    void refused_sizes_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("1") << QStringLiteral("1");
        QTest::newRow("151") << QStringLiteral("151");
        QTest::newRow("0") << QStringLiteral("0");
        QTest::newRow("-7") << QStringLiteral("-7");
    }
    void refused_sizes() {
        QFETCH(QString, text);
        prepare();
        const QImage before = Form1->Image1->picture();
        press_ok(text);
        QCOMPARE(Form1->world.cell_size(), 7);
        QCOMPARE(Form1->world.cells().size(), size_t(3));
        QCOMPARE(Form1->Image1->size(), QSize(777, 672));
        QCOMPARE(Form1->Image1->picture(), before);
        QVERIFY(Form3->isVisible());
        // A number out of range is refused without a message; the window staying open is the only
        // sign.
        QVERIFY(fixture->dialogs().messages.empty());
    }

    void conversion_errors_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("letters") << QStringLiteral("abc");
        // Empty text is an error here, whereas the dialog for the number of generations ignores
        // it.
        QTest::newRow("empty") << QString();
        QTest::newRow("blank after") << QStringLiteral("10 ");
    }
    void conversion_errors() {
        QFETCH(QString, text);
        prepare();
        const QImage before = Form1->Image1->picture();
        press_ok(text);
        const std::vector<Message>& messages = fixture->dialogs().messages;
        QCOMPARE(messages.size(), size_t(1));
        QCOMPARE(messages[0].text, QStringLiteral("'%1' is not a valid integer value.").arg(text));
        QCOMPARE(Form1->world.cell_size(), 7);
        QCOMPARE(Form1->world.cells().size(), size_t(3));
        QCOMPARE(Form1->Image1->picture(), before);
        QVERIFY(Form3->isVisible());
        // The rejected text stays in the box so that it can be corrected.
        QCOMPARE(Form3->Edit1->text(), text);
    }

    // Size 10: a 770 x 670 board of 77 x 67 empty squares, every pixel of it as the grid rule
    // says; the count box keeps the old count until the next pointer move.
    void size_ten_gives_an_empty_grid() {
        prepare();
        QCOMPARE(Form1->Edit1->text(), QStringLiteral("3"));
        press_ok(QStringLiteral("10"));

        QCOMPARE(Form1->world.cols(), 77);
        QCOMPARE(Form1->world.rows(), 67);
        QCOMPARE(Form1->Image1->size(), QSize(770, 670));
        // The field is indexed by row first: 67 rows, each with 77 columns.
        QCOMPARE(Form1->world.field().size(), size_t(67));
        QCOMPARE(Form1->world.field()[0].size(), size_t(77));
        const QImage& picture = Form1->Image1->picture();
        const QRgb grid = qRgb(0, 0, 0);
        const QRgb back = to_qcolor(Form1->board.back_color).rgb();
        // Counts the wrong pixels and compares once at the end, instead of running a check for
        // each of the 770 x 670 = 515900 pixels.
        int wrong = 0;
        // A pixel belongs to the grid when either coordinate is a multiple of 10: (20, 5) is on a
        // line, while (25, 15) is inside a square.
        for (int y = 0; y < 670; ++y)
            for (int x = 0; x < 770; ++x)
                wrong += picture.pixel(x, y) != (x % 10 == 0 || y % 10 == 0 ? grid : back);
        QCOMPARE(wrong, 0);

        QCOMPARE(Form1->Edit1->text(), QStringLiteral("3"));
        // Pixel (55, 55) lies in square (5, 5). The move is made with no button held, so it
        // updates the count without drawing a cell.
        Form1->Image1MouseMove(Qt::NoButton, Qt::NoModifier, 55, 55);
        QCOMPARE(Form1->Edit1->text(), QStringLiteral("0"));
    }

    void the_box_keeps_its_text_between_openings() {
        prepare();
        Form3->Edit1->setText(QStringLiteral("12"));
        // Closing is not pressing OK, so 12 stays in the box without being applied.
        QVERIFY(Form3->close());
        QVERIFY(Form3->isHidden());
        Form1->N13->trigger();
        QVERIFY(Form3->isVisible());
        QCOMPARE(Form3->Edit1->text(), QStringLiteral("12"));
    }

    void loading_another_size_leaves_the_box_alone() {
        QFile file(fixture->path(QStringLiteral("ten.cls")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("10\r\n3 4");
        // Closing the file flushes its bytes before Open reads it.
        file.close();
        fixture->dialogs().open_answers.push_back(file.fileName());
        choose_open(*Form1);
        QCOMPARE(Form1->world.cell_size(), 10);
        // The box holds what was last put into it and does not follow the board, so it still says
        // 7 while the cell size is 10.
        QCOMPARE(Form3->Edit1->text(), QStringLiteral("7"));
    }

    void showing_it_again_while_open_changes_nothing() {
        prepare();
        Form3->move(400, 300);
        // 33 would be an accepted size, so the last check shows that opening the window again does
        // not apply the text.
        Form3->Edit1->setText(QStringLiteral("33"));
        choose_sizes(*Form1);
        QCOMPARE(Form3->pos(), QPoint(400, 300));
        QCOMPARE(Form3->Edit1->text(), QStringLiteral("33"));
        QCOMPARE(Form1->world.cell_size(), 7);
    }

    void auto_run_goes_on_after_a_size_change() {
        prepare();
        // The new size clears the board, but the timer must keep running over the empty one.
        Form1->Timer1->switch_on();
        press_ok(QStringLiteral("20"));
        QVERIFY(Form1->Timer1->enabled());
    }
};

QTEST_MAIN(TestForm3)
#include "form3_test.moc"
