// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/scripted_dialogs.h"

namespace {

// Takes the next answer into `target`; false for a cancel (nullopt or no answer left).
template <typename Value>
bool take_answer(std::deque<std::optional<Value>>& answers, Value& target) {
    // A showing with an empty queue is a cancel and leaves the target as it was.
    if (answers.empty())
        return false;
    const bool confirmed = answers.front().has_value();
    if (confirmed)
        target = *answers.front();
    // A queued cancel is used up as well, so one answer serves one showing.
    answers.pop_front();
    return confirmed;
}

}  // namespace

void ScriptedDialogs::opened() {
    if (while_open)
        while_open();
}

bool ScriptedDialogs::execute_open(FileDialog& dialog) {
    // Copied before the answer changes the dialog's file name.
    open_shown.push_back(dialog);
    // Runs before the answer is taken, so the callback can still queue one.
    opened();
    return take_answer(open_answers, dialog.file_name);
}

bool ScriptedDialogs::execute_save(FileDialog& dialog) {
    save_shown.push_back(dialog);
    opened();
    if (!take_answer(save_answers, dialog.file_name))
        return false;
    // Without a choice, the part before the first semicolon is reported: "a;b" gives "a".
    dialog.chosen_filter =
        save_filter_choice.isEmpty() ? dialog.filter.section(u';', 0, 0) : save_filter_choice;
    return true;
}

bool ScriptedDialogs::execute_color(ColorDialog& dialog) {
    color_shown.push_back(dialog.color);
    opened();
    return take_answer(color_answers, dialog.color);
}

void ScriptedDialogs::show_message(const Message& message) {
    // Recorded first, so the callback already finds this message in the list.
    messages.push_back(message);
    opened();
}
