// SPDX-License-Identifier: GPL-3.0-or-later
#include <memory>
#include <set>
#include <utility>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "patterns/rule.h"
#include "support/cells.h"
#include "support/commands.h"
#include "support/forms_fixture.h"

// The rule window, the edges and the auto-stop item of "Опции", driven as a user does.

namespace {

// One tick of the running auto-run, delivered at once.
void tick(TForm1& form) {
    form.Timer1->expire_now();
    QCoreApplication::sendPostedEvents();
}

// Ticks until the auto-run stops by itself, at most `limit` times; returns how many were taken.
int ticks_until_stopped(TForm1& form, int limit) {
    int ticks = 0;
    while (form.Timer1->enabled() && ticks < limit) {
        tick(form);
        ++ticks;
    }
    return ticks;
}

const life::Rule highlife{(1u << 3) | (1u << 6), (1u << 2) | (1u << 3)};

}  // namespace

class TestWorldOptions : public QObject {
    Q_OBJECT

    std::unique_ptr<FormsFixture> fixture;

private slots:
    void init() { fixture = std::make_unique<FormsFixture>(); }
    void cleanup() { fixture.reset(); }

    // The new items come after the others, with their defaults: B3/S23, dead edges, no stop.
    void items_follow_the_others_with_their_defaults() {
        QStringList captions;
        for (const QAction* item : Form1->N5->actions())
            captions << item->text();
        QCOMPARE(captions, (QStringList{"Цвет фона", "Цвет клеток", "Рисовать", "Ластик",
                                        "Выделение", "Размеры", "Размер поля…", "Правило…", "Края",
                                        "Останавливать, когда всё замерло"}));
        QStringList edges;
        for (const QAction* item : Form1->EdgesMenu->actions())
            edges << item->text();
        QCOMPARE(edges, (QStringList{"Мёртвые", "Тор"}));
        QVERIFY(Form1->DeadEdgesItem->isChecked());
        QVERIFY(!Form1->WrapEdgesItem->isChecked());
        QVERIFY(Form1->StopWhenSettled->isCheckable());
        QVERIFY(!Form1->StopWhenSettled->isChecked());
        QVERIFY(Form1->world.rule() == life::Rule{});
        QVERIFY(Form1->world.edges() == life::Edges::dead);
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Жизнь"));
    }

    // Picking from the list and typing both set the rule with OK, which hides the window.
    void rule_window_sets_a_picked_or_typed_rule() {
        Form1->RuleItem->trigger();
        RuleWindow* window = Form1->rule_window();
        QVERIFY(window->isVisible());
        QCOMPARE(window->CurrentLabel->text(), QStringLiteral("Сейчас: B3/S23"));
        QCOMPARE(window->KnownRules->count(), static_cast<int>(life::known_rules.size()));
        // The names are shown in Russian where they have a Russian form, beside the rule.
        QCOMPARE(window->KnownRules->item(0)->text(), QStringLiteral("Жизнь — B3/S23"));
        QCOMPARE(window->KnownRules->item(2)->text(), QStringLiteral("День и ночь — B3678/S34678"));
        window->KnownRules->setCurrentRow(1);
        QCOMPARE(window->RuleBox->text(), QStringLiteral("B36/S23"));
        window->OkButton->click();
        QVERIFY(Form1->world.rule() == highlife);
        QVERIFY(!window->isVisible());
        Form1->RuleItem->trigger();
        QCOMPARE(window->CurrentLabel->text(), QStringLiteral("Сейчас: B36/S23"));
        window->RuleBox->setText(QStringLiteral(" b2/s "));
        window->OkButton->click();
        QVERIFY(Form1->world.rule() == (life::Rule{1u << 2, 0}));
        QVERIFY(window->MessageLabel->text().isEmpty());
        // Seeds: a pair bears above and below and dies.
        put_cells(*Form1, {{5, 5}, {6, 5}});
        press_next(*Form1);
        QCOMPARE(positions(*Form1), (Positions{{5, 4}, {6, 4}, {5, 6}, {6, 6}}));
    }

    // A refused text says why in the window, and the rule stays as it was.
    void rule_window_refuses_b0_and_malformed_texts() {
        Form1->RuleItem->trigger();
        RuleWindow* window = Form1->rule_window();
        const struct {
            const char* text;
            const char* says;
        } refused[] = {{"B0/S23", "B0"}, {"B3/S9", "не распознано"}, {"", "не распознано"}};
        for (const auto& [text, says] : refused) {
            window->RuleBox->setText(QString::fromUtf8(text));
            window->OkButton->click();
            QVERIFY2(Form1->world.rule() == life::Rule{}, text);
            QVERIFY2(window->isVisible(), text);
            QVERIFY2(window->MessageLabel->text().contains(QString::fromUtf8(says)), text);
        }
        QVERIFY(fixture->dialogs().messages.empty());
    }

    // A refusal is shown whole, inside the window, whatever its length, and echoes the rule as
    // it was typed.
    void rule_window_shows_the_whole_refusal() {
        Form1->RuleItem->trigger();
        RuleWindow* window = Form1->rule_window();
        const char* const typed[] = {"Б3/S23", "B0/S23", "Жизнь по правилу B3/S23",
                                     "x",      "B1k/S",  "B2/S/C1"};
        for (const char* text : typed) {
            window->RuleBox->setText(QString::fromUtf8(text));
            window->OkButton->click();
            QCoreApplication::sendPostedEvents();
            const QLabel* label = window->MessageLabel;
            QVERIFY2(label->text().contains(QString::fromUtf8(text).left(16)), text);
            QVERIFY2(label->height() >= label->heightForWidth(label->width()), text);
            QVERIFY2(window->rect().contains(label->geometry()), text);
        }
    }

    // Escape closes the rule window and leaves the rule as it was.
    void rule_window_closes_with_escape() {
        Form1->RuleItem->trigger();
        RuleWindow* window = Form1->rule_window();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        for (QWidget* target :
             {static_cast<QWidget*>(window->RuleBox), static_cast<QWidget*>(window->KnownRules)}) {
            window->show();
            target->setFocus();
            window->RuleBox->setText(QStringLiteral("B36/S23"));
            QTest::keyClick(target, Qt::Key_Escape);
            QVERIFY2(!window->isVisible(), target->metaObject()->className());
            QVERIFY(Form1->world.rule() == life::Rule{});
        }
    }

    // "Тор": a blinker on the top row bears on the bottom row too; "Мёртвые" again: it does not.
    void edges_wrap_and_unwrap() {
        const Positions blinker = {{5, 0}, {6, 0}, {7, 0}};
        Form1->WrapEdgesItem->trigger();
        QVERIFY(Form1->world.edges() == life::Edges::wrap);
        QVERIFY(Form1->WrapEdgesItem->isChecked());
        QVERIFY(!Form1->DeadEdgesItem->isChecked());
        put_cells(*Form1, blinker);
        press_next(*Form1);
        const int bottom = Form1->world.rows() - 1;
        QCOMPARE(positions(*Form1), (Positions{{6, bottom}, {6, 0}, {6, 1}}));
        press_clear(*Form1);
        Form1->DeadEdgesItem->trigger();
        QVERIFY(Form1->world.edges() == life::Edges::dead);
        QVERIFY(Form1->DeadEdgesItem->isChecked());
        QVERIFY(!Form1->WrapEdgesItem->isChecked());
        put_cells(*Form1, blinker);
        press_next(*Form1);
        QCOMPARE(positions(*Form1), (Positions{{6, 0}, {6, 1}}));
    }

    // With the item on, an auto-run stops by itself once the board is empty, still or periodic,
    // and says so under the speed slider; with it off the same run goes on.
    void auto_run_stops_when_nothing_more_happens() {
        const struct {
            const char* name;
            Positions start;
            int most_ticks;  // the generation after which it stops, at the latest
            const char* notice;
        } runs[] = {
            {"lone cell", {{10, 10}}, 1, "Остановлено: поле опустело"},
            {"block",
             {{10, 10}, {11, 10}, {10, 11}, {11, 11}},
             1,
             "Остановлено: всё замерло или повторяется"},
            {"blinker",
             {{10, 10}, {11, 10}, {12, 10}},
             6,
             "Остановлено: всё замерло или повторяется"},
        };
        Form1->StopWhenSettled->trigger();
        QVERIFY(Form1->StopWhenSettled->isChecked());
        for (const auto& run : runs) {
            press_clear(*Form1);
            put_cells(*Form1, run.start);
            press_auto(*Form1);
            QVERIFY2(!Form1->StopNotice->isVisible(), run.name);
            const int ticks = ticks_until_stopped(*Form1, 50);
            QVERIFY2(!Form1->Timer1->enabled(), run.name);
            QVERIFY2(ticks <= run.most_ticks, run.name);
            QVERIFY2(!Form1->StopNotice->isHidden(), run.name);
            QCOMPARE(Form1->StopNotice->text(), QString::fromUtf8(run.notice));
            QCOMPARE(Form1->GenerationBox->text(), QString::number(ticks));
        }
        QVERIFY(fixture->dialogs().messages.empty());
        Form1->StopWhenSettled->trigger();
        QVERIFY(Form1->StopNotice->isHidden());
        press_clear(*Form1);
        put_cells(*Form1, {{10, 10}, {11, 10}, {12, 10}});
        press_auto(*Form1);
        QCOMPARE(ticks_until_stopped(*Form1, 30), 30);
        QVERIFY(Form1->Timer1->enabled());
        QVERIFY(Form1->StopNotice->isHidden());
        press_stop(*Form1);
    }

    // A glider under HighLife on a torus never settles; a HighLife replicator on a bounded board
    // grows, then its debris settles, and the run stops by itself.
    void other_rules_and_edges_stop_too() {
        Form1->StopWhenSettled->trigger();
        Form1->world.set_rule(highlife);
        put_cells(*Form1, {{22, 20},
                           {23, 20},
                           {24, 20},
                           {21, 21},
                           {24, 21},
                           {20, 22},
                           {24, 22},
                           {20, 23},
                           {23, 23},
                           {20, 24},
                           {21, 24},
                           {22, 24}});
        press_auto(*Form1);
        const int ticks = ticks_until_stopped(*Form1, 3000);
        QVERIFY2(!Form1->Timer1->enabled(), qPrintable(QString::number(ticks)));
        press_clear(*Form1);
        Form1->WrapEdgesItem->trigger();
        put_cells(*Form1, {{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}});
        press_auto(*Form1);
        QCOMPARE(ticks_until_stopped(*Form1, 200), 200);
        press_stop(*Form1);
    }
};

QTEST_MAIN(TestWorldOptions)
#include "world_options_test.moc"
