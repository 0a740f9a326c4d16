// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/controls/timer.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

QEvent::Type tick_event_type() {
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

}  // namespace

Timer::Timer(int interval, QObject* parent) : QObject(parent), interval_(interval) {
    clock_.setTimerType(Qt::PreciseTimer);
    connect(&clock_, &QTimer::timeout, this, &Timer::countdown_ran_out);
}

void Timer::switch_on() {
    if (enabled_)
        return;
    enabled_ = true;
    start_countdown();
    emit SwitchedOn();
}

void Timer::switch_off() {
    if (!enabled_)
        return;
    enabled_ = false;
    clock_.stop();
    ++epoch_;
    emit SwitchedOff();
}

void Timer::set_interval(int milliseconds) {
    if (milliseconds == interval_)
        return;
    interval_ = milliseconds;
    if (enabled_) {
        ++epoch_;
        start_countdown();
    }
}

void Timer::expire_now() {
    if (!enabled_)
        return;
    countdown_ran_out();
    clock_.start(interval_);
}

void Timer::hold_ticks() { held_ = true; }

void Timer::release_ticks() {
    held_ = false;
    if (tick_held_) {
        tick_held_ = false;
        post_tick();
    }
}

void Timer::start_countdown() {
    clock_.start(interval_);
    ++countdowns_started_;
}

void Timer::countdown_ran_out() {
    queued_epoch_ = epoch_;
    if (tick_queued_)
        return;
    tick_queued_ = true;
    post_tick();
}

void Timer::post_tick() {
    QCoreApplication::postEvent(this, new QEvent(tick_event_type()), Qt::LowEventPriority);
}

void Timer::customEvent(QEvent* event) {
    if (event->type() != tick_event_type())
        return;
    if (held_) {
        tick_held_ = true;
        return;
    }
    tick_queued_ = false;
    if (enabled_ && queued_epoch_ == epoch_)
        emit OnTimer();
}
