// SPDX-License-Identifier: GPL-3.0-or-later
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>

#include "support/cells.h"
#include "support/commands.h"
#include "support/forms_fixture.h"
#include "support/pointer.h"
#include "windows/Unit3.h"

// "Опции" / "Размер поля…" and a board far larger than the window, driven as a user does.

namespace {

// Sets the size in the window as a user does: "По окну" off, the two boxes, "OK".
void choose_size(TForm1& form, int cols, int rows) {
    form.BoardSizeItem->trigger();
    BoardSizeWindow* window = form.board_size_window();
    window->FollowWindowBox->setChecked(false);
    window->ColsBox->setValue(cols);
    window->RowsBox->setValue(rows);
    QTest::mouseClick(window->OkButton, Qt::LeftButton);
}

void follow_window(TForm1& form) {
    form.BoardSizeItem->trigger();
    form.board_size_window()->FollowWindowBox->setChecked(true);
    QTest::mouseClick(form.board_size_window()->OkButton, Qt::LeftButton);
}

// The colour Image1 shows at the middle of board square (x, y), or nothing when the square is
// not in the part shown.
std::optional<QRgb> shown_square(const TForm1& form, int x, int y) {
    const int s = form.world.cell_size();
    const QPoint at((x - form.board.origin_col()) * s + s / 2,
                    (y - form.board.origin_row()) * s + s / 2);
    if (!form.Image1->picture().rect().contains(at))
        return std::nullopt;
    return form.Image1->picture().pixel(at);
}

QRgb rgb(life::Color color) {
    return qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

void wheel(QWidget* widget, QPoint at, QPoint delta, Qt::KeyboardModifiers keys) {
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), delta, Qt::NoButton, keys,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &event);
}

}  // namespace

class TestBoardSize : public QObject {
    Q_OBJECT

    std::unique_ptr<FormsFixture> fixture;

private slots:
    void init() { fixture = std::make_unique<FormsFixture>(FormsFixture::Show::main_window); }
    void cleanup() { fixture.reset(); }

    // The window opens on "По окну" with the window's board's size and its boxes greyed out.
    void the_window_shows_the_board_follows_the_window() {
        TForm1& form = fixture->form1();
        QCOMPARE(form.BoardSizeItem->text(), QStringLiteral("Размер поля…"));
        form.BoardSizeItem->trigger();
        BoardSizeWindow* window = form.board_size_window();
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Размер поля"));
        QCOMPARE(window->FollowWindowBox->text(), QStringLiteral("По окну"));
        QVERIFY(window->FollowWindowBox->isChecked());
        QCOMPARE(window->ColsBox->value(), 111);
        QCOMPARE(window->RowsBox->value(), 96);
        QVERIFY(!window->ColsBox->isEnabled());
        QCOMPARE(window->ColsBox->maximum(), 4096);
        QCOMPARE(window->RowsBox->minimum(), 1);
        window->FollowWindowBox->setChecked(false);
        QVERIFY(window->RowsBox->isEnabled());
    }

    // A chosen size keeps the cells that lie on it, is one undo step, and "По окну" goes back
    // to the window's board, dropping what lies beyond it.
    void a_chosen_size_keeps_the_cells_and_is_one_undo_step() {
        TForm1& form = fixture->form1();
        pointer::click(form.Image1, square(form, 5, 5));
        pointer::click(form.Image1, square(form, 110, 95));
        choose_size(form, 2048, 60);
        QVERIFY(!form.board_size_window()->isVisible());
        QCOMPARE(form.world.chosen_size(), (life::BoardSize{2048, 60}));
        QCOMPARE(form.world.cols(), 2048);
        QCOMPARE(positions(form), (Positions{{5, 5}}));
        // The picture stays within the window.
        QCOMPARE(form.board.image1.width(), 777);
        QCOMPARE(form.board.image1.height(), 420);
        QCOMPARE(form.board.image1.surface().width() * form.board.image1.surface().height(),
                 777 * 672);
        QCOMPARE(shown_square(form, 5, 5), rgb(form.board.cell_color));

        form.pan_board(2000 * 7, 0);
        QCOMPARE(form.board.origin_col(), 2048 - 111);
        pointer::click(form.Image1, QPoint((2000 - 1937) * 7 + 3, 50 * 7 + 3));
        QCOMPARE(positions(form), (Positions{{5, 5}, {2000, 50}}));
        follow_window(form);
        QVERIFY(!form.world.chosen_size().has_value());
        QCOMPARE(form.world.cols(), 111);
        QCOMPARE(positions(form), (Positions{{5, 5}}));

        form.UndoClick();
        QCOMPARE(form.world.chosen_size(), (life::BoardSize{2048, 60}));
        QCOMPARE(positions(form), (Positions{{5, 5}, {2000, 50}}));
        form.UndoClick();  // the stroke
        QCOMPARE(positions(form), (Positions{{5, 5}}));
        form.UndoClick();
        QVERIFY(!form.world.chosen_size().has_value());
        QCOMPARE(positions(form), (Positions{{5, 5}, {110, 95}}));
        QCOMPARE(shown_square(form, 110, 95), rgb(form.board.cell_color));
    }

    // On a chosen size the cell size only says how big a square is drawn.
    void the_cell_size_keeps_a_chosen_boards_cells() {
        TForm1& form = fixture->form1();
        choose_size(form, 500, 400);
        put_cells(form, {{3, 4}, {60, 50}});
        press_next(form);
        choose_sizes(form);
        Form3->Edit1->setText(QStringLiteral("12"));
        Form3->BitBtn1Click();
        QCOMPARE(form.world.cell_size(), 12);
        QCOMPARE(form.world.cols(), 500);
        QCOMPARE(form.board.generation, std::int64_t{1});
        QCOMPARE(form.world.cells().size(), std::size_t{0});  // two lone cells died
        put_cells(form, {{3, 4}});
        Form3->Edit1->setText(QStringLiteral("2"));
        Form3->BitBtn1Click();
        QCOMPARE(positions(form), (Positions{{3, 4}}));
        QCOMPARE(form.board.image1.width(), 776);
        QCOMPARE(shown_square(form, 3, 4), rgb(form.board.cell_color));
    }

    // A 4096 x 4096 board is drawn from the part shown, at several cell sizes: its far corner
    // comes into view when the board is panned there, and the pointer draws on the square under
    // it wherever the part shown starts.
    void a_big_board_is_drawn_and_edited_wherever_it_is_shown() {
        TForm1& form = fixture->form1();
        choose_size(form, 4096, 4096);
        put_cells(form, {{2, 2}, {4095, 4095}, {4000, 10}});
        for (const int size : {2, 7, 30}) {
            choose_sizes(form);
            Form3->Edit1->setText(QString::number(size));
            Form3->BitBtn1Click();
            const QString at = QStringLiteral("cell size %1").arg(size);
            QCOMPARE(form.board.origin_col(), 0);
            QVERIFY2(shown_square(form, 2, 2) == rgb(form.board.cell_color), qPrintable(at));
            QVERIFY2(!shown_square(form, 4095, 4095), qPrintable(at));
            form.pan_board(4096 * size, 4096 * size);
            QCOMPARE(form.board.origin_col(), 4096 - 777 / size);
            QCOMPARE(form.board.origin_row(), 4096 - 673 / size);
            QVERIFY2(shown_square(form, 4095, 4095) == rgb(form.board.cell_color), qPrintable(at));
            QVERIFY2(shown_square(form, 4094, 4095) == rgb(form.board.back_color), qPrintable(at));
            form.pan_board(-4096 * size, -4096 * size);
        }
        form.pan_board(3990 * 30, 0);
        QCOMPARE(form.board.origin_col(), 3990);
        const QPoint inside((4001 - 3990) * 30 + 15, 10 * 30 + 15);
        pointer::click(form.Image1, inside);
        QVERIFY(positions(form).count({4001, 10}) == 1);
        QCOMPARE(shown_square(form, 4001, 10), rgb(form.board.cell_color));
        pointer::move(form.Image1, QPoint((4000 - 3990) * 30 + 15, 10 * 30 + 15));
        QCOMPARE(form.Edit2->text(), QStringLiteral("Возраст этой клетки 0"));
    }

    // The wheel pans a chosen board at zoom 1; on the window's board it is not the board's.
    void the_wheel_pans_a_chosen_board() {
        TForm1& form = fixture->form1();
        wheel(form.Image1, QPoint(100, 100), QPoint(0, -120), Qt::NoModifier);
        QCOMPARE(form.board.origin_row(), 0);
        choose_size(form, 1000, 1000);
        wheel(form.Image1, QPoint(100, 100), QPoint(0, -240), Qt::NoModifier);
        QVERIFY(form.board.origin_row() > 0);
        QCOMPARE(form.board.origin_col(), 0);
        wheel(form.Image1, QPoint(100, 100), QPoint(0, -120), Qt::ShiftModifier);
        QVERIFY(form.board.origin_col() > 0);
    }
};

QTEST_MAIN(TestBoardSize)
#include "board_size_test.moc"
