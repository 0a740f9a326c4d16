// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "model/world.h"
#include "windows/calculation_events.h"

class QKeyEvent;
class QLabel;
class QProgressBar;

// "Опознание", the identification window: says what the main window's world turns into (see
// model/identify.h) without changing it. Not modal; Escape and its close box close it.
//
// A run that lasts longer than half a second shows a progress bar; Escape or closing the window
// abandons it, and closing the main window ends it too (see CalculationEvents). An abandoned run
// leaves the board, its history and the window's last facts as they were, and closes the window.
class IdentifyWindow : public QWidget {
    Q_OBJECT
public:
    // `world` is the world identified (never changed); `host` is the main window, whose events
    // a run holds back.
    IdentifyWindow(const life::World& world, const CalculationHost& host, QWidget* parent);

    QLabel* Facts;           // the facts, one "caption: value" line each
    QProgressBar* Progress;  // the generations examined; shown only during a long run
    QLabel* Status;          // "Идёт опознание…" during a run; empty otherwise

    // Shows the window and identifies the main window's world as it is now. Returns false when
    // the run was abandoned.
    bool identify();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    const life::World& world_;
    CalculationHost host_;
};
