// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/forms_fixture.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include "windows/controls/pictures.h"

// Builds the windows inside the temporary folder and takes them down again; the old current folder
// is noted before it changes.
FormsFixture::FormsFixture(Show show) : previous_folder_(QDir::currentPath()) {
    QApplication::setWindowIcon(window_icon());
    QDir::setCurrent(folder_.path());
    forms_ = std::make_unique<Forms>();
    auto dialogs = std::make_unique<ScriptedDialogs>();
    // Kept because ownership moves to Form1 on the next line.
    dialogs_ = dialogs.get();
    Form1->set_dialogs(std::move(dialogs));
    if (show == Show::main_window) {
        Form1->show();
        if (!QTest::qWaitForWindowExposed(Form1))
            qWarning("the main window was not exposed");
    }
}

FormsFixture::~FormsFixture() {
    forms_.reset();
    // Done before the folder_ member removes the temporary folder, which is then no longer
    // current.
    QDir::setCurrent(previous_folder_);
}
