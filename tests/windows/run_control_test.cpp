// SPDX-License-Identifier: GPL-3.0-or-later
// The auto-run timer's rules, and Next, Auto, Stop, Clear and the speed bar of the main window.
#include <memory>
#include <random>

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QTest>

#include "board/cell_size.h"
#include "support/commands.h"
#include "support/forms_fixture.h"
#include "support/pointer.h"
#include "tests/support/cell_list.h"

namespace {

using life::testing::positions_of;

// Draws the cells at the given squares through the editor, as presses would.
void draw(TForm1& form, std::initializer_list<std::pair<int, int>> squares) {
    const int size = form.world.cell_size();
    for (const auto& [x, y] : squares)
        form.editor.mouse_down(x * size + 1, y * size + 1, life::LeftButton::held);
    form.refresh_board();
}

// Counts the events of one type that reach an object.
class EventCounter : public QObject {
public:
    EventCounter(QObject* target, QEvent::Type type) : type_(type) {
        target->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == type_;
        return false;
    }

private:
    QEvent::Type type_;
};

// Collects events of a custom type posted at normal priority, to compare their order with ticks.
class Recorder : public QObject {
public:
    std::vector<std::string>* log = nullptr;

protected:
    void customEvent(QEvent*) override { log->push_back("input"); }
};

}  // namespace

class RunControlTest : public QObject {
    Q_OBJECT
    std::unique_ptr<FormsFixture> fixture;
    TForm1* form = nullptr;

private slots:
    void init() {
        fixture = std::make_unique<FormsFixture>();
        form = &fixture->form1();
    }
    void cleanup() { fixture.reset(); }

    void timer_switching_and_interval_rules();
    void timer_ticks_until_switched_off();
    void timer_ticks_merge_and_cancel();
    void timer_tick_comes_after_queued_input();
    void speed_table();
    void speed_bar_keys_and_clicks();
    void speed_change_restarts_countdown_only_when_running();
    void next_ends_run_and_steps_once();
    void auto_steps_on_ticks_and_stop_ends_it();
    void clear_ends_run_and_leaves_readouts();
    void fast_run_on_dense_board_keeps_answering();
};

void RunControlTest::timer_switching_and_interval_rules() {
    Timer timer(1000);
    struct Step {
        const char* name;
        std::function<void()> action;
        bool enabled;
        int interval;
        int countdowns;
    };
    const Step steps[] = {
        {"off when off", [&] { timer.switch_off(); }, false, 1000, 0},
        {"on", [&] { timer.switch_on(); }, true, 1000, 1},
        {"on when on", [&] { timer.switch_on(); }, true, 1000, 1},
        {"same interval", [&] { timer.set_interval(1000); }, true, 1000, 1},
        {"new interval while on", [&] { timer.set_interval(500); }, true, 500, 2},
        {"off", [&] { timer.switch_off(); }, false, 500, 2},
        {"new interval while off", [&] { timer.set_interval(300); }, false, 300, 2},
        {"on again", [&] { timer.switch_on(); }, true, 300, 3},
    };
    for (const Step& step : steps) {
        step.action();
        QVERIFY2(timer.enabled() == step.enabled, step.name);
        QVERIFY2(timer.interval() == step.interval, step.name);
        QVERIFY2(timer.countdowns_started() == step.countdowns, step.name);
    }
}

void RunControlTest::timer_ticks_until_switched_off() {
    Timer timer(5);
    QSignalSpy ticks(&timer, &Timer::OnTimer);
    QTest::qWait(30);
    QCOMPARE(ticks.count(), 0);
    timer.switch_on();
    QTRY_VERIFY(ticks.count() >= 3);
    timer.switch_off();
    const int seen = ticks.count();
    QTest::qWait(40);
    QCOMPARE(ticks.count(), seen);
}

void RunControlTest::timer_ticks_merge_and_cancel() {
    Timer timer(60000);
    QSignalSpy ticks(&timer, &Timer::OnTimer);
    timer.expire_now();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(ticks.count(), 0);  // off: nothing runs out
    timer.switch_on();
    timer.expire_now();
    timer.expire_now();
    timer.expire_now();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(ticks.count(), 1);  // three expiries while busy make one tick
    timer.expire_now();
    timer.switch_off();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(ticks.count(), 1);  // switched off before delivery: no tick follows
    timer.switch_on();
    timer.expire_now();
    timer.set_interval(30000);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(ticks.count(), 1);  // a new interval cancels the countdown and its tick
}

void RunControlTest::timer_tick_comes_after_queued_input() {
    Timer timer(60000);
    std::vector<std::string> log;
    connect(&timer, &Timer::OnTimer, [&log] { log.push_back("tick"); });
    Recorder input;
    input.log = &log;
    timer.switch_on();
    timer.expire_now();
    QCoreApplication::postEvent(&input, new QEvent(QEvent::User));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(log, (std::vector<std::string>{"input", "tick"}));
}

void RunControlTest::speed_table() {
    const int intervals[] = {2001, 1801, 1601, 1401, 1201, 1001, 801, 601, 401, 201, 1};
    for (int position : {10, 9, 8, 7, 6, 4, 3, 2, 1, 0, 5}) {
        form->TrackBar1->setValue(position);
        QVERIFY2(form->Timer1->interval() == intervals[position],
                 qPrintable(QString::number(position)));
    }
    QVERIFY2(!form->Timer1->enabled(), "moving the bar starts no run");
}

void RunControlTest::speed_bar_keys_and_clicks() {
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QSlider* bar = form->TrackBar1;
    struct Key {
        Qt::Key key;
        int position;
    };
    const Key keys[] = {{Qt::Key_Right, 6},    {Qt::Key_Left, 5}, {Qt::Key_PageUp, 7},
                        {Qt::Key_PageDown, 5}, {Qt::Key_End, 10}, {Qt::Key_Home, 0}};
    for (const Key& k : keys) {
        QTest::keyClick(bar, k.key);
        QVERIFY2(bar->value() == k.position, qPrintable(QKeySequence(k.key).toString()));
        QVERIFY2(form->Timer1->interval() == (10 - k.position) * 200 + 1,
                 qPrintable(QKeySequence(k.key).toString()));
    }
    bar->setValue(5);
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Horizontal;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->value();
    option.sliderValue = bar->value();
    option.tickPosition = bar->tickPosition();
    option.tickInterval = bar->tickInterval();
    const QRect handle =
        bar->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, bar);
    pointer::click(bar, handle.center() + QPoint(handle.width() + 10, 0));
    QCOMPARE(bar->value(), 7);
    pointer::click(bar, QPoint(2, handle.center().y()));
    QCOMPARE(bar->value(), 5);
}

void RunControlTest::speed_change_restarts_countdown_only_when_running() {
    press_auto(*form);
    const int started = form->Timer1->countdowns_started();
    form->TrackBar1->setValue(5);  // the same position: no change reported
    QCOMPARE(form->Timer1->countdowns_started(), started);
    form->TrackBar1->setValue(8);
    QCOMPARE(form->Timer1->countdowns_started(), started + 1);
    QCOMPARE(form->Timer1->interval(), 401);
    press_auto(*form);  // Auto again: the countdown goes on
    QCOMPARE(form->Timer1->countdowns_started(), started + 1);
}

void RunControlTest::next_ends_run_and_steps_once() {
    draw(*form, {{10, 10}, {11, 10}, {12, 10}});
    form->BitBtn4->click();
    QVERIFY(form->Timer1->enabled());
    form->BitBtn1->click();
    QVERIFY2(!form->Timer1->enabled(), "Next ends the run");
    QCOMPARE(positions_of(form->world),
             (std::vector<std::pair<int, int>>{{11, 10}, {11, 9}, {11, 11}}));
    QCOMPARE(form->Edit1->text(), QStringLiteral("3"));
    const QImage& picture = form->Image1->picture();
    QCOMPARE(picture.pixel(11 * 7 + 3, 9 * 7 + 3), 0xFF3FE500u);
    QCOMPARE(picture.pixel(10 * 7 + 3, 10 * 7 + 3), 0xFF004080u);
    form->BitBtn5->click();  // Stop while stopped changes nothing
    QVERIFY(!form->Timer1->enabled());
    QCOMPARE(positions_of(form->world).size(), std::size_t(3));
}

void RunControlTest::auto_steps_on_ticks_and_stop_ends_it() {
    draw(*form, {{10, 10}, {11, 10}, {12, 10}});
    form->BitBtn4->click();
    QCOMPARE(positions_of(form->world).size(), std::size_t(3));
    QCOMPARE(positions_of(form->world).front(), std::make_pair(10, 10));  // no generation at once
    form->Timer1->expire_now();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(positions_of(form->world).front(), std::make_pair(11, 10));
    form->Timer1->expire_now();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(positions_of(form->world).front(), std::make_pair(11, 10));
    QCOMPARE(positions_of(form->world).back(), std::make_pair(12, 10));
    QSignalSpy ticks(form->Timer1, &Timer::OnTimer);
    form->TrackBar1->setValue(10);
    QTRY_VERIFY(ticks.count() >= 4);
    form->BitBtn5->click();
    const int seen = ticks.count();
    const auto positions = positions_of(form->world);
    QTest::qWait(30);
    QCOMPARE(ticks.count(), seen);
    QCOMPARE(positions_of(form->world), positions);
}

void RunControlTest::clear_ends_run_and_leaves_readouts() {
    draw(*form, {{3, 3}, {4, 3}, {3, 4}, {4, 4}});
    form->editor.mouse_move(3 * 7 + 2, 3 * 7 + 2, life::LeftButton::up);
    form->refresh_board();
    QCOMPARE(form->Edit1->text(), QStringLiteral("4"));
    QCOMPARE(form->Edit2->text(), QStringLiteral("Возраст этой клетки 0"));
    form->BitBtn4->click();
    form->BitBtn3->click();
    QVERIFY2(!form->Timer1->enabled(), "Clear ends the run");
    QVERIFY(form->world.cells().empty());
    QCOMPARE(form->Edit1->text(), QStringLiteral("4"));
    QCOMPARE(form->Edit2->text(), QStringLiteral("Возраст этой клетки 0"));
    QCOMPARE(form->Image1->picture().pixel(3 * 7 + 3, 3 * 7 + 3), 0xFF004080u);
    form->BitBtn4->click();  // a run on the empty board writes 0 at every tick
    form->Timer1->expire_now();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(form->Edit1->text(), QStringLiteral("0"));
    QVERIFY(form->Timer1->enabled());
}

// Not a timing assertion: measures how soon a click on Stop is handled while the run steps a
// dense board at cell size 2 as fast as ticks come, and that the board repaints meanwhile.
void RunControlTest::fast_run_on_dense_board_keeps_answering() {
    QVERIFY(life::apply_cell_size(form->board, 2));
    std::mt19937 random(7);
    for (int y = 0; y < form->world.rows(); ++y)
        for (int x = 0; x < form->world.cols(); ++x)
            if (random() % 2 == 0)
                form->editor.draw_at(x * 2 + 1, y * 2 + 1);
    form->refresh_board();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    EventCounter paints(form->Image1, QEvent::Paint);
    QSignalSpy ticks(form->Timer1, &Timer::OnTimer);
    form->TrackBar1->setValue(10);
    QElapsedTimer clock;
    clock.start();
    form->BitBtn4->click();
    QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 20, 30000);
    const qint64 run_time = clock.elapsed();
    const int ticks_seen = ticks.count();
    const int paints_seen = paints.count;
    qint64 handled_after = -1;
    QElapsedTimer since_post;
    connect(form->BitBtn5, &QPushButton::clicked,
            [&] { handled_after = since_post.nsecsElapsed(); });
    const QPointF middle = form->BitBtn5->rect().center();
    const QPointF global = form->BitBtn5->mapToGlobal(middle);
    since_post.start();
    QCoreApplication::postEvent(
        form->BitBtn5, new QMouseEvent(QEvent::MouseButtonPress, middle, global, Qt::LeftButton,
                                       Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        form->BitBtn5, new QMouseEvent(QEvent::MouseButtonRelease, middle, global, Qt::LeftButton,
                                       Qt::NoButton, Qt::NoModifier));
    QTRY_VERIFY_WITH_TIMEOUT(handled_after >= 0, 10000);
    QVERIFY2(!form->Timer1->enabled(), "Stop ended the run");
    QVERIFY2(paints_seen > 0, "the board repainted during the run");
    qInfo(
        "dense board at size 2: %zu cells; %d ticks in %lld ms (%.1f ms a generation); "
        "%d board repaints; Stop handled %.2f ms after its click was posted",
        form->world.cells().size(), ticks_seen, static_cast<long long>(run_time),
        double(run_time) / ticks_seen, paints_seen, double(handled_after) / 1e6);
}

QTEST_MAIN(RunControlTest)
#include "run_control_test.moc"
