// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QMenu>
#include <QObject>

#include "board/board.h"
#include "board/history.h"
#include "model/world.h"
#include "windows/controls/timer.h"

// "Файл" / "Библиотека": the patterns of the library (patterns/library.h) by kind, one submenu a
// kind, each pattern's description as its tool tip. Made by the main window with the "Файл" menu
// and what a load acts on; choosing a pattern opens its file as Open does. The menu is greyed out
// when the library's folder cannot be found.
class LibraryCommands : public QObject {
    Q_OBJECT
public:
    // Puts "Библиотека" into `file_menu` before `before`. `timer` is the auto-run, stopped by a
    // load; `run_command` runs a command's steps under the default error handler and mirrors the
    // board after them.
    LibraryCommands(QMenu& file_menu, QAction* before, life::World& world, life::Board& board,
                    life::History& history, Timer& timer,
                    std::function<void(const std::function<void()>&)> run_command);

    QMenu* LibraryMenu;  // "Файл" / "Библиотека": the pattern library by kind; opens as Open

    // "Библиотека" / a pattern: Open of `file`, except that a file that cannot be opened is
    // reported.
    void LibraryClick(const QString& file);

private:
    life::World& world_;
    life::Board& board_;
    life::History& history_;
    Timer& timer_;
    std::function<void(const std::function<void()>&)> run_command_;
};
