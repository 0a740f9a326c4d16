// SPDX-License-Identifier: GPL-3.0-or-later
// Input during a fast automatic run: a click on "Стоп" or "Далее", made from an event posted into
// the running event loop as a person's click would arrive, is handled before more than a few
// generations have passed, and "Далее" then ends the run with exactly one more generation.
#include <memory>
#include <random>
#include <vector>

#include <QFile>
#include <QTest>

#include "patterns/open_save.h"
#include "patterns/pattern_file.h"
#include "support/forms_fixture.h"
#include "tests/support/cell_list.h"

namespace {

using Positions = std::vector<std::pair<int, int>>;
using life::testing::positions_of;

// One generation of `positions` on a fresh world at the same cell size.
Positions stepped(const Positions& positions, int cell_size) {
    life::World world;
    world.set_cell_size(cell_size);
    world.reset_field();
    for (const auto& [x, y] : positions)
        world.add_cell(x, y, 0, 0);
    life::next_generation(world, life::Paint::off);
    return positions_of(world);
}

// A pattern file at cell size 2 with about half of the 388 x 336 squares alive.
QString write_dense_pattern(const QString& path) {
    life::World world;
    world.set_cell_size(2);
    world.reset_field();
    std::mt19937 random(11);
    for (int y = 0; y < world.rows(); ++y)
        for (int x = 0; x < world.cols(); ++x)
            if (random() % 2 == 0)
                world.add_cell(x, y, 0, 0);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray::fromStdString(life::format_pattern(world)));
    return path;
}

// Runs `action` when the event loop delivers it, behind whatever is already queued.
class PostedAction : public QObject {
public:
    explicit PostedAction(std::function<void()> action) : action_(std::move(action)) {}
    void post() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }

protected:
    void customEvent(QEvent*) override { action_(); }

private:
    std::function<void()> action_;
};

// Generations made by the run: one per tick handled, counted after Form1's own handler.
struct GenerationCounter {
    int ticks = 0;
    int next_clicks = 0;
    int total() const { return ticks + next_clicks; }
};

}  // namespace

class RunInputTest : public QObject {
    Q_OBJECT
    std::unique_ptr<FormsFixture> fixture;
    TForm1* form = nullptr;
    GenerationCounter generations;

    // Loads the dense board through Open, sets speed 10, starts Auto and lets a few ticks run.
    void start_fast_dense_run() {
        fixture->dialogs().open_answers = {write_dense_pattern(fixture->path("dense.cls"))};
        form->N2->trigger();
        QCOMPARE(form->world.cell_size(), 2);
        QVERIFY2(form->world.cells().size() > 60000, "a dense board");
        form->TrackBar1->setValue(10);
        QCOMPARE(form->Timer1->interval(), 1);
        connect(form->Timer1, &Timer::OnTimer, this, [this] { ++generations.ticks; });
        connect(form->BitBtn1, &QPushButton::clicked, this, [this] { ++generations.next_clicks; });
        form->BitBtn4->click();
        QTRY_VERIFY_WITH_TIMEOUT(generations.ticks >= 5, 30000);
    }

    // Posts a click on `button` into the running loop; returns the generations made between the
    // posting and the click's handling, and leaves in `before_click` the list the click found.
    int click_from_the_loop(QPushButton* button, Positions& before_click) {
        int at_post = -1;
        int at_click = -1;
        PostedAction click([&] {
            at_click = generations.total();
            before_click = positions_of(form->world);
            QTest::mouseClick(button, Qt::LeftButton);
        });
        at_post = generations.total();
        click.post();
        if (!QTest::qWaitFor([&] { return at_click >= 0; }, 10000))
            return -1;
        return at_click - at_post;
    }

private slots:
    void init() {
        fixture = std::make_unique<FormsFixture>();
        form = &fixture->form1();
        generations = {};
    }
    void cleanup() { fixture.reset(); }

    void stop_is_handled_within_a_few_ticks() {
        start_fast_dense_run();
        Positions before_click;
        const int waited = click_from_the_loop(form->BitBtn5, before_click);
        QVERIFY2(waited >= 0, "the posted click was delivered");
        QVERIFY2(waited <= 2,
                 qPrintable(QString("%1 generations before Stop was handled").arg(waited)));
        QVERIFY2(!form->Timer1->enabled(), "Stop ended the run");
        const int after_stop = generations.total();
        QTest::qWait(50);
        QCOMPARE(generations.total(), after_stop);
        QCOMPARE(positions_of(form->world), before_click);
        qInfo("Stop handled after %d generations of the fast run", waited);
    }

    void next_ends_the_run_with_exactly_one_more_generation() {
        start_fast_dense_run();
        Positions before_click;
        const int waited = click_from_the_loop(form->BitBtn1, before_click);
        QVERIFY2(waited >= 0, "the posted click was delivered");
        QVERIFY2(waited <= 2,
                 qPrintable(QString("%1 generations before Next was handled").arg(waited)));
        QVERIFY2(!form->Timer1->enabled(), "Next ended the run");
        QCOMPARE(generations.next_clicks, 1);
        const int after_next = generations.total();
        QTest::qWait(50);
        QCOMPARE(generations.total(), after_next);
        QCOMPARE(positions_of(form->world), stepped(before_click, 2));
        QCOMPARE(form->Edit1->text(), QString::number(form->world.cells().size()));
        qInfo("Next handled after %d generations of the fast run", waited);
    }
};

QTEST_MAIN(RunInputTest)
#include "run_input_test.moc"
