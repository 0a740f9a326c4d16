// SPDX-License-Identifier: GPL-3.0-or-later
// Dying squares in the main window under a rule with dying states, set through the rule window:
// drawing and erasing on them with real pointer events, the count and age readouts over them,
// the pointer's reading of their colours whatever the two colours are, and the paste preview of
// a pattern with dying squares.
#include <memory>
#include <optional>
#include <utility>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "board/board.h"
#include "support/commands.h"
#include "support/forms_fixture.h"
#include "support/pointer.h"
#include "windows/controls/dialogs.h"
#include "windows/rule_window.h"

namespace {

QRgb shown_at(const TForm1& form, int x, int y) {
    return form.Image1->picture().pixel(square(form, x, y));
}

QRgb rgb_of(life::Color color) { return to_qcolor(color).rgb(); }

// The two colours of a case, and its name.
struct Colours {
    const char* name;
    life::Color back;
    life::Color cell;
};

}  // namespace

class DyingSquaresTest : public QObject {
    Q_OBJECT
    std::unique_ptr<FormsFixture> fixture;
    TForm1* form = nullptr;

    // "Опции" / "Правило…", the text typed, "OK".
    void set_rule(const char* text) {
        form->RuleItem->trigger();
        RuleWindow* window = form->rule_window();
        window->RuleBox->setText(QString::fromUtf8(text));
        window->OkButton->click();
        QVERIFY2(!window->isVisible(), text);
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
    }
    // A domino drawn at (10, 10) and (11, 10), then one step of B2/S/C3: both cells start dying
    // and the four squares beside them with two live neighbours are born.
    void domino_stepped() {
        pointer::click(form->Image1, square(*form, 10, 10));
        pointer::click(form->Image1, square(*form, 11, 10));
        press_next(*form);
        QCOMPARE(form->world.state_at(10, 10), 2);
        QCOMPARE(form->world.state_at(11, 10), 2);
        const std::pair<int, int> born[] = {{10, 9}, {11, 9}, {10, 11}, {11, 11}};
        for (const auto& [x, y] : born)
            QCOMPARE(form->world.state_at(x, y), 1);
        QCOMPARE(form->world.cells().size(), std::size_t(4));
    }
    // The count readout after a move of the pointer without a button, as the user sees it.
    QString count_after_a_move() {
        pointer::move(form->Image1, square(*form, 40, 40));
        return form->Edit1->text();
    }
    QString age_over(int x, int y) {
        pointer::move(form->Image1, square(*form, x, y));
        return form->Edit2->text();
    }

private slots:
    void init() {
        fixture = std::make_unique<FormsFixture>(FormsFixture::Show::main_window);
        form = &fixture->form1();
        QVERIFY(QTest::qWaitForWindowActive(form));
        set_rule("B2/S/C3");
    }
    void cleanup() { fixture.reset(); }

    // Under every pair of colours, near black and near each other included, a dying square
    // reads as neither live, empty nor grid: drawing on it makes it live, erasing on it or on a
    // live square empties it, and a press on the grid beside it changes nothing.
    void drawing_and_erasing_on_dying_squares_under_any_colours() {
        const Colours cases[] = {
            {"default colours", life::default_back_color, life::default_cell_color},
            {"near black", 0x000001u, 0x010101u},
            {"near white", 0xFFFFFFu, 0xFEFFFFu},
            {"near each other", 0x404040u, 0x414040u},
        };
        for (const Colours& c : cases) {
            press_clear(*form);
            fixture->dialogs().color_answers = {c.back, c.cell};
            form->N6->trigger();
            form->N7->trigger();
            QVERIFY2(form->board.back_color == c.back && form->board.cell_color == c.cell, c.name);
            choose_draw(*form);
            domino_stepped();
            const QRgb dying = rgb_of(form->board.dying_color(2));
            QVERIFY2(shown_at(*form, 10, 10) == dying, c.name);
            QVERIFY2(dying != rgb_of(c.back) && dying != rgb_of(c.cell) && dying != qRgb(0, 0, 0),
                     c.name);

            // The grid line left of the dying square (10, 10): nothing is drawn.
            const int size = form->world.cell_size();
            pointer::click(form->Image1, QPoint(10 * size, 10 * size + size / 2));
            QVERIFY2(form->world.state_at(10, 10) == 2, c.name);
            pointer::click(form->Image1, square(*form, 10, 10));
            QVERIFY2(form->world.state_at(10, 10) == 1, c.name);
            QVERIFY2(form->world.field()[10][10] != nullptr, c.name);
            QVERIFY2(form->world.field()[10][10]->age == 0, c.name);
            QVERIFY2(shown_at(*form, 10, 10) == rgb_of(c.cell), c.name);
            QVERIFY2(count_after_a_move() == QStringLiteral("5"), c.name);

            choose_eraser(*form);
            pointer::click(form->Image1, square(*form, 11, 10));  // dying
            QVERIFY2(form->world.state_at(11, 10) == 0, c.name);
            QVERIFY2(shown_at(*form, 11, 10) == rgb_of(c.back), c.name);
            QVERIFY2(form->world.dying().empty(), c.name);
            pointer::click(form->Image1, square(*form, 10, 9));  // live
            QVERIFY2(form->world.state_at(10, 9) == 0, c.name);
            QVERIFY2(shown_at(*form, 10, 9) == rgb_of(c.back), c.name);
            QVERIFY2(count_after_a_move() == QStringLiteral("4"), c.name);
            QVERIFY2(fixture->dialogs().messages.empty(), c.name);
        }
    }

    // The square eraser's drag empties live and dying squares alike in its block.
    void eraser_drag_empties_dying_squares_too() {
        domino_stepped();
        press_next(*form);  // the four live cells start dying, the first two empty
        QVERIFY(form->world.dying().size() >= 4);
        choose_eraser(*form);
        const QPoint at = square(*form, 10, 10);
        pointer::press(form->Image1, at);
        pointer::move(form->Image1, at + QPoint(1, 0));
        pointer::release(form->Image1, at + QPoint(1, 0));
        QVERIFY(form->world.dying().empty());
        QVERIFY(form->world.cells().empty());
        for (int x = 8; x <= 13; ++x)
            for (int y = 7; y <= 13; ++y)
                QCOMPARE(shown_at(*form, x, y), rgb_of(form->board.back_color));
        QCOMPARE(form->Edit1->text(), QStringLiteral("0"));
    }

    // The age readout says how many generations a dying square has left, follows the pointer
    // onto live and empty squares as it always has, and the count counts live cells only.
    void readouts_over_dying_squares() {
        domino_stepped();
        QCOMPARE(count_after_a_move(), QStringLiteral("4"));
        QCOMPARE(age_over(10, 10), QStringLiteral("Угасает: 1"));
        QCOMPARE(age_over(30, 30), QStringLiteral("Угасает: 1"));  // an empty square keeps it
        QCOMPARE(age_over(10, 9), QStringLiteral("Возраст этой клетки 0"));
        set_rule("B2/S345/C4");
        press_clear(*form);
        pointer::click(form->Image1, square(*form, 20, 20));
        press_next(*form);  // alone: it starts dying in state 2 of 4
        QCOMPARE(age_over(20, 20), QStringLiteral("Угасает: 2"));
        press_next(*form);
        QCOMPARE(age_over(20, 20), QStringLiteral("Угасает: 1"));
        QCOMPARE(count_after_a_move(), QStringLiteral("0"));
    }

    // The preview of a pasted pattern with dying squares shows them in the board's colours of
    // their states, leaves out the states the rule does not have (the paste leaves them out
    // too), and the click places them so.
    void paste_preview_shows_dying_squares_in_their_colours() {
        set_rule("B2/S345/C4");
        QGuiApplication::clipboard()->setText(
            QStringLiteral("x = 5, y = 1, rule = 345/2/5\nABCDA!\n"));
        pointer::move(form->Image1, square(*form, 60, 60));
        QTest::keyClick(form, Qt::Key_V, Qt::ControlModifier);
        pointer::move(form->Image1, square(*form, 20, 20));
        const Overlay& overlay = form->Image1->overlay();
        QCOMPARE(overlay.marks.size(), 2);
        QCOMPARE(overlay.shaded.size(), 2);  // B and C; D is state 4, which four states lack
        const int size = form->world.cell_size();
        for (int state = 2; state <= 3; ++state) {
            const auto& [rect, color] = overlay.shaded[state - 2];
            QCOMPARE(rect, QRect((20 + state - 1) * size + 1, 20 * size + 1, size - 1, size - 1));
            QCOMPARE(color.rgb(), rgb_of(form->board.dying_color(state)));
            QCOMPARE(color.alpha(), overlay.color.alpha());
        }
        // On the screen the two dying marks differ from each other and from a live mark.
        const QImage shown = form->Image1->grab().toImage();
        const QRgb live_mark = shown.pixel(square(*form, 20, 20));
        const QRgb state2 = shown.pixel(square(*form, 21, 20));
        const QRgb state3 = shown.pixel(square(*form, 22, 20));
        QVERIFY(state2 != live_mark && state3 != live_mark && state2 != state3);
        QCOMPARE(form->Image1->picture().pixel(square(*form, 21, 20)),
                 rgb_of(form->board.back_color));

        pointer::click(form->Image1, square(*form, 20, 20));
        QVERIFY(form->Image1->overlay().shaded.isEmpty());
        QCOMPARE(form->world.state_at(20, 20), 1);
        QCOMPARE(form->world.state_at(21, 20), 2);
        QCOMPARE(form->world.state_at(22, 20), 3);
        QCOMPARE(form->world.state_at(23, 20), 0);
        QCOMPARE(form->world.state_at(24, 20), 1);
        QCOMPARE(shown_at(*form, 21, 20), rgb_of(form->board.dying_color(2)));
        QCOMPARE(shown_at(*form, 22, 20), rgb_of(form->board.dying_color(3)));
        QVERIFY(fixture->dialogs().messages.empty());
    }
};

QTEST_MAIN(DyingSquaresTest)
#include "dying_squares_test.moc"
