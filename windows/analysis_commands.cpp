// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/analysis_commands.h"

#include <QAction>
#include <QMenu>

#include "windows/Unit1.h"
#include "windows/identify_window.h"
#include "windows/population_window.h"

AnalysisCommands::AnalysisCommands(TForm1& main_window)
    : QObject(&main_window), main_window_(main_window) {
    QMenu* view = main_window.ViewMenu;
    view->addSeparator();
    IdentifyItem = view->addAction(QStringLiteral("Опознать…"));
    IdentifyItem->setShortcut(QKeySequence(Qt::Key_F6));
    PopulationItem = view->addAction(QStringLiteral("График численности"));
    PopulationItem->setShortcut(QKeySequence(Qt::Key_F7));
    connect(IdentifyItem, &QAction::triggered, this, &AnalysisCommands::IdentifyClick);
    connect(PopulationItem, &QAction::triggered, this, &AnalysisCommands::PopulationClick);
}

void AnalysisCommands::IdentifyClick() { identify_window()->identify(); }

void AnalysisCommands::PopulationClick() {
    PopulationWindow* window = population_window();
    window->show();
    window->raise();
    window->activateWindow();
}

IdentifyWindow* AnalysisCommands::identify_window() {
    if (identify_window_ == nullptr)
        identify_window_ = new IdentifyWindow(main_window_, &main_window_);
    return identify_window_;
}

PopulationWindow* AnalysisCommands::population_window() {
    if (population_window_ == nullptr)
        population_window_ = new PopulationWindow(main_window_, &main_window_);
    return population_window_;
}
