// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/library_commands.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "board/after_load.h"
#include "patterns/library.h"
#include "patterns/open_save.h"
#include "platform/file_error.h"
#include "platform/text_file.h"
#include "windows/controls/dialogs.h"

namespace {

// Why a pattern of the library did not open: its file, the reason, and where to look.
std::string library_refusal(const QString& file, const std::string& reason) {
    const QString text = QStringLiteral(
                             "Узор из библиотеки не открывается: «%1» — %2. Проверьте, что папка "
                             "библиотеки %3 и её файлы доступны для чтения")
                             .arg(file, QString::fromStdString(reason), QFileInfo(file).path());
    return text.toStdString();
}

}  // namespace

LibraryCommands::LibraryCommands(QMenu& file_menu, QAction* before, life::World& world,
                                 life::Board& board, life::History& history, Timer& timer,
                                 std::function<void(const std::function<void()>&)> run_command)
    : QObject(&file_menu),
      world_(world),
      board_(board),
      history_(history),
      timer_(timer),
      run_command_(std::move(run_command)) {
    LibraryMenu = new QMenu(QStringLiteral("Библиотека"), &file_menu);
    LibraryMenu->setToolTipsVisible(true);
    file_menu.insertMenu(before, LibraryMenu);
    const QString folder = pattern_library_folder();
    QMenu* kind_menu = nullptr;
    for (const life::LibraryPattern& pattern : life::pattern_library()) {
        const QString kind = QString::fromUtf8(pattern.kind);
        if (kind_menu == nullptr || kind_menu->title() != kind) {
            kind_menu = LibraryMenu->addMenu(kind);
            kind_menu->setToolTipsVisible(true);
        }
        QAction* entry = kind_menu->addAction(QString::fromUtf8(pattern.name));
        entry->setToolTip(QString::fromUtf8(pattern.description));
        entry->setStatusTip(entry->toolTip());
        const QString file = QDir(folder).filePath(QString::fromUtf8(pattern.file));
        connect(entry, &QAction::triggered, this, [this, file] { LibraryClick(file); });
    }
    LibraryMenu->setEnabled(!folder.isEmpty());
}

// The user chose the file from the menu, so a library that cannot be read (a folder without read
// permission) must say so.
void LibraryCommands::LibraryClick(const QString& file) {
    timer_.switch_off();
    run_command_([&] {
        std::string refusal;
        history_.edit([&] {
            if (life::open_pattern(QFile::encodeName(file).toStdString(), world_,
                                   life::real_file_system(), &refusal) == life::LoadResult::loaded)
                life::after_load(board_);
        });
        if (!refusal.empty())
            throw life::FileError(library_refusal(file, refusal));
    });
}
