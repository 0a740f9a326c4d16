// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QAction;
class IdentifyWindow;
class PopulationWindow;
class TForm1;

// The analysis commands of the "Вид" menu: "Опознать…" (F6) and "График численности" (F7),
// after a separator below the menu's other items. Built by the main window, which it reads (the
// world, the history, the dialogs) but never changes; each window is made on first use.
class AnalysisCommands : public QObject {
    Q_OBJECT
public:
    explicit AnalysisCommands(TForm1& main_window);

    QAction* IdentifyItem;  // "Вид" / "Опознать…" (F6): shows "Опознание" for the board
    QAction* PopulationItem;  // "Вид" / "График численности" (F7): shows "Численность"

    void IdentifyClick();
    void PopulationClick();

    IdentifyWindow* identify_window();
    PopulationWindow* population_window();

private:
    TForm1& main_window_;
    IdentifyWindow* identify_window_ = nullptr;
    PopulationWindow* population_window_ = nullptr;
};
