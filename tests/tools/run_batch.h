// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "tests/platform/temp_folder.h"

extern char** environ;

namespace life {

// The usage the tool prints for bad arguments.
inline constexpr const char* batch_usage =
    "Использование: zhizn-batch [--dump] [--rule ПРАВИЛО] [--edges dead|wrap] [--size CxR]\n"
    "                   [--png КАРТИНКА.png] [--gif АНИМАЦИЯ.gif [--every S] [--delay МС]]\n"
    "                   ВХОД N [ВЫХОД]\n"
    "       zhizn-batch --identify [--rule ПРАВИЛО] [--edges dead|wrap] [--size CxR] ВХОД\n"
    "       zhizn-batch --population [--rule ПРАВИЛО] [--edges dead|wrap] [--size CxR] ВХОД N\n"
    "       zhizn-batch --help | --version\n";

// The line the tool prints for a refused or failed file: "zhizn-batch: FILE: message".
inline std::string batch_error(const std::string& file, const std::string& message) {
    return "zhizn-batch: " + file + ": " + message;
}

// What a run of the tool gave.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string fixture(const std::string& name) {
    return std::string(LIFE_SOURCE_DIR) + "/tests/fixtures/" + name;
}

// This process's environment without the locale variables, then `locale` ("LANG=en_US.UTF-8",
// say): the tool's texts are chosen by the test, not by the caller's locale.
inline std::vector<std::string> batch_environment(const std::vector<std::string>& locale) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string entry = *variable;
        const std::string name = entry.substr(0, entry.find('='));
        if (name != "LANGUAGE" && name != "LC_ALL" && name != "LC_MESSAGES" && name != "LANG")
            variables.push_back(entry);
    }
    variables.insert(variables.end(), locale.begin(), locale.end());
    return variables;
}

// Runs the built zhizn-batch with `arguments`, its standard output and error caught in files,
// with no locale variable or those of `locale`.
inline Outcome run_batch(const std::vector<std::string>& arguments,
                         const std::vector<std::string>& locale = {}) {
    testing::TempFolder streams;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = streams.path("out");
    const std::string err = streams.path("err");
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT, 0600);
    std::vector<std::string> words = {LIFE_BATCH_PATH};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> variables = batch_environment(locale);
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    Outcome outcome;
    pid_t child = 0;
    if (posix_spawn(&child, LIFE_BATCH_PATH, &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        ::waitpid(child, &status, 0);
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    outcome.out = streams.read("out");
    outcome.err = streams.read("err");
    return outcome;
}

}  // namespace life
