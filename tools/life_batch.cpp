// life-batch [--dump] [--rule RULE] [--edges dead|wrap] IN.cls N [OUT.cls]
//
// Loads IN.cls with the code of the Open command, runs N generations with painting off as the
// generations dialog does, writes OUT.cls with the code of the Save command when it is given,
// and with --dump prints "x y age" for every listed record, first to last. Being the Open and
// Save code, it also reads RLE, plaintext and Life 1.05/1.06 files (placed in the middle of the
// board, from cell size 7) and writes RLE for an output name ending in ".rle", plaintext for
// ".cells".
// The options come before IN in any order. --rule sets the rule (as the rule window reads it),
// in place of any rule the input file sets; --edges sets the edges (dead by default). Exit status:
// 0 done, 1 a file was refused or failed (the message is on standard error), 2 bad arguments (a
// usage line on standard error).

#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/advance.h"
#include "model/world.h"
#include "patterns/open_save.h"
#include "platform/file_error.h"
#include "platform/integer_text.h"

namespace {

enum class Dump { off, on };

struct Arguments {
    Dump dump = Dump::off;
    std::string input;
    std::int32_t generations = 0;
    std::optional<std::string> output;
};

constexpr const char* usage = "usage: life-batch [--dump] IN.cls N [OUT.cls]\n";

std::optional<Arguments> parse_arguments(int argc, char** argv) {
    std::vector<std::string_view> words(argv + 1, argv + argc);
    Arguments arguments;
    if (!words.empty() && words.front() == "--dump") {
        arguments.dump = Dump::on;
        words.erase(words.begin());
    }
    for (std::string_view word : words) {
        if (word.starts_with("--")) {
            return std::nullopt;
        }
    }
    if (words.size() < 2 || words.size() > 3) {
        return std::nullopt;
    }
    arguments.input = words[0];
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

void dump(const life::World& world) {
    std::string text;
    for (const life::cell* c : world.cells()) {
        text += life::int_to_str(c->x) + ' ' + life::int_to_str(c->y) + ' ';
        text += life::int_to_str(c->age) + '\n';
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
}

int run(const Arguments& arguments) {
    life::World world;
    try {
        load(arguments.input, world);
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
        std::fputs(usage, stderr);
        return 2;
    }
    return run(*arguments);
}
