// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on the screen it opens on: where the layout fits, the window has exactly the
// layout's size and cannot be resized; on a smaller screen it opens within the screen, can be
// shrunk, never grows beyond the layout, and scrolls its client area. The test is registered
// with a large and a small screen.
#include <memory>

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "support/forms_fixture.h"
#include "windows/screen_fit.h"

class ScreenTest : public QObject {
    Q_OBJECT

private slots:
    void limits_for_each_room() {
        const QSize layout(969, 701);
        const struct {
            const char* name;
            QSize room;
            WindowLimits expected;
        } cases[] = {
            {"ample room", {1272, 997}, {layout, layout, layout}},
            {"exact room", layout, {layout, layout, layout}},
            {"one pixel too narrow", {968, 997}, {smallest_window, layout, {968, 701}}},
            {"one pixel too low", {1272, 700}, {smallest_window, layout, {969, 700}}},
            {"half-size screen", {632, 485}, {smallest_window, layout, {632, 485}}},
            {"tiny screen", {200, 100}, {{200, 100}, layout, {200, 100}}},
        };
        for (const auto& c : cases) {
            const WindowLimits limits = window_limits(layout, c.room);
            QVERIFY2(limits.minimum == c.expected.minimum, c.name);
            QVERIFY2(limits.maximum == c.expected.maximum, c.name);
            QVERIFY2(limits.initial == c.expected.initial, c.name);
        }
    }

    void main_window_fits_its_screen() {
        FormsFixture fixture(FormsFixture::Show::main_window);
        TForm1& form = fixture.form1();
        const QSize layout(969, 683 + form.MainMenu1->height());
        const QSize room = form.screen()->availableGeometry().size() - QSize(8, 27);
        auto* scroller = qobject_cast<QScrollArea*>(form.centralWidget());
        QVERIFY(scroller != nullptr);
        if (layout.width() <= room.width() && layout.height() <= room.height()) {
            QCOMPARE(form.minimumSize(), layout);
            QCOMPARE(form.maximumSize(), layout);
            QCOMPARE(form.size(), layout);
            QVERIFY(!scroller->horizontalScrollBar()->isVisible());
            QVERIFY(!scroller->verticalScrollBar()->isVisible());
            return;
        }
        QCOMPARE(form.maximumSize(), layout);
        QVERIFY(form.minimumSize().width() < layout.width());
        QVERIFY(form.width() <= room.width() && form.height() <= room.height());
        // The right-hand column can be scrolled into view: "Выход" included.
        scroller->ensureWidgetVisible(form.BitBtn6);
        const QRect exit(form.BitBtn6->mapTo(scroller->viewport(), QPoint(0, 0)),
                         form.BitBtn6->size());
        QVERIFY(scroller->viewport()->rect().contains(exit));
    }
};

QTEST_MAIN(ScreenTest)
#include "screen_test.moc"
