// SPDX-License-Identifier: GPL-3.0-or-later
// The board at the scale factor the test runs with (QT_SCALE_FACTOR, set by the test's
// registration: 1, 1.5, 2 and 2.5): every board pixel covers the same whole number of device
// pixels, so all grid lines have one width and all squares one size, and a click lands in the
// square drawn under it.
#include <cmath>
#include <memory>
#include <vector>

#include <QTest>

#include "support/forms_fixture.h"
#include "support/pointer.h"

namespace {

// The lengths of the runs of black and of non-black pixels along a row or column, in order.
std::vector<int> run_lengths(const QImage& image, bool along_row, int at) {
    std::vector<int> runs;
    const int length = along_row ? image.width() : image.height();
    bool previous_black = false;
    for (int i = 0; i < length; ++i) {
        const QRgb pixel = along_row ? image.pixel(i, at) : image.pixel(at, i);
        const bool black = qRed(pixel) == 0 && qGreen(pixel) == 0 && qBlue(pixel) == 0;
        if (i == 0 || black != previous_black)
            runs.push_back(0);
        ++runs.back();
        previous_black = black;
    }
    return runs;
}

}  // namespace

class HiDpiTest : public QObject {
    Q_OBJECT
    std::unique_ptr<FormsFixture> fixture;

private slots:
    void init() { fixture = std::make_unique<FormsFixture>(FormsFixture::Show::main_window); }
    void cleanup() { fixture.reset(); }

    void board_pixels_cover_whole_device_pixels() {
        TForm1& form = fixture->form1();
        const qreal ratio = form.Image1->devicePixelRatioF();
        const int scale = form.Image1->scale();
        QCOMPARE(scale, std::max(1, int(std::floor(ratio))));
        QCOMPARE(form.Image1->size(), QSize(int(std::ceil(777 * scale / ratio - 1e-9)),
                                            int(std::ceil(672 * scale / ratio - 1e-9))));

        const QImage shown = form.Image1->grab().toImage();
        QVERIFY(shown.width() >= 777 * scale);
        for (bool along_row : {true, false}) {
            const int at = (5 * 7 + 3) * scale;  // through the middle of the sixth square
            const std::vector<int> runs = run_lengths(shown, along_row, at);
            const int squares = along_row ? 111 : 96;
            QVERIFY2(int(runs.size()) >= 2 * squares, along_row ? "row" : "column");
            for (int i = 0; i < 2 * squares; ++i) {
                const int expected = i % 2 == 0 ? scale : 6 * scale;  // grid line, then square
                QVERIFY2(runs[i] == expected,
                         qPrintable(QStringLiteral("%1 run %2 is %3 device pixels, not %4")
                                        .arg(along_row ? "row" : "column")
                                        .arg(i)
                                        .arg(runs[i])
                                        .arg(expected)));
            }
        }
    }

    void a_click_lands_in_the_square_under_it() {
        TForm1& form = fixture->form1();
        const qreal zoom = form.Image1->scale() / form.Image1->devicePixelRatioF();
        const struct { int x, y; } squares[] = {{0, 0}, {20, 30}, {110, 95}};
        for (const auto& square : squares) {
            const QPointF middle((square.x * 7 + 4) * zoom, (square.y * 7 + 4) * zoom);
            pointer::click(form.Image1, middle.toPoint());
            QVERIFY2(form.world.field()[square.y][square.x] != nullptr,
                     qPrintable(QStringLiteral("square %1 %2").arg(square.x).arg(square.y)));
        }
        QCOMPARE(form.world.cells().size(), std::size_t(3));
    }
};

QTEST_MAIN(HiDpiTest)
#include "hidpi_test.moc"
