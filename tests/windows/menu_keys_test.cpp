// SPDX-License-Identifier: GPL-3.0-or-later
#include <memory>

#include <QApplication>
#include <QMenu>
#include <QTest>

#include "support/forms_fixture.h"
#include "windows/Unit4.h"

// The menu bar from the keyboard alone: F10 opens the first menu, the arrows go from menu to
// menu and through the items, Return runs the item.

class MenuKeysTest : public QObject {
    Q_OBJECT
    std::unique_ptr<FormsFixture> fixture;

    static QWidget* open_menu() { return QApplication::activePopupWidget(); }
    static void press(Qt::Key key) {
        QWidget* target = open_menu() != nullptr ? open_menu() : QApplication::focusWidget();
        QVERIFY(target != nullptr);
        QTest::keyClick(target, key);
    }

private slots:
    void init() {
        fixture = std::make_unique<FormsFixture>(FormsFixture::Show::main_window);
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
    }
    void cleanup() {
        while (open_menu() != nullptr)
            open_menu()->close();
        fixture.reset();
    }

    // F10, then Right through every menu of the bar and round to the first again.
    void f10_opens_the_first_menu_and_arrows_walk_the_bar() {
        QList<QMenu*> menus;
        for (QAction* item : Form1->MainMenu1->actions())
            if (item->menu() != nullptr && item->isVisible())
                menus << item->menu();
        QVERIFY(menus.size() >= 5);
        press(Qt::Key_F10);
        QTRY_COMPARE(open_menu(), static_cast<QWidget*>(menus.first()));
        for (int i = 1; i <= menus.size(); ++i) {
            press(Qt::Key_Right);
            QMenu* expected = menus[i % menus.size()];
            QTRY_VERIFY2(open_menu() == expected, qPrintable(expected->title()));
        }
        press(Qt::Key_Left);
        QTRY_VERIFY2(open_menu() == menus.last(), qPrintable(menus.last()->title()));
        press(Qt::Key_Escape);
        QTRY_VERIFY(open_menu() == nullptr);
    }

    // "Помощь" / "О программе" without the pointer: F10, Left to the last menu, Down until the
    // item is marked, Return.
    void an_item_runs_from_the_keyboard() {
        QVERIFY(!Form4->isVisible());
        press(Qt::Key_F10);
        QTRY_VERIFY(open_menu() == Form1->N1);
        press(Qt::Key_Left);
        QTRY_VERIFY(open_menu() == Form1->N8);
        for (int i = 0; i < Form1->N8->actions().size() && Form1->N8->activeAction() != Form1->N10;
             ++i)
            press(Qt::Key_Down);
        QCOMPARE(Form1->N8->activeAction(), Form1->N10);
        press(Qt::Key_Return);
        QTRY_VERIFY(Form4->isVisible());
    }
};

QTEST_MAIN(MenuKeysTest)
#include "menu_keys_test.moc"
