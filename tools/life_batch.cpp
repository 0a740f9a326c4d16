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
// Exit status: 0 done, 1 a file or the rule was refused or a file failed (one line on standard
// error, "zhizn-batch: FILE: message", as zhizn words it), 2 bad arguments (the usage on standard
// error; see batch_arguments.h). SIGINT, SIGTERM and SIGHUP end it leaving no file half written.

#include <algorithm>
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <string_view>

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
#include "platform/language.h"
#include "platform/unfinished_files.h"
#include "tools/batch_arguments.h"

namespace {

// A refusal or failure for the user: the message and the file it concerns (empty for none).
struct Fault {
    std::string file;
    std::string message;
};

// Runs one step on `path`, its failures becoming Faults that name the file.
template <typename Step>
void on_file(const std::string& path, Step step) {
    try {
        step();
    } catch (const life::FileError& error) {
        throw Fault{path, error.what()};
    } catch (const std::bad_alloc&) {
        throw Fault{path, life::out_of_memory()};
    }
}

// One line on standard error: "zhizn-batch: FILE: message", or without the file.
void report_fault(const Fault& fault) {
    std::fputs("zhizn-batch: ", stderr);
    if (!fault.file.empty())
        std::fprintf(stderr, "%s: ", fault.file.c_str());
    std::fprintf(stderr, "%s\n", fault.message.c_str());
}

// Loads the input as Open does. Where Open ends silently because the file cannot be opened (or
// is not a regular file), the reason is reported instead.
void load(const std::string& path, life::World& world) {
    std::string refusal;
    life::BoardPlace place = life::place_of(world);
    place.size_fixed = place.chosen.has_value();
    if (life::open_pattern(path, world, place, life::real_file_system(), &refusal) ==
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

// The rule of --rule; throws a Fault with the rule window's message for a refused text.
std::optional<life::Rule> chosen_rule(const Arguments& arguments) {
    if (!arguments.rule) {
        return std::nullopt;
    }
    const life::RuleParse read = life::parse_rule(*arguments.rule);
    if (read.fault != life::RuleFault::none) {
        throw Fault{{}, life::rule_fault_message(*arguments.rule, read.fault)};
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
    if (arguments.size) {
        world.choose_size(*arguments.size);
        world.reset_field();
    }
    try {
        const std::optional<life::Rule> rule = chosen_rule(arguments);
        const bool pictures = arguments.png || arguments.gif;
        if (pictures) {
            start_board(board);
        }
        on_file(arguments.input, [&] { load(arguments.input, world); });
        if (rule) {
            world.set_rule(*rule);
        }
        if (arguments.edges) {
            world.set_edges(*arguments.edges);
        }
        if (arguments.report != Report::run) {
            report(arguments, world);
            return 0;
        }
        if (pictures) {
            life::after_load(board);
        }
        if (arguments.gif) {
            on_file(*arguments.gif, [&] { write_gif(arguments, board); });
        }
        life::advance_generations(world, arguments.generations, nullptr);
        if (arguments.output) {
            on_file(*arguments.output, [&] { life::save_pattern(*arguments.output, world); });
        }
        if (arguments.png) {
            on_file(*arguments.png, [&] { write_png(*arguments.png, board); });
        }
    } catch (const Fault& fault) {
        report_fault(fault);
        return 1;
    } catch (const std::bad_alloc&) {
        report_fault({{}, life::out_of_memory()});
        return 1;
    }
    if (arguments.dump == Dump::on) {
        dump(world);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    life::keep_files_whole_on_signals();
    life::set_text_language(life::language_from_environment());
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--help") {
            std::fputs(life::localized(batch_usage, batch_usage_english), stdout);
            std::fputs("\n", stdout);
            std::fputs(life::localized(batch_help, batch_help_english), stdout);
            return 0;
        }
        if (word == "--version") {
            std::fputs("zhizn-batch " LIFE_VERSION "\n", stdout);
            return 0;
        }
    }
    const auto arguments = parse_arguments(argc, argv);
    if (!arguments) {
        std::fputs(life::localized(batch_usage, batch_usage_english), stderr);
        return 2;
    }
    return run(*arguments);
}
