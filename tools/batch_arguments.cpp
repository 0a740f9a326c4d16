// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/batch_arguments.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "export/animation.h"

// Holds the usage and help texts in both languages and turns the command line into an Arguments
// value, or into nothing when a word doesn't fit. parse_arguments first has take_options strip the
// leading options, each value going through take_value, and then reads what is left as input,
// generation count and output. That order matters: the chosen report decides how many words may
// remain, and --gif decides which counts are allowed. The file names are compared last, once they
// are all known. Refusals carry no reason, so a caller can only show the usage.
const char* const batch_usage =
    "Использование: zhizn-batch [--dump] [--rule ПРАВИЛО] [--edges dead|wrap] [--size CxR]\n"
    "                   [--png КАРТИНКА.png] [--gif АНИМАЦИЯ.gif [--every S] [--delay МС]]\n"
    "                   ВХОД N [ВЫХОД]\n"
    "       zhizn-batch --identify [--rule ПРАВИЛО] [--edges dead|wrap] [--size CxR] ВХОД\n"
    "       zhizn-batch --population [--rule ПРАВИЛО] [--edges dead|wrap] [--size CxR] ВХОД N\n"
    "       zhizn-batch --help | --version\n";

// The limits are written out here as plain text, while the parser checks against constants of the
// life namespace. A changed limit has to be edited in both help texts as well.
const char* const batch_help =
    "Загружает узор из файла ВХОД так же, как команда «Открыть», просчитывает N поколений\n"
    "так же, как окно «Будущее», и записывает итог.\n"
    "\n"
    "  ВХОД                  файл узора: .cls, RLE, plaintext, Life 1.05 или 1.06\n"
    "  N                     число поколений (0 и меньше: ни одного; с --gif от 1 до 100000)\n"
    "  ВЫХОД                 записать узор после расчёта, как команда «Сохранить»\n"
    "                        (RLE для имени на .rle, plaintext для .cells)\n"
    "  --dump                напечатать «x y возраст» каждой живой клетки после расчёта\n"
    "  --rule ПРАВИЛО        правило, например B3/S23 (вместо правила из файла)\n"
    "  --edges dead|wrap     края поля: мёртвые (по умолчанию) или тор\n"
    "                        (вместо краёв из файла RLE с полем :P или :T)\n"
    "  --size CxR            поле из C столбцов и R строк, каждое от 1 до 4096\n"
    "                        (вместо размера из файла); без него поле из файла RLE\n"
    "                        с размером (rule = B3/S23:P2048,2048) или поле окна\n"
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
    "Параметры идут перед ВХОД, каждый не больше одного раза. Числа пишутся десятичными\n"
    "цифрами. Выходные файлы должны быть разными и не совпадать с файлом ВХОД.\n"
    "Код выхода: 0 — готово; 1 — файл отвергнут или не записан (причина в stderr);\n"
    "2 — неверные аргументы.\n";

// Same content and line order as the Russian usage; main picks one of the two by language, so an
// option added to one belongs in the other.
const char* const batch_usage_english =
    "Usage: zhizn-batch [--dump] [--rule RULE] [--edges dead|wrap] [--size CxR]\n"
    "                   [--png PICTURE.png] [--gif ANIMATION.gif [--every S] [--delay MS]]\n"
    "                   INPUT N [OUTPUT]\n"
    "       zhizn-batch --identify [--rule RULE] [--edges dead|wrap] [--size CxR] INPUT\n"
    "       zhizn-batch --population [--rule RULE] [--edges dead|wrap] [--size CxR] INPUT N\n"
    "       zhizn-batch --help | --version\n";

const char* const batch_help_english =
    "Loads a pattern from the file INPUT as the command \"Open\" does, calculates N\n"
    "generations as the window \"The future\" does, and writes the result.\n"
    "\n"
    "  INPUT                 pattern file: .cls, RLE, plaintext, Life 1.05 or 1.06\n"
    "  N                     number of generations (0 or less: none; with --gif 1 to 100000)\n"
    "  OUTPUT                write the pattern after the run, as the command \"Save\" does\n"
    "                        (RLE for a name ending in .rle, plaintext for .cells)\n"
    "  --dump                print \"x y age\" of each live cell after the run\n"
    "  --rule RULE           the rule, for example B3/S23 (instead of the file's rule)\n"
    "  --edges dead|wrap     the board's edges: dead (the default) or a torus\n"
    "                        (instead of the edges of an RLE file with a :P or :T grid)\n"
    "  --size CxR            a board of C columns and R rows, each 1 to 4096 (instead of\n"
    "                        the file's size); without it the board of an RLE file with a\n"
    "                        size (rule = B3/S23:P2048,2048), or the window's board\n"
    "  --png PICTURE.png     write the board's picture after the run, as \"PNG picture…\"\n"
    "  --gif ANIMATION.gif   write the animation of generations 0 to N, as \"GIF animation…\"\n"
    "  --identify            print what the pattern is (period, shift, speed, population,\n"
    "                        heat, volatility) as one JSON object\n"
    "  --population          print N + 1 lines \"generation population births deaths\"\n"
    "  --every S             generations per frame of the animation, 1 to 1000 (default 1)\n"
    "  --delay MS            pause between frames in milliseconds, 10 to 10000\n"
    "                        (default 100)\n"
    "  --help                show this help and exit\n"
    "  --version             show the version and exit\n"
    "\n"
    "Options come before INPUT, each at most once. Numbers are written in decimal digits.\n"
    "The output files must differ from each other and from the file INPUT.\n"
    "Exit status: 0 done; 1 the file was refused or not written (the reason on stderr);\n"
    "2 bad arguments.\n";

namespace {

// A plain decimal number: an optional "-" and digits, in the signed 32-bit range.
std::optional<std::int32_t> decimal(std::string_view text) {
    // from_chars ignores the locale and accepts neither leading blanks nor "+", which gives the
    // strict format without further checks.
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops quietly at the first character it can't use, so "12x" yields 12 with `stop`
    // at the "x"; comparing with `end` refuses it. A number too big for 32 bits, such as
    // 2147483648, is refused through `error`.
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// A decimal number in [least, most], for --every and --delay.
std::optional<std::int32_t> bounded(std::string_view text, std::int32_t least, std::int32_t most) {
    // Both ends are included. Malformed text and a number out of range give the same empty result.
    const std::optional<std::int32_t> value = decimal(text);
    if (value && *value >= least && *value <= most)
        return value;
    return std::nullopt;
}

// "COLSxROWS", each side plain decimal digits within the board's limits.
std::optional<life::BoardSize> board_size(std::string_view text) {
    // Splits at the first "x", lower case only. "10x20x30" leaves "20x30" as the rows, which the
    // digit test below refuses.
    const std::size_t cross = text.find('x');
    if (cross == std::string_view::npos)
        return std::nullopt;
    const std::string_view cols = text.substr(0, cross), rows = text.substr(cross + 1);
    // An empty side, as in "64x", ends here. Leading zeros pass: "064x48" is 64 columns by 48
    // rows.
    for (const std::string_view side : {cols, rows}) {
        if (side.empty() || side.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
    }
    const auto c = bounded(cols, 1, life::max_board_side);
    const auto r = bounded(rows, 1, life::max_board_side);
    if (!c || !r)
        return std::nullopt;
    return life::BoardSize{*c, *r};
}

// The options that use up the following word. Each name here except --edges needs its own branch
// in take_value, because the last branches there treat whatever reaches them as --edges.
bool value_option(std::string_view option) {
    return option == "--rule" || option == "--edges" || option == "--png" || option == "--gif" ||
           option == "--every" || option == "--delay" || option == "--size";
}

// Stores the value of one option; false for a bad value.
bool take_value(std::string_view option, std::string_view value, Arguments& arguments) {
    // The rule is stored as unread text. It is parsed only when the run starts, so a malformed
    // rule ends with status 1 and a message, not with the usage and status 2.
    if (option == "--rule") {
        arguments.rule = std::string(value);
    } else if (option == "--png") {
        arguments.png = std::string(value);
    } else if (option == "--gif") {
        arguments.gif = std::string(value);
    } else if (option == "--every") {
        // A bad value leaves the field empty, and that emptiness is the result returned; the same
        // goes for --delay and --size.
        arguments.every = bounded(value, 1, life::most_generations_per_frame);
        return arguments.every.has_value();
    } else if (option == "--delay") {
        arguments.delay = bounded(value, life::least_frame_delay_ms, life::most_frame_delay_ms);
        return arguments.delay.has_value();
    } else if (option == "--size") {
        arguments.size = board_size(value);
        return arguments.size.has_value();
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
    // `i` counts the words used up so far. The loop ends at the first word without "--", so a word
    // with a single dash is already taken as the input's name.
    std::size_t i = 0;
    std::vector<std::string_view> seen;
    for (; i < words.size() && words[i].starts_with("--"); ++i) {
        const std::string_view option = words[i];
        // Only option names are remembered, not their values, so a repeat is refused even when
        // both values agree.
        if (std::find(seen.begin(), seen.end(), option) != seen.end()) {
            return false;
        }
        seen.push_back(option);
        if (option == "--dump") {
            arguments.dump = Dump::on;
            continue;
        }
        // Holds only while no report has been chosen. With "--identify --population" the second
        // one falls through to the value check below, which doesn't know it, and is refused; this
        // is how the two exclude each other.
        if ((option == "--identify" || option == "--population") &&
            arguments.report == Report::run) {
            arguments.report = option == "--identify" ? Report::identify : Report::population;
            continue;
        }
        // The length test must stay first, since it guards the read of words[i + 1]. The next word
        // is taken as the value whatever it begins with.
        if (i + 1 == words.size() || !value_option(option) ||
            !take_value(option, words[i + 1], arguments)) {
            return false;
        }
        // Steps over the value; the loop's own increment steps over the option.
        ++i;
    }
    // The frames' options belong to an animation.
    if ((arguments.every || arguments.delay) && !arguments.gif) {
        // Decided only after the loop, because --every and --delay may come before --gif.
        return false;
    }
    // Leaves INPUT as words[0]. For "--rule B3/S23 in.cls 10", `i` is 2 and "in.cls" and "10"
    // remain.
    words.erase(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
}

// The path made absolute and normal, with the links of the part that exists resolved.
std::filesystem::path normal_path(const std::string& path) {
    // The error_code overloads report failures without throwing a filesystem_error, so a path that
    // can't be resolved still gets a comparable form.
    std::error_code error;
    std::filesystem::path normal = std::filesystem::weakly_canonical(path, error);
    if (error)
        normal = std::filesystem::absolute(path, error).lexically_normal();
    // If even the absolute path can't be formed, the name is compared as it was typed.
    return error ? std::filesystem::path(path) : normal;
}

// Whether two names are one file: the same device and inode where both exist (through links
// too), else the same normal path.
bool same_file(const std::string& one, const std::string& other) {
    struct stat first {};
    struct stat second {};
    // stat follows symbolic links, so a link and its target show the same inode, as do two hard
    // links. A stat that fails for whatever reason counts as "does not exist".
    const bool first_exists = ::stat(one.c_str(), &first) == 0;
    const bool second_exists = ::stat(other.c_str(), &second) == 0;
    if (first_exists && second_exists)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    // If just one of them exists, they differ. If neither does, the paths decide: "out.png" and
    // "./out.png" normalise to the same path and count as one file.
    return first_exists == second_exists && normal_path(one) == normal_path(other);
}

// Whether two of the files named, the input and the outputs, are one and the same.
bool files_collide(const Arguments& arguments) {
    std::vector<std::string> files = {arguments.input};
    for (const auto& output : {arguments.output, arguments.png, arguments.gif}) {
        if (output)
            files.push_back(*output);
    }
    // Compares each pair once; with the input and three outputs that makes six comparisons.
    for (std::size_t i = 0; i < files.size(); ++i) {
        for (std::size_t j = i + 1; j < files.size(); ++j) {
            if (same_file(files[i], files[j]))
                return true;
        }
    }
    return false;
}

}  // namespace

std::optional<Arguments> parse_arguments(int argc, char** argv) {
    // Needs argc to be at least 1, as argv[0] is skipped. The words are views into argv, so
    // nothing is copied until a name is stored in `arguments`.
    std::vector<std::string_view> words(argv + 1, argv + argc);
    Arguments arguments;
    if (!take_options(words, arguments)) {
        return std::nullopt;
    }
    // Options are read only in front of INPUT, so a later word with "--" is refused rather than
    // taken for a file name. A negative N such as "-5" has one dash and passes.
    for (std::string_view word : words) {
        if (word.starts_with("--")) {
            return std::nullopt;
        }
    }
    // Words allowed after the options: exactly 1 for --identify, exactly 2 for --population, 2 or
    // 3 for a plain run, where OUTPUT may be left out.
    const std::size_t least = arguments.report == Report::identify ? 1 : 2;
    const std::size_t most = arguments.report == Report::run ? 3 : least;
    const bool pictures = arguments.png || arguments.gif;
    // The count is checked before words[0] and words[1] are read. Reports also refuse --dump and
    // pictures, while --rule, --edges and --size stay allowed with them.
    if (words.size() < least || words.size() > most ||
        (arguments.report != Report::run && (arguments.dump == Dump::on || pictures))) {
        return std::nullopt;
    }
    arguments.input = words[0];
    // Can return early: there is no N to read, and with no outputs possible here, no names can
    // collide.
    if (arguments.report == Report::identify) {
        return arguments;
    }
    const std::optional<std::int32_t> generations = decimal(words[1]);
    // Without --gif, zero and negative counts are accepted and stored as given; an animation needs
    // at least one generation.
    if (!generations ||
        (arguments.gif && (*generations < 1 || *generations > life::most_animation_generations))) {
        return std::nullopt;
    }
    arguments.generations = *generations;
    if (words.size() == 3) {
        arguments.output = std::string(words[2]);
    }
    // Looks at the file system, but before the input is loaded or an output written, so a run that
    // would write over its own input never starts.
    if (files_collide(arguments)) {
        return std::nullopt;
    }
    return arguments;
}
