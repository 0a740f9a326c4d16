// SPDX-License-Identifier: GPL-3.0-or-later
// The command line as the program reads it before the application object exists.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/text_language.h"

namespace {

using Request = CommandLine::Request;
using Words = std::vector<std::string>;

struct Case {
    Words arguments;
    Request request;
    Words toolkit;
    std::optional<std::string> file;
};

TEST(CommandLine, SplitsFileAndToolkitOptions) {
    const Case cases[] = {
        {{}, Request::start, {}, std::nullopt},
        {{"glider.rle"}, Request::start, {}, "glider.rle"},
        {{"--", "-reverse"}, Request::start, {}, "-reverse"},
        {{"--", "--"}, Request::start, {}, "--"},
        {{"-reverse", "--", "-platform"}, Request::start, {"-reverse"}, "-platform"},
        {{"--", "--help"}, Request::start, {}, "--help"},
        {{"-"}, Request::start, {}, "-"},
        {{""}, Request::start, {}, ""},
        {{"\xff\xfe name"}, Request::start, {}, "\xff\xfe name"},
        {{"-platform", "offscreen", "a.cls"}, Request::start, {"-platform", "offscreen"}, "a.cls"},
        {{"a.cls", "--style=fusion"}, Request::start, {"--style=fusion"}, "a.cls"},
        {{"-qwindowtitle", "-reverse"}, Request::start, {"-qwindowtitle", "-reverse"}, {}},
        {{"-display", ":1", "-reverse", "-widgetcount"},
         Request::start,
         {"-display", ":1", "-reverse", "-widgetcount"},
         {}},
        {{"a", "--help"}, Request::help, {}, {}},
        {{"-?"}, Request::help, {}, {}},
        {{"--help-all", "-x"}, Request::help, {}, {}},
        {{"-x", "-v"}, Request::version, {}, {}},
        {{"a", "b", "--version"}, Request::version, {}, {}},
    };
    for (const Case& c : cases) {
        std::string name;
        for (const std::string& word : c.arguments)
            name += "[" + word + "]";
        const CommandLine line = read_command_line(c.arguments);
        EXPECT_EQ(line.request, c.request) << name;
        EXPECT_EQ(line.toolkit_options, c.toolkit) << name;
        EXPECT_EQ(line.file, c.file) << name;
        EXPECT_EQ(line.refusal, "") << name;
    }
}

TEST(CommandLine, RefusesWithOneLine) {
    const std::pair<Words, std::string> cases[] = {
        {{"-x"}, "неизвестный параметр «-x»; список параметров: zhizn --help"},
        {{"--reverse=yes"},
         "неизвестный параметр «--reverse=yes»; список параметров: zhizn --help"},
        {{"-platformx", "a"}, "неизвестный параметр «-platformx»; список параметров: zhizn --help"},
        {{"a", "b"}, "можно открыть только один файл узора, а указано 2"},
        {{"a", "--", "b", "c"}, "можно открыть только один файл узора, а указано 3"},
        {{"-platform"}, "параметру «-platform» нужно значение"},
        {{"a.cls", "-style"}, "параметру «-style» нужно значение"},
        {{"--", "-x", "-y"}, "можно открыть только один файл узора, а указано 2"},
    };
    for (const auto& [arguments, refusal] : cases) {
        const CommandLine line = read_command_line(arguments);
        EXPECT_EQ(line.request, Request::refuse) << arguments.front();
        EXPECT_EQ(line.refusal, refusal) << arguments.front();
        EXPECT_EQ(line.refusal.find('\n'), std::string::npos);
    }
}

TEST(CommandLine, HelpNamesEveryOption) {
    const std::string help = help_text();
    for (const char* option :
         {"-h, --help", "-v, --version", "--", "ФАЙЛ", "-platform", "-reverse"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    EXPECT_EQ(help.back(), '\n');
}

std::string captured(const std::string& name) {
    std::ifstream in(std::string(LIFE_SOURCE_DIR) + "/tests/tools/language/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The help and a refusal as the program printed them before it had English texts; under English
// the same texts hold no Cyrillic letter and name the same options.
TEST(CommandLine, HelpAndRefusalsInBothLanguages) {
    EXPECT_EQ(help_text(), captured("zhizn_help.ru.txt"));
    EXPECT_EQ("zhizn: " + read_command_line({"--bogus"}).refusal + "\n",
              captured("zhizn_error.ru.txt"));
    const life::testing::TextLanguage english(life::Language::english);
    const std::string help = help_text();
    EXPECT_FALSE(life::testing::has_cyrillic(help)) << help;
    for (const char* option : {"-h, --help", "-v, --version", "FILE", "-platform", "-reverse"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    const std::pair<Words, std::string> refusals[] = {
        {{"--bogus"}, "unknown option “--bogus”; the list of options: zhizn --help"},
        {{"a", "b"}, "only one pattern file can be opened, but the command line names 2"},
        {{"-style"}, "the option “-style” needs a value"},
    };
    for (const auto& [arguments, refusal] : refusals)
        EXPECT_EQ(read_command_line(arguments).refusal, refusal);
    EXPECT_FALSE(life::testing::has_cyrillic(version_text("1.0")));
    EXPECT_FALSE(life::testing::has_cyrillic(no_display_text()));
}

}  // namespace
