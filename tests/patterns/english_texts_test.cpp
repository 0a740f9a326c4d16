// SPDX-License-Identifier: GPL-3.0-or-later
// The core's texts under English: the refusals of files and rules, the board's readouts and the
// messages of memory, size and paste, each with its English words, and each Russian one as it
// always was. Every refused file of tests/fixtures/bad is refused in English without a Cyrillic
// letter.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "board/board.h"
#include "board/selection.h"
#include "model/rule.h"
#include "model/world.h"
#include "patterns/open_save.h"
#include "patterns/pattern.h"
#include "patterns/pattern_file.h"
#include "patterns/rule.h"
#include "platform/file_error.h"
#include "tests/platform/error_of.h"
#include "tests/support/text_language.h"

namespace life {
namespace {

using testing::has_cyrillic;
using testing::TextLanguage;

TEST(EnglishTexts, FixedMessagesHaveBothLanguages) {
    // Each message is kept as a function, not as a string, because its words depend on the
    // language in force when it is called. One entry can so be asked twice.
    const struct {
        const char* (*message)();
        const char* russian;
        const char* english;
    } cases[] = {
        {out_of_memory, "Недостаточно памяти", "Out of memory"},
        {age_prefix, "Возраст этой клетки ", "Age of this cell "},
        {dying_prefix, "Угасает: ", "Dying: "},
        {leaves_board, "Клетки вышли бы за край поля: ничего не изменено",
         "The cells would leave the board: nothing was changed"},
        {clipboard_too_large,
         "Текст в буфере обмена слишком большой (больше 16 МБ): вставить его нельзя",
         "The text on the clipboard is too large (over 16 MB) to paste"},
        {file_too_large, "Файл слишком большой (больше 16 МБ)",
         "The file is too large (over 16 MB)"},
        {too_many_cells, "Слишком много клеток (больше 1048576)", "Too many cells (over 1048576)"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(c.message(), c.russian);
        // Has to come after the Russian check. The next pass expects Russian again, so the guard
        // must give the language back when it goes out of scope at the end of each pass.
        const TextLanguage english(Language::english);
        EXPECT_STREQ(c.message(), c.english);
    }
    const TextLanguage english(Language::english);
    // These two are checked for their alphabet rather than word for word. The second is built from
    // a number, which must appear in brackets.
    EXPECT_FALSE(has_cyrillic(clipboard_no_pattern()));
    EXPECT_FALSE(has_cyrillic(dying_not_saved_message(3)));
    EXPECT_NE(dying_not_saved_message(3).find("(3)"), std::string::npos);
}

// Refused texts reaching each reader's refusals, with their English messages.
TEST(EnglishTexts, RefusalsOfPatternTextsAreEnglish) {
    // Stays in force to the end of the test, so the parse_pattern checks after the loop are in
    // English too.
    const TextLanguage english(Language::english);
    const struct {
        const char* bytes;
        const char* message;
    } cases[] = {
        {"x = 3, y = 1\n3q!\n", "RLE, line 2: more than two cell states (character 'q')"},
        {"x = 3, y = 1\n3o$$2%!\n", "RLE, line 2: bad run (character '%')"},
        {"x = 2, y = 1, rule = B3/S23/C3\npZ!\n", "RLE, line 2: bad run (character 'pZ')"},
        {"x = 2, y = 1, rule = B3/S23/C3\nD!\n",
         "RLE, line 2: more than 3 cell states (character 'D')"},
        {"x = 1, y = 1\no\n", "RLE: the file ends without the closing \"!\""},
        {"x = 1 y = 1\no!\n", "RLE, line 1: bad header"},
        {"#Life 1.05\n#P 1 z\n*\n", "Life 1.05, line 2: bad #P line"},
        {"#Life 1.05\n*x\n", "Life 1.05, line 2: invalid character 'x'"},
        {"#Life 1.06\n1 x\n", "Life 1.06, line 2: a pair of numbers \"x y\" is needed"},
        {"#Life 1.06\n1 99999999999\n", "Life 1.06, line 2: number out of range"},
        {"!Name: x\n.O.\nO\x01\n", "Plaintext, line 3: invalid character with code 1"},
        {"x = 1, y = 1, rule = B3/S23H\no!\n",
         "Rule \"B3/S23H\" is not supported: only rules of eight neighbours open: B/S rules (for "
         "example B3/S23), rules with dying states (B2/S/C3, 345/2/4) and rules with letters "
         "(B2n3/S23-q)"},
    };
    for (const auto& c : cases) {
        // A new world for each text keeps one refusal from depending on what an earlier text left
        // behind.
        World world;
        EXPECT_EQ(error_of([&] { open_pattern_bytes(c.bytes, world); }), c.message) << c.bytes;
    }
    // Both calls give a board of 777 by 673. At cell size 7 that makes 111 columns, numbered 0 to
    // 110, so x = 111 in the second text is the first position past the edge.
    EXPECT_EQ(error_of([&] { parse_pattern("0", 777, 673); }), "Invalid cell size: 0");
    EXPECT_EQ(error_of([&] { parse_pattern("7\r\n111 0", 777, 673); }),
              "Cell 111 0 lies beyond the board's edge");
}

TEST(EnglishTexts, EveryRefusedFixtureIsRefusedInEnglish) {
    int refused = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(LIFE_SOURCE_DIR) +
                                                                 "/tests/fixtures/bad")) {
        const std::string path = entry.path().string();
        World russian_world;
        // Opened before the guard below exists, so this message is in the default language. Each
        // of the two attempts has its own fresh world.
        const std::string russian = error_of([&] { open_pattern(path, russian_world); });
        const TextLanguage english(Language::english);
        World world;
        const std::string message = error_of([&] { open_pattern(path, world); });
        // error_of gives an empty text when nothing is thrown, so a fixture that loads, or that
        // fails to open silently, is caught here.
        EXPECT_FALSE(message.empty()) << path;
        EXPECT_FALSE(has_cyrillic(message)) << path << ": " << message;
        // Some messages have no Russian words, such as an I/O error with its number, and may be
        // the same in both languages. Only a message with Cyrillic letters has to differ.
        if (has_cyrillic(russian)) {
            EXPECT_NE(message, russian) << path;
        }
        ++refused;
    }
    // If the folder held few or no files, the loop would pass with next to nothing checked; this
    // lower bound prevents that.
    EXPECT_GE(refused, 20);
}

TEST(EnglishTexts, EveryRuleRefusalIsEnglish) {
    // The fault is given in the table and passed straight to rule_fault_message. The test
    // therefore covers the wording for each fault, not whether the parser finds that fault in the
    // text.
    const struct {
        const char* text;
        RuleFault fault;
        const char* english;
    } cases[] = {
        {"B0/S8", RuleFault::birth_on_zero,
         "Rule \"B0/S8\" does not fit: with birth on 0 neighbours (B0) every empty cell of the "
         "board would come alive at once"},
        {"B2/S/1", RuleFault::states_out_of_range,
         "Rule \"B2/S/1\" does not fit: the number of states (C) must be from 2 to 256"},
        {"B3/S8c", RuleFault::letters_on_zero_or_eight,
         "Rule \"B3/S8c\" does not fit: 0 and 8 neighbours have one arrangement each, so no "
         "letters follow 0 and 8"},
        {"B3/S2z", RuleFault::unknown_letter,
         "Rule \"B3/S2z\" is not recognised: a neighbour count is followed by a letter it does not "
         "have (1 and 7: c e; 2 and 6: c e a i k n; 3 and 5: c e a i k n j q r y; 4: c e a i k n j "
         "q r y t w z)"},
        {"B2aa/S", RuleFault::repeated,
         "Rule \"B2aa/S\" is not recognised: a neighbour count with letters, or a letter after it, "
         "comes twice (for example B2a2c or B2aa instead of B2ac)"},
        {"nonsense", RuleFault::malformed,
         "Rule \"nonsense\" is not recognised: write it as B3/S23 (birth/survival, digits 0–8) or "
         "23/3 (survival/birth)"},
    };
    for (const auto& c : cases) {
        // Runs before the guard and shows that the same call gives Russian by default, so the
        // English below comes from the switch of language.
        EXPECT_TRUE(has_cyrillic(rule_fault_message(c.text, c.fault))) << c.text;
        const TextLanguage english(Language::english);
        EXPECT_EQ(rule_fault_message(c.text, c.fault), c.english);
    }
}

TEST(EnglishTexts, EveryNamedRuleHasAnEnglishName) {
    std::set<std::string> names;
    for (const NamedRule& named : known_rules) {
        // ASSERT rather than EXPECT: the lines below make strings from this pointer, which must
        // not happen with null.
        ASSERT_NE(named.english_name, nullptr) << named.text;
        EXPECT_FALSE(has_cyrillic(named.english_name)) << named.text;
        // insert reports false when the name is already in the set, so two rules sharing one
        // English name fail here, at the second of them.
        EXPECT_TRUE(names.insert(named.english_name).second) << named.english_name;
    }
    // Also fixes the order of the table: Life has to stay the first entry.
    EXPECT_STREQ(known_rules[0].english_name, "Life");
}

}  // namespace
}  // namespace life
