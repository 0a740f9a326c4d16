// SPDX-License-Identifier: GPL-3.0-or-later
// The board at the scale factor the test runs with (QT_SCALE_FACTOR, set by the test's
// registration: 1, 1.25, 1.5, 1.75, 2 and 2.5). At a whole factor every board pixel covers the
// same whole number of device pixels; at a fractional one the squares are drawn as large as the
// board's place allows with grid lines of the whole number below the factor. Either way all grid
// lines have one width and all squares one size, and a click lands in the square drawn under it.
#include <cmath>
#include <memory>
#include <vector>

#include <QTest>

#include "support/forms_fixture.h"
#include "support/pointer.h"
#include "windows/controls/image_view.h"

namespace {

// The lengths of the runs of equal pixels along a row or column, in order.
std::vector<int> run_lengths(const QImage& image, bool along_row, int at) {
    std::vector<int> runs;
    const int length = along_row ? image.width() : image.height();
    QRgb previous = 0;
    for (int i = 0; i < length; ++i) {
        const QRgb pixel = along_row ? image.pixel(i, at) : image.pixel(at, i);
        if (i == 0 || pixel != previous)
            runs.push_back(0);
        ++runs.back();
        previous = pixel;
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

    // Device pixels of one square of the default board (cell size 7): seven times the whole
    // factor, or at a fractional one the largest period that fits 111 × 96 squares in the
    // board's place (777 × 673 times the factor), and at least seven grid lines wide.
    void squares_fill_the_place_with_one_line_width() {
        TForm1& form = fixture->form1();
        const qreal ratio = form.Image1->devicePixelRatioF();
        const int line = form.Image1->scale();
        QCOMPARE(line, std::max(1, int(std::floor(ratio))));
        const bool whole = std::abs(ratio - line) < 1e-9;
        const int period = whole ? 7 * line : form.Image1->square_period();
        if (!whole) {
            const int room_width = int(std::floor(777 * ratio + 1e-9));
            const int room_height = int(std::floor(673 * ratio + 1e-9));
            QVERIFY2(period >= 7 * line, qPrintable(QString::number(period)));
            QVERIFY(111 * period <= room_width && 96 * period <= room_height);
            QVERIFY2(111 * (period + 1) > room_width || 96 * (period + 1) > room_height,
                     "a larger square would fit");
        }
        QCOMPARE(form.Image1->size(), QSize(int(std::ceil(111 * period / ratio - 1e-9)),
                                            int(std::ceil(96 * period / ratio - 1e-9))));

        const QImage shown = form.Image1->grab().toImage();
        QVERIFY(shown.width() >= 111 * period);
        for (bool along_row : {true, false}) {
            const int at = 5 * period + period / 2;  // through the middle of the sixth square
            const std::vector<int> runs = run_lengths(shown, along_row, at);
            const int squares = along_row ? 111 : 96;
            QVERIFY2(int(runs.size()) >= 2 * squares, along_row ? "row" : "column");
            for (int i = 0; i < 2 * squares; ++i) {
                const int expected = i % 2 == 0 ? line : period - line;  // grid line, then square
                QVERIFY2(runs[i] == expected,
                         qPrintable(QStringLiteral("%1 run %2 is %3 device pixels, not %4")
                                        .arg(along_row ? "row" : "column")
                                        .arg(i)
                                        .arg(runs[i])
                                        .arg(expected)));
            }
        }
    }

    // Pointer positions come in whole device-independent pixels, which stand for the device pixel
    // nearest to them. Clicks at the first and at the last such position that stands for a device
    // pixel inside a square (past its grid line), each on a square of its own.
    void a_click_lands_in_the_square_under_it() {
        TForm1& form = fixture->form1();
        const qreal ratio = form.Image1->devicePixelRatioF();
        const int line = form.Image1->scale();
        const int period =
            form.Image1->square_period() > 0 ? form.Image1->square_period() : 7 * line;
        const auto first = [&](int square) {
            return int(std::ceil((square * period + line - 0.5) / ratio - 1e-9));
        };
        const auto last = [&](int square) {
            return int(std::ceil(((square + 1) * period - 0.5) / ratio - 1e-9)) - 1;
        };
        // Sixteen squares in a row cover every way the grid can fall on the pixels at these
        // factors.
        struct Square {
            int x, y;
            bool at_first;
        };
        std::vector<Square> squares{{110, 95, false}};
        for (int k = 0; k < 16; ++k) {
            squares.push_back({k, k, true});
            squares.push_back({k, k + 20, false});
        }
        for (const Square& square : squares) {
            const QPoint at = square.at_first ? QPoint(first(square.x), first(square.y))
                                              : QPoint(last(square.x), last(square.y));
            pointer::click(form.Image1, at);
            QVERIFY2(form.world.field()[square.y][square.x] != nullptr,
                     qPrintable(QStringLiteral("square %1 %2 at %3 %4")
                                    .arg(square.x)
                                    .arg(square.y)
                                    .arg(at.x())
                                    .arg(at.y())));
        }
        QCOMPARE(form.world.cells().size(), squares.size());
    }

    // The device pixels of each picture pixel at a fractional factor: they start in order, each
    // grid line is `line` wide, and every device pixel shows the picture pixel it was placed for,
    // for the cell sizes from 1 to 150 and positions before and past the board.
    void grid_scale_maps_device_pixels_back_to_picture_pixels() {
        for (const int line : {1, 2}) {
            for (int cell = 1; cell <= 150; ++cell) {
                const QSize picture(777 / cell * cell, 672 / cell * cell);
                const GridScale grid = GridScale::fitting(cell, line, picture, QSize(1166, 1008));
                const QString name = QStringLiteral("cell %1 line %2").arg(cell).arg(line);
                QVERIFY2(grid.period >= cell * line, qPrintable(name));
                QVERIFY2(grid.to_device(cell) - grid.to_device(0) == grid.period, qPrintable(name));
                QVERIFY2(grid.to_device(1) - grid.to_device(0) == (cell == 1 ? grid.period : line),
                         qPrintable(name));
                for (int x = -2 * cell; x < 3 * cell; ++x) {
                    QVERIFY2(grid.to_device(x) < grid.to_device(x + 1),
                             qPrintable(name + QStringLiteral(" x %1").arg(x)));
                    for (int d = grid.to_device(x); d < grid.to_device(x + 1); ++d)
                        QVERIFY2(grid.to_picture(d) == x,
                                 qPrintable(name + QStringLiteral(" x %1 d %2").arg(x).arg(d)));
                }
            }
        }
    }
};

QTEST_MAIN(HiDpiTest)
#include "hidpi_test.moc"
