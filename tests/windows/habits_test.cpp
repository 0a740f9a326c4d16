// SPDX-License-Identifier: GPL-3.0-or-later
// Habits of the desktop in the program's windows: Enter presses the focused button, a box that
// has the focus when its window opens has its text selected, Escape on a menu gives the focus
// back, the age box shows the start of a long text, the message box wraps a long message, and
// the Exit item's picture is shown at its full 35 x 35.
#include <memory>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTest>

#include "support/forms_fixture.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/controls/dialogs.h"
#include "windows/controls/pictures.h"

namespace {

void add_blinker(TForm1& form) {
    for (int x = 10; x <= 12; ++x)
        form.world.add_cell(x, 20, 0, 0);
}

bool blinker_is_vertical(const TForm1& form) {
    const life::World& world = form.world;
    return world.cells().size() == 3 && world.field()[19][11] && world.field()[20][11] &&
           world.field()[21][11];
}

// The bounding box of the picture's green in a grabbed image.
QRect green_box(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == picture_green)
                box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace

class HabitsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<FormsFixture> fixture;

    TForm1& form() { return fixture->form1(); }

private slots:
    void init() { fixture = std::make_unique<FormsFixture>(FormsFixture::Show::main_window); }
    void cleanup() { fixture.reset(); }

    // Enter and the keypad's Enter press the focused button of the main window; here "Далее".
    void enter_presses_the_focused_button_of_the_main_window() {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            form().world.clear_cells();
            form().world.reset_field();
            add_blinker(form());
            form().BitBtn1->setFocus();
            QTest::keyClick(form().BitBtn1, key,
                            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            QVERIFY2(blinker_is_vertical(form()), key == Qt::Key_Enter ? "Enter" : "Return");
        }
    }

    // "Размер": Enter on its OK button applies the size; Enter in its box still does nothing.
    void enter_presses_ok_of_the_size_window_but_not_from_its_box() {
        Form3->show();
        QVERIFY(QTest::qWaitForWindowActive(Form3));
        Form3->Edit1->setText(QStringLiteral("10"));
        QTest::keyClick(Form3->Edit1, Qt::Key_Return);
        QCOMPARE(form().world.cell_size(), 7);
        QVERIFY(Form3->isVisible());
        Form3->BitBtn1->setFocus();
        QTest::keyClick(Form3->BitBtn1, Qt::Key_Return);
        QCOMPARE(form().world.cell_size(), 10);
        QVERIFY(Form3->isHidden());
    }

    // The box that has the focus as its window opens has all its text selected, also when the
    // window is opened again, so typing replaces the text.
    void box_text_is_selected_when_its_window_opens() {
        struct Case {
            const char* name;
            QWidget* window;
            QLineEdit* box;
            QString text;
        };
        const Case cases[] = {
            {"Размер", Form3, Form3->Edit1, QStringLiteral("7")},
            {"Будущее", Form2, Form2->Edit1, QStringLiteral("25")},
        };
        for (const Case& c : cases) {
            c.box->setText(c.text);
            for (int opening = 0; opening < 2; ++opening) {
                c.window->show();
                QVERIFY2(QTest::qWaitForWindowActive(c.window), c.name);
                QVERIFY2(QApplication::focusWidget() == c.box, c.name);
                QTRY_VERIFY2(c.box->selectedText() == c.text, c.name);
                QTest::keyClicks(c.box, QStringLiteral("12"));
                QVERIFY2(c.box->text() == QStringLiteral("12"), c.name);
                c.box->setText(c.text);
                c.window->close();
            }
        }
    }

    // Escape closes a menu and the focus is back on "Далее", so Space presses it again.
    void escape_from_a_menu_gives_the_focus_back() {
        QVERIFY(QTest::qWaitForWindowActive(&form()));
        form().BitBtn1->setFocus();
        add_blinker(form());
        for (QMenu* menu : {form().N1, form().N5, form().N8}) {
            const QRect title = form().MainMenu1->actionGeometry(menu->menuAction());
            QTest::mouseClick(form().MainMenu1, Qt::LeftButton, {}, title.center());
            QTRY_VERIFY2(menu->isVisible(), qPrintable(menu->title()));
            QTest::keyClick(menu, Qt::Key_Escape);
            QTRY_VERIFY2(!menu->isVisible(), qPrintable(menu->title()));
            // The main window is active again (the offscreen platform leaves that to the test).
            form().activateWindow();
            QTRY_VERIFY2(QApplication::focusWidget() == form().BitBtn1, qPrintable(menu->title()));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(blinker_is_vertical(form()));
    }

    // An age text wider than the box shows its start, not its end.
    void age_box_shows_the_start_of_its_text() {
        form().Edit2->setFixedWidth(60);
        form().world.add_cell(3, 3, 0, 5);
        form().board.redraw_board();
        form().board.show_age(3 * 7 + 3, 3 * 7 + 3);
        form().refresh_board();
        QVERIFY(form().Edit2->text().startsWith(QString::fromUtf8(life::age_prefix())));
        QVERIFY(form().Edit2->fontMetrics().horizontalAdvance(form().Edit2->text()) > 60);
        QCOMPARE(form().Edit2->cursorPosition(), 0);
    }

    // A message with a run far wider than the screen, with and without blanks around it, is
    // wrapped inside a box that fits the screen: every line fits the label.
    void message_box_wraps_a_long_message() {
        const QString run(400, QLatin1Char('9'));
        const QString texts[] = {
            QStringLiteral("'%1' is not a valid integer value.").arg(run),
            QStringLiteral("'%1%1' is not a valid integer value.").arg(run),
            QStringLiteral("Invalid filename: /%1/%1/glider.cls").arg(run),
        };
        for (const QString& text : texts) {
            auto box =
                make_message_box({QStringLiteral("Жизнь"), text, QMessageBox::Critical}, &form());
            box->show();
            QVERIFY(QTest::qWaitForWindowExposed(box.get()));
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label != nullptr);
            QVERIFY(box->width() <= box->screen()->availableGeometry().width());
            const QRect needed = label->fontMetrics().boundingRect(
                QRect(0, 0, label->width(), 100000), Qt::TextWordWrap, label->text());
            QVERIFY2(needed.width() <= label->width(), qPrintable(text.left(40)));
            QVERIFY2(needed.height() <= label->height(), qPrintable(text.left(40)));
            QCOMPARE(label->text().remove(QChar(0x200B)), text);
        }
    }

    // Short runs stay as they are; a long run gets a break opportunity after every 16 characters.
    void breakable_marks_long_runs_only() {
        const QString zw(QChar(0x200B));
        const struct {
            QString text, expected;
        } cases[] = {
            {QString(), QString()},
            {QStringLiteral("File access denied"), QStringLiteral("File access denied")},
            {QString(16, u'a'), QString(16, u'a')},
            {QString(17, u'a'), QString(16, u'a') + zw + u'a'},
            {QString(33, u'b') + u' ' + QString(3, u'c'),
             QString(16, u'b') + zw + QString(16, u'b') + zw + u'b' + u' ' + QString(3, u'c')},
        };
        for (const auto& c : cases)
            QVERIFY2(breakable(c.text) == c.expected, qPrintable(c.text));
    }

    // The Exit item shows its cross at the picture's own size: the cross's green spans about
    // 25 of its 35 pixels, which a 16-pixel menu icon would shrink to about 12.
    void exit_item_shows_its_picture_at_35_pixels() {
        QVERIFY(QTest::qWaitForWindowActive(&form()));
        form().N1->popup(form().mapToGlobal(QPoint(0, 0)));
        QVERIFY(QTest::qWaitForWindowExposed(form().N1));
        const QRect item = form().N1->actionGeometry(form().N4);
        QVERIFY(item.height() >= 35);
        const QImage shown = form().N1->grab(item).toImage().convertToFormat(QImage::Format_RGB32);
        const QRect cross = green_box(shown);
        const QRect drawn = green_box(exit_bitmap().convertToFormat(QImage::Format_RGB32));
        QCOMPARE(cross.size(), drawn.size());
        form().N1->hide();
    }
};

QTEST_MAIN(HabitsTest)
#include "habits_test.moc"
