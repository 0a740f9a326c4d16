// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/library_commands.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "patterns/library.h"
#include "platform/file_error.h"
#include "platform/language.h"
#include "windows/controls/dialogs.h"

namespace {

// Why a pattern of the library did not open: its file, the reason, and where to look.
std::string library_refusal(const QString& file, const std::string& reason) {
    const QString text = LibraryCommands::tr(
                             "Узор из библиотеки не открывается: «%1» — %2. Проверьте, что папка "
                             "библиотеки %3 и её файлы доступны для чтения")
                             .arg(file, QString::fromStdString(reason), QFileInfo(file).path());
    return text.toStdString();
}

}  // namespace

LibraryCommands::LibraryCommands(QMenu& file_menu, QAction* before, Timer& timer,
                                 std::function<void(const std::function<void()>&)> run_command,
                                 Load load)
    : QObject(&file_menu),
      timer_(timer),
      run_command_(std::move(run_command)),
      load_(std::move(load)) {
    LibraryMenu = new QMenu(tr("Библиотека"), &file_menu);
    LibraryMenu->setToolTipsVisible(true);
    file_menu.insertMenu(before, LibraryMenu);
    const QString folder = pattern_library_folder();
    QMenu* kind_menu = nullptr;
    for (const life::LibraryPattern& pattern : life::pattern_library()) {
        const QString kind = QString::fromUtf8(life::localized(pattern.kind, pattern.english_kind));
        if (kind_menu == nullptr || kind_menu->title() != kind) {
            kind_menu = LibraryMenu->addMenu(kind);
            kind_menu->setToolTipsVisible(true);
        }
        QAction* entry = kind_menu->addAction(
            QString::fromUtf8(life::localized(pattern.name, pattern.english_name)));
        entry->setToolTip(
            QString::fromUtf8(life::localized(pattern.description, pattern.english_description)));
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
        if (!load_(QFile::encodeName(file).toStdString(), &refusal))
            throw life::FileError(library_refusal(file, refusal));
    });
}
