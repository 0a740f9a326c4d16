// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <array>
#include <string_view>

#include "platform/language.h"

namespace {

struct ToolkitOption {
    std::string_view name;
    bool takes_value;
};

// The toolkit options the program passes on: those of the application objects and of the X11
// platform.
constexpr std::array<ToolkitOption, 14> toolkit_options{{
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"session", true},
    {"display", true},
    {"geometry", true},
    {"style", true},
    {"stylesheet", true},
    {"reverse", false},
    {"widgetcount", false},
}};

const ToolkitOption* toolkit_option(std::string_view name) {
    for (const ToolkitOption& option : toolkit_options)
        if (option.name == name)
            return &option;
    return nullptr;
}

bool is_one_of(std::string_view argument, std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names)
        if (argument == name)
            return true;
    return false;
}

CommandLine refuse(std::string refusal) {
    CommandLine line;
    line.request = CommandLine::Request::refuse;
    line.refusal = std::move(refusal);
    return line;
}

// Takes the toolkit option at arguments[i] (and its value) into `line`; false when it is none.
// `i` moves past what was taken.
bool take_toolkit_option(const std::vector<std::string>& arguments, std::size_t& i,
                         CommandLine& line, std::string& refusal) {
    std::string_view name(arguments[i]);
    name.remove_prefix(name.starts_with("--") ? 2 : 1);
    const std::size_t equals = name.find('=');
    const ToolkitOption* option = toolkit_option(name.substr(0, equals));
    if (option == nullptr || (equals != std::string_view::npos && !option->takes_value))
        return false;
    line.toolkit_options.push_back(arguments[i]);
    if (option->takes_value && equals == std::string_view::npos) {
        if (i + 1 == arguments.size()) {
            refusal = life::localized("параметру «", "the option “") + arguments[i] +
                      life::localized("» нужно значение", "” needs a value");
            return true;
        }
        line.toolkit_options.push_back(arguments[++i]);
    }
    return true;
}

}  // namespace

CommandLine read_command_line(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "--")
            break;
        if (is_one_of(argument, {"-h", "--help", "-?", "--help-all"}))
            return {CommandLine::Request::help, {}, {}, {}};
        if (is_one_of(argument, {"-v", "--version"}))
            return {CommandLine::Request::version, {}, {}, {}};
    }
    CommandLine line;
    std::vector<std::string> files;
    bool options_end = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!options_end && argument == "--") {
            options_end = true;
        } else if (options_end || argument.size() < 2 || argument[0] != '-') {
            files.push_back(argument);
        } else {
            std::string refusal;
            if (!take_toolkit_option(arguments, i, line, refusal))
                return refuse(life::localized("неизвестный параметр «", "unknown option “") +
                              argument +
                              life::localized("»; список параметров: zhizn --help",
                                              "”; the list of options: zhizn --help"));
            if (!refusal.empty())
                return refuse(refusal);
        }
    }
    if (files.size() > 1)
        return refuse(life::localized("можно открыть только один файл узора, а указано ",
                                      "only one pattern file can be opened, but the command "
                                      "line names ") +
                      std::to_string(files.size()));
    if (!files.empty())
        line.file = files.front();
    return line;
}

std::string version_text(const std::string& version) {
    if (life::text_language() == life::Language::english)
        return "zhizn " + version +
               "\n"
               "Copyright (C) 2026 Seed 45635331 maintainers\n"
               "License GPLv3+: GNU GPL version 3 or later "
               "<https://www.gnu.org/licenses/gpl.html>.\n"
               "This is free software: you are free to change and redistribute it.\n"
               "There is NO WARRANTY, to the extent permitted by law.\n";
    return "zhizn " + version +
           "\n"
           "Copyright (C) 2026 Seed 45635331 maintainers\n"
           "Лицензия GPLv3+: GNU GPL версии 3 или более поздней "
           "<https://www.gnu.org/licenses/gpl.html>.\n"
           "Это свободная программа: её можно изменять и распространять.\n"
           "Никаких гарантий, в той мере, в какой это допускает закон.\n";
}

std::string no_display_text() {
    return life::localized(
        "не удалось открыть дисплей: окну программы нужен графический сеанс "
        "(проверьте переменные DISPLAY и WAYLAND_DISPLAY)",
        "cannot open the display: the program's window needs a graphical "
        "session (check the variables DISPLAY and WAYLAND_DISPLAY)");
}

std::string help_text() {
    if (life::text_language() == life::Language::english)
        return "Usage: zhizn [options] [--] [FILE]\n"
               "The game of Life on a board of square cells.\n"
               "\n"
               "Options:\n"
               "  -h, --help     show this help and exit\n"
               "  -v, --version  show the program's version and exit\n"
               "  --             everything after it is a file name, not an option\n"
               "\n"
               "Arguments:\n"
               "  FILE           a pattern file to open at start-up\n"
               "\n"
               "Qt's options -platform, -display, -geometry, -style, -stylesheet, -reverse,\n"
               "-qwindowgeometry, -qwindowtitle, -qwindowicon, -platformtheme,\n"
               "-platformpluginpath, -plugin, -session and -widgetcount are passed to Qt.\n";
    return "Использование: zhizn [параметры] [--] [ФАЙЛ]\n"
           "Игра «Жизнь» на поле из квадратных клеток.\n"
           "\n"
           "Параметры:\n"
           "  -h, --help     показать эту справку и выйти\n"
           "  -v, --version  показать версию программы и выйти\n"
           "  --             всё, что дальше, — имя файла, а не параметр\n"
           "\n"
           "Аргументы:\n"
           "  ФАЙЛ           файл узора, который откроется при запуске\n"
           "\n"
           "Параметры Qt -platform, -display, -geometry, -style, -stylesheet, -reverse,\n"
           "-qwindowgeometry, -qwindowtitle, -qwindowicon, -platformtheme,\n"
           "-platformpluginpath, -plugin, -session и -widgetcount передаются Qt.\n";
}
