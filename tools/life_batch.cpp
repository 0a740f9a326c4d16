// SPDX-License-Identifier: GPL-3.0-or-later
// life-batch [--dump] [--rule RULE] [--edges dead|wrap] IN.cls N [OUT.cls]
// life-batch --identify [--rule RULE] [--edges dead|wrap] IN
// life-batch --population [--rule RULE] [--edges dead|wrap] IN N
//
// Loads IN.cls with the code of the Open command, runs N generations with painting off as the
// generations dialog does, writes OUT.cls with the code of the Save command when it is given,
// and with --dump prints "x y age" for every listed record, first to last. Being the Open and
// Save code, it also reads RLE, plaintext and Life 1.05/1.06 files (placed in the middle of the
// board, from cell size 7) and writes RLE for an output name ending in ".rle", plaintext for
// ".cells".
// --identify prints what the pattern is as one JSON object; --population prints N + 1 lines
// "generation population births deaths" (see model/identify_report.h).
// The options come before IN in any order. --rule sets the rule (as the rule window reads it),
// in place of any rule the input file sets; --edges sets the edges (dead by default).
// Exit status: 0 done, 1 a file or the rule was refused or a file failed (the message is on
// standard error), 2 bad arguments (a usage line on standard error).

#include <algorithm>
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/advance.h"
#include "model/identify_report.h"
#include "model/world.h"
#include "patterns/open_save.h"
#include "platform/file_error.h"
#include "platform/integer_text.h"

namespace {

enum class Dump { off, on };
enum class Report { run, identify, population };

struct Arguments {
    Dump dump = Dump::off;
    Report report = Report::run;
    std::optional<std::string> rule;
    life::Edges edges = life::Edges::dead;
    std::string input;
    std::int32_t generations = 0;
    std::optional<std::string> output;
};

constexpr const char* usage =
    "usage: life-batch [--dump] [--rule RULE] [--edges dead|wrap] IN.cls N [OUT.cls]\n";
// The usage of the reports, for bad arguments that ask for one.
constexpr const char* report_usage =
    "usage: life-batch --identify [--rule RULE] [--edges dead|wrap] IN\n"
    "       life-batch --population [--rule RULE] [--edges dead|wrap] IN N\n";

// Takes the options off the front of `words`; false for an unknown option or a missing or bad
// value.
bool take_options(std::vector<std::string_view>& words, Arguments& arguments) {
    std::size_t i = 0;
    std::vector<std::string_view> seen;
    for (; i < words.size() && words[i].starts_with("--"); ++i) {
        const std::string_view option = words[i];
        if (std::find(seen.begin(), seen.end(), option) != seen.end()) {
            return false;
        }
        seen.push_back(option);
        if (option == "--dump") {
            arguments.dump = Dump::on;
            continue;
        }
        if ((option == "--identify" || option == "--population") &&
            arguments.report == Report::run) {
            arguments.report = option == "--identify" ? Report::identify : Report::population;
            continue;
        }
        if (i + 1 == words.size() || (option != "--rule" && option != "--edges")) {
            return false;
        }
        const std::string_view value = words[++i];
        if (option == "--rule") {
            arguments.rule = std::string(value);
        } else if (value == "dead" || value == "wrap") {
            arguments.edges = value == "wrap" ? life::Edges::wrap : life::Edges::dead;
        } else {
            return false;
        }
    }
    words.erase(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
}

std::optional<Arguments> parse_arguments(int argc, char** argv) {
    std::vector<std::string_view> words(argv + 1, argv + argc);
    Arguments arguments;
    if (!take_options(words, arguments)) {
        return std::nullopt;
    }
    for (std::string_view word : words) {
        if (word.starts_with("--")) {
            return std::nullopt;
        }
    }
    const std::size_t least = arguments.report == Report::identify ? 1 : 2;
    const std::size_t most = arguments.report == Report::run ? 3 : least;
    if (words.size() < least || words.size() > most ||
        (arguments.report != Report::run && arguments.dump == Dump::on)) {
        return std::nullopt;
    }
    arguments.input = words[0];
    if (arguments.report == Report::identify) {
        return arguments;
    }
    try {
        arguments.generations = life::str_to_int(words[1]);
    } catch (const life::ConversionError&) {
        return std::nullopt;
    }
    if (words.size() == 3) {
        arguments.output = std::string(words[2]);
    }
    return arguments;
}

// Loads the input as Open does. Where Open ends silently because the file cannot be opened (or
// is not a regular file), the reason is reported instead.
void load(const std::string& path, life::World& world) {
    std::string refusal;
    if (life::open_pattern(path, world, life::real_file_system(), &refusal) ==
        life::LoadResult::not_opened) {
        throw life::FileError(refusal);
    }
}

// Line by line through stdout's buffer: the dump needs no memory of its own, so it cannot fail
// for want of it after a run that fitted.
void dump(const life::World& world) {
    for (const life::cell* c : world.cells())
        std::fprintf(stdout, "%d %d %d\n", static_cast<int>(c->x), static_cast<int>(c->y),
                     static_cast<int>(c->age));
}

// --identify's or --population's output.
void report(const Arguments& arguments, life::World& world) {
    if (arguments.report == Report::identify) {
        std::printf("%s\n", life::identity_json(life::identify(world, {})).c_str());
    } else {
        life::print_population(world, arguments.generations, stdout);
    }
}

// The rule of --rule; throws FileError with the rule window's message for a refused text.
std::optional<life::Rule> chosen_rule(const Arguments& arguments) {
    if (!arguments.rule) {
        return std::nullopt;
    }
    const life::RuleParse read = life::parse_rule(*arguments.rule);
    if (read.fault != life::RuleFault::none) {
        throw life::FileError(life::rule_fault_message(*arguments.rule, read.fault));
    }
    return read.rule;
}

int run(const Arguments& arguments) {
    life::World world;
    world.set_edges(arguments.edges);
    try {
        const std::optional<life::Rule> rule = chosen_rule(arguments);
        load(arguments.input, world);
        if (rule) {
            world.set_rule(*rule);
        }
        if (arguments.report != Report::run) {
            report(arguments, world);
            return 0;
        }
        life::advance_generations(world, arguments.generations, nullptr);
        if (arguments.output) {
            life::save_pattern(*arguments.output, world);
        }
    } catch (const life::FileError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "%s\n", life::out_of_memory);
        return 1;
    }
    if (arguments.dump == Dump::on) {
        dump(world);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const auto arguments = parse_arguments(argc, argv);
    if (!arguments) {
        const bool report = std::any_of(argv + 1, argv + argc, [](std::string_view word) {
            return word == "--identify" || word == "--population";
        });
        std::fputs(report ? report_usage : usage, stderr);
        return 2;
    }
    return run(*arguments);
}
