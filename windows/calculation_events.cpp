// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/calculation_events.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include "windows/controls/timer.h"

CalculationEvents::CalculationEvents(QWidget& dialog, const CalculationHost& host)
    : dialog_(dialog), host_(host) {
    host_.timer.hold_ticks();
    QCoreApplication::instance()->installEventFilter(this);
}

CalculationEvents::~CalculationEvents() {
    QCoreApplication::instance()->removeEventFilter(this);
    host_.timer.release_ticks();
}

bool CalculationEvents::go_on() {
    const auto now = std::chrono::steady_clock::now();
    if (!delivered_once_ || now - last_delivery_ >= pause) {
        delivered_once_ = true;
        QCoreApplication::processEvents();
        last_delivery_ = std::chrono::steady_clock::now();
    }
    return !abandoned_ && !main_window_closed_;
}

bool CalculationEvents::eventFilter(QObject* receiver, QEvent* event) {
    switch (event->type()) {
        case QEvent::Close: return on_close(receiver, event);
        case QEvent::KeyPress:
            if (in_dialog(receiver) && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                abandoned_ = true;
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: return !reaches_exit_button(receiver, event);
        case QEvent::Leave:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::DragLeave:
        case QEvent::Drop: return true;
        default: return event->isInputEvent();
    }
}

// A close reaches the window first and then its widget; the widget's decides. Closing another
// window is refused for now.
bool CalculationEvents::on_close(QObject* receiver, QEvent* event) {
    if (!receiver->isWidgetType())
        return false;
    if (receiver == &host_.window) {
        main_window_closed_ = true;
        return false;
    }
    if (receiver == &dialog_) {
        abandoned_ = true;
        return false;
    }
    event->ignore();
    return true;
}

bool CalculationEvents::in_dialog(QObject* receiver) const {
    if (receiver == dialog_.windowHandle())
        return true;
    auto* widget = qobject_cast<QWidget*>(receiver);
    return widget != nullptr && (widget == &dialog_ || dialog_.isAncestorOf(widget));
}

// The exit button is the one control that still works: a press over it passes through the main
// window to the button, and the release and moves that follow reach whichever widget Qt gives
// them to (all but the button discard them).
bool CalculationEvents::reaches_exit_button(QObject* receiver, QEvent* event) const {
    QWidget* exit_button = &host_.exit_button;
    if (receiver == exit_button)
        return true;
    if (receiver != host_.window.windowHandle())
        return false;
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return true;
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    return host_.window.childAt(at) == exit_button;
}
