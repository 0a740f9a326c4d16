#include "support/scripted_dialogs.h"

namespace {

template <typename Value>
std::optional<Value> next_answer(std::deque<std::optional<Value>>& answers) {
    if (answers.empty())
        return std::nullopt;
    std::optional<Value> answer = answers.front();
    answers.pop_front();
    return answer;
}

bool answer_file(std::deque<std::optional<QString>>& answers, FileDialog& dialog) {
    const std::optional<QString> answer = next_answer(answers);
    if (!answer)
        return false;
    dialog.file_name = *answer;
    return true;
}

}  // namespace

void ScriptedDialogs::opened() {
    if (while_open)
        while_open();
}

bool ScriptedDialogs::execute_open(FileDialog& dialog) {
    open_shown.push_back(dialog);
    opened();
    return answer_file(open_answers, dialog);
}

bool ScriptedDialogs::execute_save(FileDialog& dialog) {
    save_shown.push_back(dialog);
    opened();
    return answer_file(save_answers, dialog);
}

bool ScriptedDialogs::execute_color(ColorDialog& dialog) {
    color_shown.push_back(dialog.color);
    opened();
    const std::optional<life::Color> answer = next_answer(color_answers);
    if (!answer)
        return false;
    dialog.color = *answer;
    return true;
}

void ScriptedDialogs::show_message(const Message& message) {
    messages.push_back(message);
    opened();
}
