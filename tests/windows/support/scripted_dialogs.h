// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include <QString>

#include "windows/controls/dialogs.h"

// Dialogs answered from a script: each showing takes the next queued answer (nullopt or an empty
// queue is a cancel) and records what it was shown with. Messages are recorded, never shown.
class ScriptedDialogs : public Dialogs {
public:
    std::deque<std::optional<QString>> open_answers;
    std::deque<std::optional<QString>> save_answers;
    std::deque<std::optional<life::Color>> color_answers;
    // The filter a confirmed save dialog reports as chosen; empty for the preselected first one.
    QString save_filter_choice;

    // The dialog states as each showing found them, in order.
    std::vector<FileDialog> open_shown;
    std::vector<FileDialog> save_shown;
    std::vector<life::Color> color_shown;
    std::vector<Message> messages;

    // Runs while a dialog or message box "is open", before it answers; lets a test look at the
    // program's state at that moment or act behind the dialog.
    std::function<void()> while_open;

    bool execute_open(FileDialog& dialog) override;
    bool execute_save(FileDialog& dialog) override;
    bool execute_color(ColorDialog& dialog) override;
    void show_message(const Message& message) override;

private:
    void opened();
};
