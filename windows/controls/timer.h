// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>

// The auto-run timer: an on/off switch and an interval in milliseconds, with these rules.
// - Switching on when off starts a countdown of one interval; each time it runs out a tick is
//   delivered and the next countdown starts.
// - Switching on when on, or off when off, has no effect; a countdown under way goes on.
// - Setting the interval it already has has no effect. Another value while on cancels the
//   countdown under way and starts a new one; while off the value is only stored.
// - Switching off cancels the countdown under way: no tick follows.
//
// Ticks are delivered through the event loop behind the input and repaint requests already
// queued (a low-priority posted event), and never pile up: countdowns that run out while a tick
// is still waiting for delivery are merged into that one tick.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(int interval, QObject* parent = nullptr);

    bool enabled() const { return enabled_; }
    int interval() const { return interval_; }

    void switch_on();
    void switch_off();
    void set_interval(int milliseconds);

    // How many countdowns have been started since construction (switching on, an interval
    // change while on); lets tests see that a countdown was or was not restarted.
    int countdowns_started() const { return countdowns_started_; }
    // The countdown under way runs out now, exactly as when its time has passed: the tick is
    // queued for delivery and the next countdown starts. Does nothing while off. For tests that
    // step a run without waiting.
    void expire_now();

    // While held, a tick that comes due is not delivered: it waits, merged with any later ones
    // into one, and is delivered through the event loop as usual once released. For a command
    // that lets the event loop run while it works but must not be interleaved with ticks.
    void hold_ticks();
    void release_ticks();

signals:
    // One tick of a running timer.
    void OnTimer();
    // The timer was switched on when off, or off when on.
    void SwitchedOn();
    void SwitchedOff();

protected:
    void customEvent(QEvent* event) override;

private:
    void start_countdown();
    void countdown_ran_out();
    void post_tick();

    QTimer clock_;
    int interval_;
    bool enabled_ = false;
    bool tick_queued_ = false;
    bool held_ = false;
    bool tick_held_ = false;     // a tick arrived while held and waits for the release
    unsigned epoch_ = 0;         // changes whenever a countdown is cancelled
    unsigned queued_epoch_ = 0;  // the epoch of the countdown whose tick is queued
    int countdowns_started_ = 0;
};
