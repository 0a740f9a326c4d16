// SPDX-License-Identifier: GPL-3.0-or-later
// The scale factor the program runs at: the desktop's where the main window fits the screen at
// it, else the largest quarter step below it at which it fits. The test is registered on screens
// of 1920 × 1080 and 2560 × 1440 at factors the program chooses there, and at 1.5 on the smaller
// one, where it does not choose 1.5.
#include <memory>

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "support/forms_fixture.h"
#include "windows/screen_fit.h"

namespace {

// The factor chosen on a screen of `screen` device pixels at the desktop factor `desktop`.
qreal chosen(qreal desktop, QSize screen) {
    return fitting_scale_factor(desktop, framed(TForm1::layout_size()), screen);
}

}  // namespace

class ScaleFitTest : public QObject {
    Q_OBJECT

private slots:
    void chosen_factor_for_each_screen_and_desktop_factor() {
        // The window with its classic frame: 969 × 701 and the frame, at factor 1.
        QCOMPARE(framed(TForm1::layout_size()), QSize(977, 728));
        const struct {
            QSize screen;
            qreal desktop;
            qreal expected;
        } cases[] = {
            {{1920, 1080}, 1, 1},       {{1920, 1080}, 1.25, 1.25}, {{1920, 1080}, 1.5, 1.25},
            {{1920, 1080}, 2, 1.25},    {{1920, 1080}, 3, 1.25},    {{2560, 1440}, 1, 1},
            {{2560, 1440}, 1.25, 1.25}, {{2560, 1440}, 1.5, 1.5},   {{2560, 1440}, 2, 1.75},
            {{2560, 1440}, 3, 1.75},    {{1280, 800}, 1.5, 1},      {{1280, 800}, 1.05, 1.05},
            {{1366, 768}, 1.5, 1},      {{800, 600}, 2, 1},         {{3840, 2160}, 3, 2.75},
            {{3840, 2160}, 2.9, 2.9},   {{3840, 2160}, 2, 2},       {{1920, 1080}, 0.75, 0.75},
        };
        for (const auto& c : cases) {
            const qreal factor = chosen(c.desktop, c.screen);
            QVERIFY2(factor == c.expected, qPrintable(QStringLiteral("%1 × %2 at %3: %4, not %5")
                                                          .arg(c.screen.width())
                                                          .arg(c.screen.height())
                                                          .arg(c.desktop)
                                                          .arg(factor)
                                                          .arg(c.expected)));
        }
    }

    // At the factor of the registration: where the program would keep it, the whole window is on
    // the screen with nothing to scroll, "Выход" and both readouts included.
    void main_window_shows_all_of_itself_where_the_factor_is_kept() {
        FormsFixture fixture(FormsFixture::Show::main_window);
        TForm1& form = fixture.form1();
        const qreal ratio = form.devicePixelRatioF();
        const QSize screen = (QSizeF(form.screen()->availableGeometry().size()) * ratio).toSize();
        auto* scroller = qobject_cast<QScrollArea*>(form.centralWidget());
        QVERIFY(scroller != nullptr);
        if (chosen(ratio, screen) != ratio) {
            // Not a factor the program runs at: the window is larger than the screen.
            QVERIFY(form.minimumSize().width() < form.maximumSize().width());
            return;
        }
        QCOMPARE(form.size(), TForm1::layout_size());
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QVERIFY(!scroller->horizontalScrollBar()->isVisible());
        QVERIFY(!scroller->verticalScrollBar()->isVisible());
        const QSize outer = framed(form.size()) * ratio;
        QVERIFY2(outer.width() <= screen.width() && outer.height() <= screen.height(),
                 qPrintable(QStringLiteral("%1 × %2").arg(outer.width()).arg(outer.height())));
        for (QWidget* control :
             {static_cast<QWidget*>(form.BitBtn6), static_cast<QWidget*>(form.Edit1),
              static_cast<QWidget*>(form.Edit2), static_cast<QWidget*>(form.Image1)}) {
            const QRect place(control->mapTo(scroller->viewport(), QPoint(0, 0)), control->size());
            QVERIFY2(scroller->viewport()->rect().contains(place),
                     qPrintable(control->objectName()));
        }
    }
};

QTEST_MAIN(ScaleFitTest)
#include "scale_fit_test.moc"
