// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>

#include <QObject>

class QEvent;
class QWidget;
class Timer;

// The main window as a long calculation sees it: the window whose closing ends the calculation,
// its exit button (the one control that still works during one) and the auto-run timer, whose
// ticks wait until the calculation is over.
struct CalculationHost {
    QWidget& window;
    QWidget& exit_button;
    Timer& timer;
};

// The events of the program while a long calculation runs in a handler. While an object of this
// class lives, every event delivered goes through it first:
// - painting, exposure and the other window-system upkeep pass, so both windows stay drawn;
// - closing the dialog, or Escape in it, marks the calculation abandoned (the dialog closes as
//   usual; Escape leaves it open);
// - closing the main window (its close box, or a click on its exit button) marks it ended: the
//   main window closes as usual and the program ends once the handler returns;
// - every other input (pointer, keys, wheel, closing the other windows) is discarded, and the
//   auto-run timer's ticks wait until the calculation is over.
// So a calculation that goes on sees no other command between two of its steps.
class CalculationEvents : public QObject {
public:
    CalculationEvents(QWidget& dialog, const CalculationHost& host);
    ~CalculationEvents() override;
    CalculationEvents(const CalculationEvents&) = delete;
    CalculationEvents& operator=(const CalculationEvents&) = delete;

    // Delivers the events that have come in (the first time it is called, then whenever
    // `pause` has passed since the last delivery), and says whether the calculation goes on:
    // false once the dialog was closed, Escape was pressed in it or the main window was closed.
    bool go_on();

    bool main_window_closed() const { return main_window_closed_; }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    bool on_close(QObject* receiver, QEvent* event);
    bool in_dialog(QObject* receiver) const;
    bool reaches_exit_button(QObject* receiver, QEvent* event) const;

    static constexpr std::chrono::milliseconds pause{25};

    QWidget& dialog_;
    CalculationHost host_;
    bool abandoned_ = false;
    bool main_window_closed_ = false;
    bool delivered_once_ = false;
    std::chrono::steady_clock::time_point last_delivery_;
};
