// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QObject>

class QAction;
class QMenu;
class IdentifyWindow;
class PopulationWindow;

// The analysis commands of the "Вид" menu: "Опознать…" (F6) and "График численности" (F7),
// after a separator below the menu's other items. Built by the main window with the menu and
// the makers of the two windows (each reads the main window's world and history and never
// changes them); each window is made on first use and kept.
class AnalysisCommands : public QObject {
    Q_OBJECT
public:
    AnalysisCommands(QMenu& view_menu, std::function<IdentifyWindow*()> make_identify_window,
                     std::function<PopulationWindow*()> make_population_window);

    QAction* IdentifyItem;  // "Вид" / "Опознать…" (F6): shows "Опознание" for the board
    QAction* PopulationItem;  // "Вид" / "График численности" (F7): shows "Численность"

    void IdentifyClick();
    void PopulationClick();

    IdentifyWindow* identify_window();
    PopulationWindow* population_window();

private:
    std::function<IdentifyWindow*()> make_identify_window_;
    std::function<PopulationWindow*()> make_population_window_;
    IdentifyWindow* identify_window_ = nullptr;
    PopulationWindow* population_window_ = nullptr;
};
