// SPDX-License-Identifier: GPL-3.0-or-later
#include <memory>

#include <QTest>

#include "support/forms_fixture.h"
#include "support/picture_rule.h"

namespace {

constexpr life::Color red = 0x0000FFu;
constexpr life::Color yellow = 0x00FFFFu;

enum class Command { background, cells };

void choose(TForm1& form, Command command) {
    if (command == Command::background)
        form.N6->trigger();
    else
        form.N7->trigger();
}

}  // namespace

class TestOptions : public QObject {
    Q_OBJECT

    std::unique_ptr<FormsFixture> fixture;

    ScriptedDialogs& dialogs() { return fixture->dialogs(); }

    void answer(std::optional<life::Color> color) { dialogs().color_answers.push_back(color); }

private slots:
    void init() {
        fixture = std::make_unique<FormsFixture>();
        for (auto [x, y] : {std::pair{5, 5}, {6, 5}, {7, 5}, {50, 60}})
            Form1->world.add_cell(x, y, 0, 0);
        Form1->board.redraw_board();
        Form1->refresh_board();
    }
    void cleanup() { fixture.reset(); }

    void commands_data() {
        QTest::addColumn<Command>("command");
        QTest::newRow("background") << Command::background;
        QTest::newRow("cells") << Command::cells;
    }

    // The first opening of either command preselects black, and confirming black is refused.
    void first_opening_preselects_black_data() { commands_data(); }
    void first_opening_preselects_black() {
        QFETCH(Command, command);
        const QImage before = Form1->Image1->picture();
        answer(0);
        choose(*Form1, command);
        QCOMPARE(dialogs().color_shown, std::vector<life::Color>{0});
        QCOMPARE(Form1->board.back_color, life::default_back_color);
        QCOMPARE(Form1->board.cell_color, life::default_cell_color);
        QCOMPARE(Form1->Image1->picture(), before);
        QVERIFY(dialogs().messages.empty());
    }

    void the_other_colour_is_refused_data() { commands_data(); }
    void the_other_colour_is_refused() {
        QFETCH(Command, command);
        const QImage before = Form1->Image1->picture();
        answer(command == Command::background ? life::default_cell_color
                                              : life::default_back_color);
        choose(*Form1, command);
        QCOMPARE(Form1->board.back_color, life::default_back_color);
        QCOMPARE(Form1->board.cell_color, life::default_cell_color);
        QCOMPARE(Form1->Image1->picture(), before);
        QVERIFY(dialogs().messages.empty());
    }

    // A new colour is stored exactly as chosen and repaints the whole board: the squares of its
    // kind change, the other squares and the black grid stay.
    void a_new_colour_repaints_the_board_data() { commands_data(); }
    void a_new_colour_repaints_the_board() {
        QFETCH(Command, command);
        answer(red);
        choose(*Form1, command);
        const bool background = command == Command::background;
        QCOMPARE(Form1->board.back_color, background ? red : life::default_back_color);
        QCOMPARE(Form1->board.cell_color, background ? life::default_cell_color : red);
        QCOMPARE(pixels_off_rule(*Form1), 0);
        QCOMPARE(Form1->Image1->picture().pixel(3, 3),
                 background ? qRgb(255, 0, 0) : to_qcolor(life::default_back_color).rgb());
        QCOMPARE(Form1->Image1->picture().pixel(5 * 7 + 3, 5 * 7 + 3),
                 background ? to_qcolor(life::default_cell_color).rgb() : qRgb(255, 0, 0));
    }

    // Every later opening preselects the last colour confirmed in either command; a cancel
    // changes nothing, whichever command it was.
    void the_dialog_remembers_the_last_confirmed_colour() {
        answer(red);
        Form1->N6->trigger();
        const QImage after_red = Form1->Image1->picture();
        answer(std::nullopt);
        Form1->N7->trigger();
        answer(std::nullopt);
        Form1->N6->trigger();
        answer(yellow);
        Form1->N7->trigger();
        answer(std::nullopt);
        Form1->N6->trigger();

        QCOMPARE(dialogs().color_shown, (std::vector<life::Color>{0, red, red, red, yellow}));
        QCOMPARE(Form1->board.back_color, red);
        QCOMPARE(Form1->board.cell_color, yellow);
        QCOMPARE(pixels_off_rule(*Form1), 0);
        QVERIFY(Form1->Image1->picture() != after_red);
    }

    void cancelling_either_dialog_changes_nothing_data() { commands_data(); }
    void cancelling_either_dialog_changes_nothing() {
        QFETCH(Command, command);
        const QImage before = Form1->Image1->picture();
        answer(std::nullopt);
        choose(*Form1, command);
        QCOMPARE(Form1->board.back_color, life::default_back_color);
        QCOMPARE(Form1->board.cell_color, life::default_cell_color);
        QCOMPARE(Form1->Image1->picture(), before);
    }

    void confirming_the_current_background_shows_no_change() {
        answer(red);
        Form1->N6->trigger();
        const QImage before = Form1->Image1->picture();
        answer(red);
        Form1->N6->trigger();
        QCOMPARE(Form1->board.back_color, red);
        QCOMPARE(Form1->Image1->picture(), before);
    }

    // The tool text, the pointer shape over the board and the two check marks always agree.
    void tools_switch_together() {
        struct Step {
            const char* name;
            QAction* TForm1::*item;
            const char* tool;
            Qt::CursorShape shape;
        };
        const Step steps[] = {
            {"eraser", &TForm1::N12, life::tool_erase, Qt::PointingHandCursor},
            {"eraser again", &TForm1::N12, life::tool_erase, Qt::PointingHandCursor},
            {"draw", &TForm1::N11, life::tool_draw, Qt::CrossCursor},
            {"draw again", &TForm1::N11, life::tool_draw, Qt::CrossCursor},
            {"eraser after draw", &TForm1::N12, life::tool_erase, Qt::PointingHandCursor},
        };
        QCOMPARE(Form1->editor.tool, std::string(life::tool_draw));
        QCOMPARE(Form1->Image1->cursor().shape(), Qt::CrossCursor);
        QVERIFY(Form1->N11->isChecked());
        QVERIFY(!Form1->N12->isChecked());
        for (const Step& step : steps) {
            (Form1->*step.item)->trigger();
            const bool erase = std::string(step.tool) == life::tool_erase;
            QVERIFY2(Form1->editor.tool == step.tool, step.name);
            QVERIFY2(Form1->Image1->cursor().shape() == step.shape, step.name);
            QVERIFY2(Form1->N11->isChecked() == !erase, step.name);
            QVERIFY2(Form1->N12->isChecked() == erase, step.name);
        }
    }
};

QTEST_MAIN(TestOptions)
#include "options_test.moc"
