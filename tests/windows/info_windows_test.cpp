// SPDX-License-Identifier: GPL-3.0-or-later
#include <memory>

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "support/commands.h"
#include "support/forms_fixture.h"
#include "windows/Unit4.h"
#include "windows/Unit5.h"

namespace {

QStringList lines_of(const QPlainTextEdit* memo) {
    return memo->toPlainText().split(QLatin1Char('\n'));
}

// Whether every line of the box is laid out on one line of the screen.
bool no_line_wraps(const QPlainTextEdit* memo) {
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next())
        if (block.layout()->lineCount() != 1)
            return false;
    return true;
}

}  // namespace

class TestInfoWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<FormsFixture> fixture;

private slots:
    void init() { fixture = std::make_unique<FormsFixture>(); }
    void cleanup() { fixture.reset(); }

    void about_layout() {
        QCOMPARE(Form4->windowTitle(), QStringLiteral("О программе"));
        QVERIFY(Form4->isHidden());
        QCOMPARE(Form4->minimumSize(), Form4->maximumSize());
        QCOMPARE(Form4->size(), QSize(208 - 8, 184 - 27));
        QCOMPARE(Form4->pos(), QPoint(464, 203));
        QCOMPARE(Form4->palette().color(QPalette::Window), Form4->palette().color(QPalette::Light));
        QCOMPARE(Form4->Memo1->geometry(), QRect(0, 0, 200, 73));
        QCOMPARE(Form4->Memo2->geometry(), QRect(0, 72, 200, 75));
        QCOMPARE(Form4->BitBtn1->geometry(), QRect(32, 96, 129, 41));
        QCOMPARE(Form4->BitBtn1->text(), QStringLiteral("OK"));
        QCOMPARE(Form4->BitBtn1->iconSize(), QSize(50, 35));
        QVERIFY(!Form4->BitBtn1->icon().isNull());
        QVERIFY(!Form4->BitBtn1->isDefault());
        // The button stands in front of the lower part of Memo2.
        QCOMPARE(Form4->childAt(96, 130), Form4->BitBtn1);
        QCOMPARE(Form4->childAt(5, 80)->parentWidget(), Form4->Memo2);
        for (QPlainTextEdit* memo : {Form4->Memo1, Form4->Memo2}) {
            QVERIFY(memo->isReadOnly());
            QCOMPARE(memo->frameShape(), QFrame::NoFrame);
        }
        QVERIFY(!Form4->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(!Form4->testAttribute(Qt::WA_QuitOnClose));
    }

    void about_texts() {
        const QStringList credits = lines_of(Form4->Memo1);
        QCOMPARE(credits.size(), 4);
        QCOMPARE(credits[0], QString());
        for (int k = 1; k < 4; ++k) {
            QVERIFY2(credits[k].startsWith(QStringLiteral("   ")), qPrintable(credits[k]));
            QVERIFY2(!credits[k].trimmed().isEmpty(), qPrintable(credits[k]));
        }
        QCOMPARE(lines_of(Form4->Memo2),
                 QStringList({QStringLiteral("     Математическая игра \"Жизнь\" "),
                              QString(19, QLatin1Char(' '))}));
        const QFont credit_font = Form4->Memo1->font();
        QVERIFY(credit_font.bold());
        QCOMPARE(credit_font.pixelSize(), 13);
        QCOMPARE(Form4->Memo1->palette().color(QPalette::Text), QColor(128, 0, 128));
        QCOMPARE(Form4->Memo2->font().pixelSize(), 11);
        QVERIFY(!Form4->Memo2->font().bold());
        Form4->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form4));
        QVERIFY(no_line_wraps(Form4->Memo1));
        QVERIFY(no_line_wraps(Form4->Memo2));
        QCOMPARE(credits[3], QStringLiteral("   Версия " LIFE_VERSION));
        // The text of every line ends a margin before its box's right edge, in the font the box
        // shows.
        for (QPlainTextEdit* memo : {Form4->Memo1, Form4->Memo2}) {
            const QFontMetricsF metrics(memo->font());
            const qreal margin = memo->document()->documentMargin();
            for (const QString& line : lines_of(memo)) {
                const QString text = line.trimmed().isEmpty() ? QString() : line.trimmed();
                const qreal end =
                    metrics.horizontalAdvance(line.left(line.indexOf(text) + text.size()));
                QVERIFY2(end + 2 * margin <= 200 - about_margin, qPrintable(line));
            }
        }
    }

    void help_layout() {
        QCOMPARE(Form5->windowTitle(), QStringLiteral("Справка"));
        QVERIFY(Form5->isHidden());
        QCOMPARE(Form5->minimumSize(), Form5->maximumSize());
        QCOMPARE(Form5->size(), QSize(729 - 8, 645 - 27));
        QCOMPARE(Form5->pos(), QPoint(-4, -4));
        QCOMPARE(Form5->palette().color(QPalette::Window),
                 Form5->palette().color(QPalette::Button));
        QPlainTextEdit* memo = Form5->Memo1;
        QCOMPARE(memo->geometry(), QRect(0, 0, 721, 609));
        QVERIFY(memo->isReadOnly());
        QCOMPARE(memo->frameShadow(), QFrame::Sunken);
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QVERIFY(memo->font().bold());
        QCOMPARE(memo->font().pixelSize(), 16);
        QVERIFY(!Form5->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(!Form5->testAttribute(Qt::WA_QuitOnClose));
    }

    void help_text() {
        const QStringList lines = lines_of(Form5->Memo1);
        QCOMPARE(lines.size(), 59);
        QCOMPARE(lines[0], QStringLiteral(" Правила игры «Жизнь»"));
        QCOMPARE(lines[1], QString());
        for (int k = 0; k < lines.size(); ++k) {
            const QString where = QStringLiteral("line %1: %2").arg(k + 1).arg(lines[k]);
            QVERIFY2(lines[k].size() <= 71, qPrintable(where));
            QVERIFY2(!lines[k].endsWith(QLatin1Char(' ')), qPrintable(where));
            QVERIFY2(!(lines[k].isEmpty() && k > 0 && lines[k - 1].isEmpty()), qPrintable(where));
        }
        QVERIFY(!lines.last().isEmpty());
        Form5->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form5));
        QVERIFY(no_line_wraps(Form5->Memo1));
    }

    void memo_text_is_copied_but_not_changed() {
        Form1->N9->trigger();
        QVERIFY(QTest::qWaitForWindowActive(Form5));
        const QString text = Form5->Memo1->toPlainText();
        Form5->Memo1->setFocus();
        QTest::keyClicks(Form5->Memo1, QStringLiteral("xyz"));
        QTest::keyClick(Form5->Memo1, Qt::Key_Delete);
        QTest::keyClick(Form5->Memo1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Form5->Memo1, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Form5->Memo1->toPlainText(), text);
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
    }

    void menu_commands_show_the_windows() {
        Form1->N10->trigger();
        QVERIFY(Form4->isVisible());
        QVERIFY(Form5->isHidden());
        Form1->N9->trigger();
        QVERIFY(Form5->isVisible());
        QVERIFY(Form4->isVisible());
    }

    // The focus starts on the credits and Tab goes on to the title and the OK button.
    void about_focus_order() {
        choose_about(*Form1);
        QVERIFY(QTest::qWaitForWindowActive(Form4));
        QCOMPARE(QApplication::focusWidget(), Form4->Memo1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Form4->Memo2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Form4->BitBtn1);
    }

    // Escape never closes the About window; Enter closes it only while OK has the focus.
    void about_keys() {
        choose_about(*Form1);
        QVERIFY(QTest::qWaitForWindowActive(Form4));
        QTest::keyClick(Form4->Memo1, Qt::Key_Escape);
        QTest::keyClick(Form4->Memo1, Qt::Key_Return);
        QVERIFY(Form4->isVisible());
        Form4->BitBtn1->setFocus();
        QTest::keyClick(Form4->BitBtn1, Qt::Key_Escape);
        QVERIFY(Form4->isVisible());
        QTest::keyClick(Form4->BitBtn1, Qt::Key_Return);
        QVERIFY(Form4->isHidden());
    }

    void about_ok_and_title_bar_close_both_hide() {
        const QPointer<TForm4> form = Form4;
        choose_about(*Form1);
        QTest::mouseClick(Form4->BitBtn1, Qt::LeftButton);
        QVERIFY(form && Form4->isHidden());
        choose_about(*Form1);
        QVERIFY(Form4->isVisible());
        QVERIFY(Form4->close());
        QVERIFY(form && Form4->isHidden());
    }

    // Showing a shown window leaves it where it is; a hidden one comes back where it was last,
    // the help text at the scroll position where it was left.
    void windows_keep_their_place_data() {
        QTest::addColumn<int>("which");
        QTest::newRow("About") << 4;
        QTest::newRow("Help") << 5;
    }
    void windows_keep_their_place() {
        QFETCH(int, which);
        QWidget* form = which == 4 ? static_cast<QWidget*>(Form4) : Form5;
        QAction* command = which == 4 ? Form1->N10 : Form1->N9;
        command->trigger();
        form->move(150, 140);
        command->trigger();
        QCOMPARE(form->pos(), QPoint(150, 140));
        QVERIFY(form->close());
        command->trigger();
        QVERIFY(form->isVisible());
        QCOMPARE(form->pos(), QPoint(150, 140));
    }

    void help_keeps_its_scroll_position() {
        choose_help(*Form1);
        QVERIFY(QTest::qWaitForWindowExposed(Form5));
        QScrollBar* bar = Form5->Memo1->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum() / 2);
        const int position = bar->value();
        QVERIFY(Form5->close());
        choose_help(*Form1);
        QCOMPARE(bar->value(), position);
    }

    void windows_change_no_state_of_the_board() {
        Form1->world.add_cell(4, 4, 0, 0);
        Form1->board.redraw_board();
        Form1->refresh_board();
        const QImage before = Form1->Image1->picture();
        choose_help(*Form1);
        choose_about(*Form1);
        Form4->BitBtn1->click();
        QVERIFY(Form5->close());
        QCOMPARE(Form1->world.cells().size(), size_t(1));
        QCOMPARE(Form1->Image1->picture(), before);
    }
};

QTEST_MAIN(TestInfoWindows)
#include "info_windows_test.moc"
