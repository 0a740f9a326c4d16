// SPDX-License-Identifier: GPL-3.0-or-later
// zhizn-batch [--dump] [--rule RULE] [--edges dead|wrap] [--png OUT.png]
//             [--gif OUT.gif [--every S] [--delay MS]] IN.cls N [OUT.cls]
// zhizn-batch --identify [--rule RULE] [--edges dead|wrap] IN
// zhizn-batch --population [--rule RULE] [--edges dead|wrap] IN N
// zhizn-batch --help | --version
//
// Loads IN.cls with the code of the Open command, runs N generations with painting off as the
// generations dialog does, writes OUT.cls with the code of the Save command when it is given,
// and with --dump prints "x y age" for every listed record, first to last. --png writes the
// board's picture after the run as "Картинка PNG…" writes it; --gif the animation of generations
// 0 to N, one frame every S generations, as "Анимация GIF…" writes it. Being the Open and
// Save code, it also reads RLE, plaintext and Life 1.05/1.06 files (placed in the middle of the
// board, from cell size 7) and writes RLE for an output name ending in ".rle", plaintext for
// ".cells".
// --identify prints what the pattern is as one JSON object; --population prints N + 1 lines
// "generation population births deaths" (see model/identify_report.h).
// The options come before IN in any order. --rule sets the rule (as the rule window reads it),
// in place of any rule the input file sets; --edges sets the edges (dead by default).
// Exit status: 0 done, 1 a file or the rule was refused or a file failed (the message is on
// standard error), 2 bad arguments (the usage on standard error).

#include <algorithm>
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/after_load.h"
#include "board/board.h"
#include "export/animation.h"
#include "export/board_picture.h"
#include "export/png_writer.h"
#include "model/advance.h"
#include "model/identify_report.h"
#include "model/world.h"
#include "patterns/open_save.h"
#include "patterns/rule.h"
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
    std::optional<std::string> png;
    std::optional<std::string> gif;
    std::optional<std::int32_t> every;
    std::optional<std::int32_t> delay;
};

constexpr const char* usage =
    "Использование: zhizn-batch [--dump] [--rule ПРАВИЛО] [--edges dead|wrap] [--png "
    "КАРТИНКА.png]\n"
    "                   [--gif АНИМАЦИЯ.gif [--every S] [--delay МС]] ВХОД N [ВЫХОД]\n"
    "       zhizn-batch --identify [--rule ПРАВИЛО] [--edges dead|wrap] ВХОД\n"
    "       zhizn-batch --population [--rule ПРАВИЛО] [--edges dead|wrap] ВХОД N\n"
    "       zhizn-batch --help | --version\n";

constexpr const char* help =
    "Загружает узор из файла ВХОД так же, как команда «Открыть», просчитывает N поколений\n"
    "так же, как окно «Будущее», и записывает итог.\n"
    "\n"
    "  ВХОД                  файл узора: .cls, RLE, plaintext, Life 1.05 или 1.06\n"
    "  N                     число поколений (0 и меньше: ни одного)\n"
    "  ВЫХОД                 записать узор после расчёта, как команда «Сохранить»\n"
    "                        (RLE для имени на .rle, plaintext для .cells)\n"
    "  --dump                напечатать «x y возраст» каждой живой клетки после расчёта\n"
    "  --rule ПРАВИЛО        правило, например B3/S23 (вместо правила из файла)\n"
    "  --edges dead|wrap     края поля: мёртвые (по умолчанию) или тор\n"
    "  --png КАРТИНКА.png    записать картинку поля после расчёта, как «Картинка PNG…»\n"
    "  --gif АНИМАЦИЯ.gif    записать анимацию поколений от 0 до N, как «Анимация GIF…»\n"
    "  --identify            напечатать, что это за узор (период, сдвиг, скорость, численность,\n"
    "                        нагрев, изменчивость), одним объектом JSON\n"
    "  --population          напечатать N + 1 строк «поколение численность рождений смертей»\n"
    "  --every S             поколений на кадр анимации, от 1 до 1000 (по умолчанию 1)\n"
    "  --delay МС            пауза между кадрами в миллисекундах, от 10 до 10000\n"
    "                        (по умолчанию 100)\n"
    "  --help                показать эту справку и выйти\n"
    "  --version             показать версию и выйти\n"
    "\n"
    "Параметры идут перед ВХОД, каждый не больше одного раза.\n"
    "Код выхода: 0 — готово; 1 — файл отвергнут или не записан (причина в stderr);\n"
    "2 — неверные аргументы.\n";

bool value_option(std::string_view option) {
    return option == "--rule" || option == "--edges" || option == "--png" || option == "--gif" ||
           option == "--every" || option == "--delay";
}

// A whole number in [least, most] for --every and --delay.
std::optional<std::int32_t> bounded(std::string_view text, std::int32_t least, std::int32_t most) {
    try {
        const std::int32_t value = life::str_to_int(text);
        if (value >= least && value <= most)
            return value;
    } catch (const life::ConversionError&) {}
    return std::nullopt;
}

// Stores the value of one option; false for a bad value.
bool take_value(std::string_view option, std::string_view value, Arguments& arguments) {
    if (option == "--rule") {
        arguments.rule = std::string(value);
    } else if (option == "--png") {
        arguments.png = std::string(value);
    } else if (option == "--gif") {
        arguments.gif = std::string(value);
    } else if (option == "--every") {
        arguments.every = bounded(value, 1, life::most_generations_per_frame);
        return arguments.every.has_value();
    } else if (option == "--delay") {
        arguments.delay = bounded(value, life::least_frame_delay_ms, life::most_frame_delay_ms);
        return arguments.delay.has_value();
    } else if (value == "dead" || value == "wrap") {
        arguments.edges = value == "wrap" ? life::Edges::wrap : life::Edges::dead;
    } else {
        return false;
    }
    return true;
}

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
        if (i + 1 == words.size() || !value_option(option) ||
            !take_value(option, words[i + 1], arguments)) {
            return false;
        }
        ++i;
    }
    // The frames' options belong to an animation.
    if ((arguments.every || arguments.delay) && !arguments.gif) {
        return false;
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
    const bool pictures = arguments.png || arguments.gif;
    if (words.size() < least || words.size() > most ||
        (arguments.report != Report::run && (arguments.dump == Dump::on || pictures))) {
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

// The board as the program's window starts: the image fitted to cell size 7 and its surface made
// at that size (777 x 672), the colours the defaults.
void start_board(life::Board& board) {
    board.fit_image();
    board.sync_colors();
    board.draw_grid();
}

// The animation of the loaded world: generations 0 to N, every S, on a copy.
void write_gif(const Arguments& arguments, life::Board& board) {
    const life::Rect shown = life::shown_area(board);
    const life::PictureLook look{shown.right, shown.bottom, board.back_color, board.cell_color};
    const life::AnimationRequest request{std::max(arguments.generations, 0),
                                         arguments.every.value_or(1), arguments.delay.value_or(100),
                                         life::Loop::repeat};
    life::write_animation_file(*arguments.gif, board.world(), look, request);
}

// The board's picture after the run, as the window shows it once "Будущее" has repainted it.
void write_png(const std::string& path, life::Board& board) {
    board.redraw_board();
    life::write_png(path, life::view_of(board.image1.surface(), life::shown_area(board)));
}

int run(const Arguments& arguments) {
    life::World world;
    life::Board board(world);
    world.set_edges(arguments.edges);
    try {
        const std::optional<life::Rule> rule = chosen_rule(arguments);
        const bool pictures = arguments.png || arguments.gif;
        if (pictures) {
            start_board(board);
        }
        load(arguments.input, world);
        if (rule) {
            world.set_rule(*rule);
        }
        if (arguments.report != Report::run) {
            report(arguments, world);
            return 0;
        }
        if (pictures) {
            life::after_load(board);
        }
        if (arguments.gif) {
            write_gif(arguments, board);
        }
        life::advance_generations(world, arguments.generations, nullptr);
        if (arguments.output) {
            life::save_pattern(*arguments.output, world);
        }
        if (arguments.png) {
            write_png(*arguments.png, board);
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
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--help") {
            std::fputs(usage, stdout);
            std::fputs("\n", stdout);
            std::fputs(help, stdout);
            return 0;
        }
        if (word == "--version") {
            std::fputs("zhizn-batch " LIFE_VERSION "\n", stdout);
            return 0;
        }
    }
    const auto arguments = parse_arguments(argc, argv);
    if (!arguments) {
        std::fputs(usage, stderr);
        return 2;
    }
    return run(*arguments);
}
