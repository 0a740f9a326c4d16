// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/rule.h"
#include "patterns/rule.h"
#include "tests/platform/temp_folder.h"
#include "tests/tools/run_batch.h"

namespace life {
namespace {

// Runs the built zhizn-batch as run_batch does, with its address space limited to `limit` bytes.
Outcome run_batch_limited(const std::vector<std::string>& arguments, rlim_t limit) {
    // The streams go to files, not pipes, so the child can write any amount without the parent
    // having to drain it. The folder lives until the function returns, after both files have been
    // read.
    testing::TempFolder streams;
    const std::string out = streams.path("out");
    const std::string err = streams.path("err");
    std::vector<std::string> words = {LIFE_BATCH_PATH};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    Outcome outcome;
    // The environment is built before the fork, as argv is, so the child goes straight to system
    // calls and allocates nothing between fork and execve.
    std::vector<std::string> variables = batch_environment({});
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    const pid_t child = ::fork();
    // Only the child takes this branch. It leaves through _exit so that it neither flushes buffers
    // copied from the parent nor runs the test program's exit handlers; 99 tells a failed setup
    // from 98, a failed execve.
    if (child == 0) {
        const rlimit bound{limit, limit};
        const int out_file = ::open(out.c_str(), O_WRONLY | O_CREAT, 0600);
        const int err_file = ::open(err.c_str(), O_WRONLY | O_CREAT, 0600);
        // The limit is set in the child alone and carries over through execve, so it binds the
        // program under test and leaves the test process as it was. Soft and hard values are
        // equal, so an unprivileged program cannot raise it.
        if (::setrlimit(RLIMIT_AS, &bound) != 0 || ::dup2(out_file, 1) < 0 ||
            ::dup2(err_file, 2) < 0)
            ::_exit(99);
        ::execve(LIFE_BATCH_PATH, argv.data(), envp.data());
        ::_exit(98);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = streams.read("out");
    outcome.err = streams.read("err");
    return outcome;
}

#if defined(__SANITIZE_ADDRESS__)
// Read where a test is about to limit the address space: the sanitizer reserves huge ranges of it
// at start, so a program built with it could not run under 32 MB.
constexpr bool address_sanitized = true;
#else
constexpr bool address_sanitized = false;
#endif

// A zero device node made in `folder`.
std::string zero_device(const testing::TempFolder& folder) {
    const std::string path = folder.path("zero");
    ::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 5));
    return path;
}

// The generation count stays text, as it is passed on the command line, so cases can use spellings
// such as 002 and -5. The dump is one "x y age" line a record, compared byte for byte.
struct DumpCase {
    const char* file;
    const char* generations;
    const char* dump;
};

// The order of lines is part of the result: survivors come first with their age one higher, and
// births follow with age 0. So the blinker 4 10, 5 10, 6 10 becomes 5 10 1, then 5 9 0 and 5 11 0.
TEST(LifeBatch, StepsKnownPatterns) {
    // The corner's fourth square is born in generation 1, so at generation 5 it has age 4 beside
    // three of age 5. In duplicate.cls the square 5 5 is listed twice and both records survive the
    // step. A negative count runs no generations, and 002 is read as 2.
    const DumpCase cases[] = {
        {"good/blinker.cls", "1", "5 10 1\n5 9 0\n5 11 0\n"},
        {"good/blinker.cls", "2", "5 10 2\n4 10 0\n6 10 0\n"},
        {"good/top_row_blinker.cls", "1", "6 0 1\n6 1 0\n"},
        {"good/top_row_blinker.cls", "2", ""},
        {"good/corner.cls", "1", "0 0 1\n1 0 1\n0 1 1\n1 1 0\n"},
        {"good/corner.cls", "5", "0 0 5\n1 0 5\n0 1 5\n1 1 4\n"},
        {"good/glider.cls", "4", "1 3 3\n2 3 2\n3 2 1\n2 1 0\n3 3 0\n"},
        {"good/duplicate.cls", "1", "5 5 1\n6 5 1\n5 6 1\n6 6 1\n5 5 1\n"},
        {"good/empty_board.cls", "3", ""},
        {"good/blinker.cls", "-5", "4 10 0\n5 10 0\n6 10 0\n"},
        {"good/blinker.cls", "002", "5 10 2\n4 10 0\n6 10 0\n"},
    };
    for (const auto& [file, generations, dump] : cases) {
        const Outcome outcome = run_batch({"--dump", fixture(file), generations});
        const std::string name = std::string(file) + " after '" + generations + "'";
        EXPECT_EQ(outcome.status, 0) << name;
        EXPECT_EQ(outcome.out, dump) << name;
        EXPECT_EQ(outcome.err, "") << name;
    }
}

// With 0 generations the dump is the list as loaded, with every age at 0.
TEST(LifeBatch, LoadsThePatternFileOddities) {
    // A last number without a partner becomes a column with row 0, as in 5 0. The cell-size cases
    // sit at the ends of the accepted range: size 1 still has a square at 776 672, size 673 loads
    // the square 0 0, and 674 is refused in RefusedFilesExitWithTheirMessage.
    const DumpCase cases[] = {
        {"good/pairs_on_one_line.cls", "0", "1 2 0\n3 4 0\n"},
        {"good/trailing_separators.cls", "0", "3 4 0\n0 0 0\n"},
        {"good/size_line_only.cls", "0", ""},
        {"good/separators_after_size_line.cls", "0", "0 0 0\n"},
        {"good/odd_count.cls", "0", "3 4 0\n5 0 0\n"},
        {"good/plus_sign.cls", "0", "3 4 0\n"},
        {"good/hex_prefixes.cls", "0", "10 10 0\n10 10 0\n"},
        {"good/rest_of_size_line_ignored.cls", "0", "2 3 0\n"},
        {"good/separators_anywhere.cls", "0", "1 2 0\n3 4 0\n"},
        {"good/ctrl_z.cls", "0", "1 2 0\n"},
        {"good/long_run_cut.cls", "0", "1 2 0\n"},
        {"good/cell_size_1.cls", "0", "776 672 0\n"},
        {"good/cell_size_673.cls", "0", "0 0 0\n"},
    };
    for (const auto& [file, generations, dump] : cases) {
        const Outcome outcome = run_batch({"--dump", fixture(file), generations});
        EXPECT_EQ(outcome.status, 0) << file;
        EXPECT_EQ(outcome.out, dump) << file;
    }
}

TEST(LifeBatch, RefusedFilesExitWithTheirMessage) {
    // The file errors are told apart: a missing file, a missing folder and a folder given in place
    // of a file have separate messages. The texts carry their own line end, since nothing is added
    // after batch_error here.
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"bad/letters.cls", "Invalid numeric input\n"},
        {"bad/byte_order_mark.cls", "Invalid numeric input\n"},
        {"bad/decimal_point.cls", "Invalid numeric input\n"},
        {"bad/letter_after_digits.cls", "Invalid numeric input\n"},
        {"bad/bad_hex_digit.cls", "Invalid numeric input\n"},
        {"bad/prefix_alone.cls", "Invalid numeric input\n"},
        {"bad/too_big.cls", "Invalid numeric input\n"},
        {"bad/late_bad_number.cls", "Invalid numeric input\n"},
        {"bad/empty.cls", "Недопустимый размер клетки: 0\n"},
        {"bad/separators_only.cls", "Недопустимый размер клетки: 0\n"},
        {"bad/zero_size.cls", "Недопустимый размер клетки: 0\n"},
        {"bad/negative_size.cls", "Недопустимый размер клетки: -7\n"},
        {"bad/size_674.cls", "Недопустимый размер клетки: 674\n"},
        {"bad/column_off_board.cls", "Клетка 120 5 лежит за краем поля\n"},
        {"bad/row_off_board.cls", "Клетка 0 96 лежит за краем поля\n"},
        {"bad/negative_column.cls", "Клетка -1 0 лежит за краем поля\n"},
        {"bad/hex_negative_row.cls", "Клетка 0 -1 лежит за краем поля\n"},
        {"missing.cls", "File not found\n"},
        {"missing-folder/x.cls", "Invalid filename\n"},
        {"good", "File access denied\n"},
    };
    for (const auto& [file, message] : cases) {
        const Outcome outcome = run_batch({"--dump", fixture(file), "1"});
        EXPECT_EQ(outcome.status, 1) << file;
        EXPECT_EQ(outcome.err, batch_error(fixture(file), message)) << file;
        EXPECT_EQ(outcome.out, "") << file << ": nothing dumped";
    }
}

TEST(LifeBatch, WritesTheOutputWithTheSaveCode) {
    testing::TempFolder folder;
    // The cell size 7 is the first line, then comes one position a line in the dump's order. Ages
    // are dropped and no line break follows the last position. The five positions are those
    // StepsKnownPatterns expects after 4 generations.
    Outcome outcome = run_batch({fixture("good/glider.cls"), "4", folder.path("out.cls")});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "") << "no dump without --dump";
    EXPECT_EQ(folder.read("out.cls"), "7\r\n1 3\r\n2 3\r\n3 2\r\n2 1\r\n3 3");

    const std::string loose = fixture("good/rest_of_size_line_ignored.cls");
    // The second run writes over the file of the first, so this shorter result must leave no tail
    // of the old text.
    outcome = run_batch({loose, "0", folder.path("out.cls")});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(folder.read("out.cls"), "10\r\n2 3") << "replaced, normalised";
}

TEST(LifeBatch, OutputThatCannotBeWrittenExitsWithItsMessage) {
    testing::TempFolder folder;
    const std::string locked = folder.write("locked.cls", "earlier");
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read);
    const struct {
        std::string path;
        const char* message;
    } cases[] = {
        {locked, "File access denied\n"},
        {folder.path("missing-folder/out.cls"), "Invalid filename\n"},
        {folder.root().string(), "File access denied\n"},
    };
    for (const auto& [path, message] : cases) {
        const Outcome outcome = run_batch({fixture("good/blinker.cls"), "1", path});
        EXPECT_EQ(outcome.status, 1) << path;
        EXPECT_EQ(outcome.err, batch_error(path, message)) << path;
    }
    // A refused save must not have emptied the file first.
    EXPECT_EQ(folder.read("locked.cls"), "earlier");
}

TEST(LifeBatch, ReadsTheSharedFormatsIntoTheMiddleOfTheBoard) {
    // The board is 111 × 96 at cell size 7, so a 3 × 3 box starts at column (111 - 3) / 2 = 54 and
    // row (96 - 3) / 2 = 46; the glider's top square, one column in, lands on 55 46. The 6 × 2
    // pattern starts at (111 - 6) / 2 = 52 and (96 - 2) / 2 = 47.
    const char* glider = "55 46 0\n56 47 0\n54 48 0\n55 48 0\n56 48 0\n";
    const DumpCase cases[] = {
        {"good/glider.rle", "0", glider},
        {"good/glider.cells", "0", glider},
        {"good/glider_106.lif", "0", glider},
        {"good/glider_105.lif", "0", glider},
        {"good/glider_cr_106.lif", "0", glider},
        {"good/two_rows_torus.rle", "0", "52 47 0\n53 47 0\n54 47 0\n55 48 0\n56 48 0\n57 48 0\n"},
    };
    for (const auto& [file, generations, dump] : cases) {
        const Outcome outcome = run_batch({"--dump", fixture(file), generations});
        EXPECT_EQ(outcome.status, 0) << file;
        EXPECT_EQ(outcome.out, dump) << file;
        EXPECT_EQ(outcome.err, "") << file;
    }
}

TEST(LifeBatch, RefusesTheSharedFormatsWithTheirMessage) {
    // Line numbers in the messages count from 1 with the header included. The 400-column pattern
    // exceeds the 388 columns that the board has at cell size 2, the size its message quotes.
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"bad/hexagonal_rule.rle",
         "Правило \"B2/S34H\" не поддерживается: открываются только правила с восемью "
         "соседями: вида B/S (например B3/S23), с угасанием (B2/S/C3, 345/2/4) и с буквами "
         "(B2n3/S23-q)\n"},
        {"bad/no_exclamation.rle", "RLE: файл кончается без завершающего \"!\"\n"},
        {"bad/three_states.rle", "RLE, строка 2: больше двух состояний клетки (символ 'B')\n"},
        {"bad/count_overflow.rle", "RLE, строка 2: слишком большое число\n"},
        {"bad/malformed_header.rle", "RLE, строка 1: неверный заголовок\n"},
        {"bad/too_wide.rle",
         "Узор 400 \u00d7 1 не помещается на поле (388 \u00d7 336 при размере клетки 2)\n"},
        {"bad/star_in_plaintext.cells", "Plaintext, строка 3: недопустимый символ '*'\n"},
        {"bad/one_number.lif", "Life 1.06, строка 3: нужна пара чисел \"x y\"\n"},
        {"bad/birth_on_zero.rle",
         "Правило \"B0/S8\" не подходит: с рождением при 0 соседей (B0) ожили бы сразу все "
         "пустые клетки поля\n"},
    };
    for (const auto& [file, message] : cases) {
        const Outcome outcome = run_batch({"--dump", fixture(file), "1"});
        EXPECT_EQ(outcome.status, 1) << file;
        EXPECT_EQ(outcome.err, batch_error(fixture(file), message)) << file;
        EXPECT_EQ(outcome.out, "") << file;
    }
}

TEST(LifeBatch, WritesRleAndPlaintextByTheOutputName) {
    testing::TempFolder folder;
    // The ending picks the format whatever its case, and the name inside the file is the output's
    // name without folder or ending. RLE and plaintext hold just the 3 × 3 box around the live
    // cells, while cls keeps the board positions.
    const struct {
        const char* name;
        const char* content;
    } cases[] = {
        {"out.rle", "#N out\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n"},
        {"Glider.RLE", "#N Glider\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n"},
        {"out.cells", "!Name: out\n.O\n..O\nOOO\n"},
        {"out.CELLS", "!Name: out\n.O\n..O\nOOO\n"},
        {"out.cls", "7\r\n1 3\r\n2 3\r\n3 2\r\n2 1\r\n3 3"},
    };
    for (const auto& [name, content] : cases) {
        const Outcome outcome = run_batch({fixture("good/glider.cls"), "4", folder.path(name)});
        EXPECT_EQ(outcome.status, 0) << name;
        EXPECT_EQ(folder.read(name), content) << name;
        const Outcome back = run_batch({"--dump", folder.path(name), "0"});
        EXPECT_EQ(back.status, 0) << name;
        EXPECT_EQ(back.out.empty(), false) << name;
    }
    // The first run left the cells on columns 1 to 3. RLE drops that position, so reading puts the
    // box in the middle, from column 54 and row 46.
    const Outcome back = run_batch({"--dump", folder.path("out.rle"), "0"});
    EXPECT_EQ(back.out, "55 46 0\n56 47 0\n54 48 0\n55 48 0\n56 48 0\n")
        << "read back, in the middle";
}

// --rule and --edges in any order with --dump: the dumps worked out by hand (births in the order
// the scan around the first cell finds them; with wrapped edges a top-row blinker bears on the
// bottom row too).
TEST(LifeBatch, RuleAndEdgesOptionsSetTheWorld) {
    // Under b2/s the three cells die, and births fall on squares with exactly two neighbours: 4 9
    // touches 4 10 and 5 10, while 5 9 touches all three and stays empty. On wrapped edges the row
    // above row 0 is row 95, hence 6 95.
    const struct {
        std::vector<std::string> options;
        const char* file;
        const char* dump;
    } cases[] = {
        {{"--dump"}, "good/blinker.cls", "5 10 1\n5 9 0\n5 11 0\n"},
        {{"--rule", "B3/S012345678", "--dump"},
         "good/blinker.cls",
         "4 10 1\n5 10 1\n6 10 1\n5 9 0\n5 11 0\n"},
        {{"--dump", "--rule", "b2/s"}, "good/blinker.cls", "4 9 0\n4 11 0\n6 9 0\n6 11 0\n"},
        {{"--dump", "--edges", "dead"}, "good/top_row_blinker.cls", "6 0 1\n6 1 0\n"},
        {{"--edges", "wrap", "--dump"}, "good/top_row_blinker.cls", "6 0 1\n6 95 0\n6 1 0\n"},
        {{"--edges", "wrap", "--rule", "23/3", "--dump"},
         "good/top_row_blinker.cls",
         "6 0 1\n6 95 0\n6 1 0\n"},
    };
    for (const auto& [options, file, dump] : cases) {
        std::vector<std::string> arguments = options;
        arguments.push_back(fixture(file));
        arguments.push_back("1");
        const Outcome outcome = run_batch(arguments);
        EXPECT_EQ(outcome.status, 0) << file << " " << options.size();
        EXPECT_EQ(outcome.out, dump) << file << " " << options[options.size() - 1];
        EXPECT_EQ(outcome.err, "") << file;
    }
}

// The file's rule counts unless --rule is given; the output RLE names the rule that ran. A
// refused --rule ends the run with its message and writes nothing.
TEST(LifeBatch, RuleOfTheFileUnlessTheOptionGivesOne) {
    testing::TempFolder folder;
    const std::string in = fixture("good/highlife_rule.rle");
    Outcome outcome = run_batch({in, "0", folder.path("file.rle")});
    EXPECT_EQ(outcome.status, 0);
    // Searching with the line break included also rules out anything written after the rule, such
    // as a grid suffix.
    EXPECT_NE(folder.read("file.rle").find("rule = B36/S23\n"), std::string::npos);
    // The option is given with survival first and overrides the file's B36/S23; the output names
    // it in the form with births first.
    outcome = run_batch({"--rule", "S23/B3", in, "0", folder.path("option.rle")});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_NE(folder.read("option.rle").find("rule = B3/S23\n"), std::string::npos);
    const struct {
        const char* rule;
        const char* message;
    } refused[] = {
        {"B0/S8",
         "Правило \"B0/S8\" не подходит: с рождением при 0 соседей (B0) ожили бы сразу все "
         "пустые клетки поля\n"},
        {"B3/S9",
         "Правило \"B3/S9\" не распознано: нужна запись вида B3/S23 (рождение/выживание, цифры "
         "0–8) или 23/3 (выживание/рождение)\n"},
    };
    for (const auto& [rule, message] : refused) {
        outcome = run_batch({"--rule", rule, in, "1", folder.path("refused.rle")});
        EXPECT_EQ(outcome.status, 1) << rule;
        EXPECT_EQ(outcome.err, std::string("zhizn-batch: ") + message)
            << rule << ": the rule is no file";
        EXPECT_EQ(outcome.out, "") << rule;
        EXPECT_FALSE(std::filesystem::exists(folder.path("refused.rle"))) << rule;
    }
}

TEST(LifeBatch, BadArgumentsPrintUsage) {
    const std::string in = fixture("good/blinker.cls");
    // The cases break these rules: two or three plain arguments, options ahead of them, no option
    // twice, a known value for --edges. In {"--rule", in, "1"} the option takes the path as its
    // value, which leaves the command one argument short. 2147483648 is one past the largest
    // 32-bit signed number.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {in},
        {"--dump"},
        {"--dump", in},
        {in, "1", "out.cls", "extra"},
        {in, "abc"},
        // N is a plain decimal number: no blanks, sign "+", hexadecimal or line end.
        {in, "3 "},
        {in, " 3"},
        {in, "  $2"},
        {in, "3\n"},
        {in, "+3"},
        {in, "0x10"},
        {in, "-$1"},
        {in, "1e3"},
        {in, "-"},
        {in, ""},
        {in, "2147483648"},
        {"--verbose", in, "1"},
        {in, "1", "--dump"},
        {"--dump", "--dump", in, "1"},
        {"--rule", in, "1"},
        {"--rule", "B3/S23", "--rule", "B2/S", in, "1"},
        {"--edges", "torus", in, "1"},
        {"--edges", "Wrap", in, "1"},
        {"--edges", "wrap", "--edges", "dead", in, "1"},
        {in, "1", "--rule", "B2/S"},
        {"--dump", in, "--edges", "wrap", "1"},
        {"--edges"},
    };
    for (const auto& arguments : cases) {
        std::string name;
        for (const auto& word : arguments) {
            name += "'" + word + "' ";
        }
        const Outcome outcome = run_batch(arguments);
        EXPECT_EQ(outcome.status, 2) << name;
        EXPECT_EQ(outcome.err, batch_usage) << name;
        EXPECT_EQ(outcome.out, "") << name;
    }
}

// Two outputs naming one file, or an output naming the input, are refused before anything is
// read or written: by device and inode where the file exists (through another path or a link),
// by the path made absolute and normal where it does not.
TEST(LifeBatch, OutputsThatAreOneFileOrTheInputAreRefused) {
    testing::TempFolder folder;
    const std::string blinker = "1\r\n5 9\r\n5 10\r\n5 11";
    const std::string in = folder.write("in.cls", blinker);
    const std::string in_again = (folder.root() / "." / "in.cls").string();
    const std::string link = folder.path("link.cls");
    // A relative link target is resolved from the link's own folder, so this points at the input
    // whatever the working folder is.
    ASSERT_EQ(::symlink("in.cls", link.c_str()), 0);
    const std::string gif = folder.path("a.gif");
    // Neither a.gif nor the folder x exists, so the system cannot resolve this path. Dropping x/..
    // from the text gives the other name.
    const std::string gif_again = (folder.root() / "x" / ".." / "a.gif").string();
    const std::vector<std::vector<std::string>> cases = {
        {"--gif", gif, "--png", gif, in, "2"},
        {"--png", gif_again, "--gif", gif, in, "2"},
        {"--gif", gif, in, "2", gif},
        {"--png", in, in, "2"},
        {"--png", in_again, in, "2"},
        {"--gif", link, in, "2"},
        {in, "2", in},
        {in, "2", link},
        {"--dump", in_again, "2", in},
    };
    for (const auto& arguments : cases) {
        std::string name;
        for (const auto& word : arguments)
            name += word.substr(word.rfind('/') + 1) + " ";
        const Outcome outcome = run_batch(arguments);
        EXPECT_EQ(outcome.status, 2) << name;
        EXPECT_EQ(outcome.err, batch_usage) << name;
        EXPECT_EQ(outcome.out, "") << name;
    }
    EXPECT_EQ(folder.read("in.cls"), blinker);
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"in.cls", "link.cls"}));
    // The same kinds of arguments with different files are accepted, so the refusals above come
    // from the clash alone.
    const Outcome distinct =
        run_batch({"--png", folder.path("a.png"), in, "2", folder.path("out.cls")});
    EXPECT_EQ(distinct.status, 0) << "distinct outputs";
}

TEST(LifeBatch, SpecialFilesAreRefusedWithoutWaitingAndLeftAlone) {
    testing::TempFolder folder;
    const std::string fifo = folder.path("fifo");
    const std::string zero = folder.path("zero");
    // Opening a FIFO normally blocks until the other end is opened, and nothing here opens it, so
    // a program that simply opened the path would hang this test instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    // Creating a device node takes a privilege on Linux (CAP_MKNOD), so the assertion stops the
    // test where the user lacks it.
    ASSERT_EQ(::mknod(zero.c_str(), S_IFCHR | 0666, ::makedev(1, 5)), 0);
    const std::string blinker = fixture("good/blinker.cls");
    const std::vector<std::vector<std::string>> cases = {
        {fifo, "0"},
        {zero, "0"},
        {blinker, "1", fifo},
        {blinker, "1", zero},
    };
    for (const auto& arguments : cases) {
        const std::string name = arguments[0] + (arguments.size() == 3 ? " > " + arguments[2] : "");
        const Outcome outcome = run_batch(arguments);
        EXPECT_EQ(outcome.status, 1) << name;
        EXPECT_EQ(outcome.err, batch_error(arguments.size() == 3 ? arguments[2] : arguments[0],
                                           "File access denied\n"))
            << name;
    }
    struct stat info {};
    ASSERT_EQ(::stat(fifo.c_str(), &info), 0);
    // An output saved by replacing the path would leave a regular file here, so the type and the
    // device number are checked as well as the names.
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    ASSERT_EQ(::stat(zero.c_str(), &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    EXPECT_EQ(info.st_rdev, ::makedev(1, 5));
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"fifo", "zero"}));
}

TEST(LifeBatch, FilesPastTheLimitsAndRunningOutOfMemoryExitWithAMessage) {
    testing::TempFolder folder;
    const std::string huge = folder.path("huge.cls");
    // Resizing extends the one-byte file with zero bytes. Its length, 16 × 1048576 + 1 = 16777217
    // bytes, is one past the limit.
    std::filesystem::resize_file(folder.write("huge.cls", "7"), (std::uintmax_t{16} << 20) + 1);
    Outcome outcome = run_batch({huge, "0"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, batch_error(huge, "Файл слишком большой (больше 16 МБ)\n"));

    // The most cells a file may hold (1048576 at one position) need some 50 MB; under a limit
    // of 32 MB the load runs out of memory, which is reported like any refused file.
    std::string bytes = "1\n0 0";
    // The text already holds one cell, so counting from 1 ends at 1048576 cells. The file is 5 + 4
    // × 1048575 = 4194305 bytes, well under the 16 MB limit, so the refusal that follows comes
    // from memory and not from file size.
    for (int i = 1; i < (1 << 20); ++i)
        bytes += " 0 0";
    const std::string many = folder.write("many.cls", bytes);
    // The skip comes here so that the file-size check above still runs under the sanitizer; the
    // runs below go through run_batch_limited.
    if (address_sanitized) {
        GTEST_SKIP() << "the address sanitizer needs more address space than any such limit";
    }
    outcome = run_batch_limited({many, "1"}, rlim_t{32} << 20);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, batch_error(many, "Недостаточно памяти\n"));
    const std::string zero = zero_device(folder);
    // If the program tried to read this endless file whole, the 32 MB limit would stop it with the
    // memory message. The access message shows that it was turned away for what it is.
    outcome = run_batch_limited({zero, "0"}, rlim_t{32} << 20);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, batch_error(zero, "File access denied\n"));
}

}  // namespace
}  // namespace life
