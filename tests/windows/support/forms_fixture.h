// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include <QString>
#include <QTemporaryDir>

#include "support/scripted_dialogs.h"
#include "windows/Unit1.h"
#include "windows/forms.h"

// The five windows of a run, created in order inside a fresh temporary folder that is the
// current folder while they live, with scripted dialogs installed on Form1. Destroying the
// fixture destroys the windows (the globals become null) and restores the current folder.
//
// Typical use in a Qt Test class:
//   std::unique_ptr<FormsFixture> fixture;
//   void init() { fixture = std::make_unique<FormsFixture>(); }
//   void cleanup() { fixture.reset(); }
class FormsFixture {
public:
    // `shown` shows Form1 and waits until it is exposed (needed for real pointer input through
    // the window); otherwise all windows stay hidden.
    enum class Show { none, main_window };
    explicit FormsFixture(Show show = Show::none);
    ~FormsFixture();
    FormsFixture(const FormsFixture&) = delete;
    FormsFixture& operator=(const FormsFixture&) = delete;

    TForm1& form1() { return *Form1; }
    ScriptedDialogs& dialogs() { return *dialogs_; }
    // The temporary folder (the current folder while the fixture lives) and a path in it.
    QString folder() const { return folder_.path(); }
    QString path(const QString& name) const { return folder_.filePath(name); }

private:
    QTemporaryDir folder_;
    QString previous_folder_;
    std::unique_ptr<Forms> forms_;
    ScriptedDialogs* dialogs_ = nullptr;
};
