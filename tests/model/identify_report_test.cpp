// SPDX-License-Identifier: GPL-3.0-or-later
// The identification as the window's lines, in Russian and in English: a table of identifications
// (made by hand, so each wording is reached) and the lines they read as, numbers and nouns
// agreeing.
#include "model/identify_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/text_language.h"

namespace life {
namespace {

// Flattens a report into one string per line, so a single comparison covers the captions, the
// values, their order and their number: a missing or extra line fails as surely as a wrong word.
std::vector<std::string> values(const std::vector<IdentityLine>& lines) {
    std::vector<std::string> out;
    for (const IdentityLine& line : lines)
        out.push_back(line.caption + ": " + line.value);
    return out;
}

// Sets only what decides the kind, the settling time, the period and the shift. The measurements
// keep their defaults, so a caller that compares whole reports fills them in, while the checks at
// the end of both tests read just the first line.
Identity found(PatternKind kind, std::int64_t transient, std::int64_t period, int dx, int dy) {
    Identity id;
    id.stop = IdentifyStop::found;
    id.kind = kind;
    id.transient = transient;
    id.period = period;
    id.dx = dx;
    id.dy = dy;
    return id;
}

// `limit` goes to identity_lines() beside the identity and shows in the text only when nothing was
// found.
struct Sample {
    const char* name;
    Identity id;
    std::int64_t limit;
};

// Identifications that reach every wording: a glider, a blinker, ships moving left and up after a
// transient, none found in a long and a short run, and a board that dies out.
std::vector<Sample> samples() {
    // Positive dx reads as right and positive dy as down. One cell each way in 4 generations gives
    // c/4 diagonally.
    Identity glider = found(PatternKind::spaceship, 0, 4, 1, 1);
    glider.population_min = glider.population_max = 5;
    glider.population_mean = 5;
    glider.box = {54, 46, 4, 4};
    glider.heat = 4;
    // With no shift, the expected report has neither a shift nor a speed line.
    Identity blinker = found(PatternKind::oscillator, 0, 2, 0, 0);
    blinker.population_min = blinker.population_max = 3;
    blinker.population_mean = 3;
    blinker.box = {10, 20, 3, 3};
    blinker.heat = 4;
    // The blinker alone sets the two volatilities, and its report alone is expected to have lines
    // for them.
    blinker.volatility = 1;
    blinker.strict_volatility = 0.8;
    // The speed is a reduced fraction: 2 cells in 4 generations read as c/2. In Russian 21 takes
    // the singular noun, as 1 does.
    Identity ship = found(PatternKind::spaceship, 21, 4, -2, 0);
    ship.population_min = 9;
    ship.population_max = 12;
    // A fractional mean, and below a fractional heat, bring out the decimal mark: a comma in
    // Russian, a point in English.
    ship.population_mean = 10.5;
    // Position first, then size: this reads as 7 × 5 from cell (0, 5).
    ship.box = {0, 5, 7, 5};
    ship.heat = 22.4;
    // Again a reduced speed, 3 cells in 12 generations being c/4, and a transient of 1 for the
    // singular noun.
    Identity upwards = found(PatternKind::spaceship, 1, 12, 0, -3);
    upwards.population_min = upwards.population_max = 25;
    upwards.population_mean = 25;
    upwards.box = {1, 1, 9, 15};
    upwards.heat = 5;
    // Left as constructed, and listed twice below so that only the limit differs between the two
    // reports.
    Identity unknown;
    Identity dies = found(PatternKind::empty, 130, 1, 0, 0);
    // The order matters: both tests match their expected lines to these entries by position.
    return {{"glider", glider, 100000},
            {"blinker", blinker, 100000},
            {"a ship after 21 generations", ship, 100000},
            {"upwards after 1 generation", upwards, 100000},
            {"not found in 100 000", unknown, 100000},
            {"not found in 2", unknown, 2},
            {"dies out", dies, 100000}};
}

// No language is chosen here, so the lines are expected in Russian without any setting.
TEST(IdentifyReport, LinesReadAsRussian) {
    const std::vector<Sample> identities = samples();
    // Only the identity comes from samples(); the name and limit are repeated, so a change to
    // either there must be made here too.
    const struct {
        const char* name;
        Identity id;
        std::int64_t limit;
        // The thousands are split by a non-breaking space, written as an escape because it would
        // look like a plain one.
        std::vector<std::string> lines;
    } cases[] = {
        {"glider",
         identities[0].id,
         100000,
         {"Что это: Космический корабль", "Период: 4",
          "Смещение за период: на 1 клетку вправо и на 1 клетку вниз", "Скорость: c/4 по диагонали",
          "Численность: от 5 до 5, в среднем 5", "Рамка: 4 × 4 от клетки (54, 46)",
          "Нагрев: 4 клетки за поколение"}},
        {"blinker",
         identities[1].id,
         100000,
         {"Что это: Осциллятор", "Период: 2", "Численность: от 3 до 3, в среднем 3",
          "Рамка: 3 × 3 от клетки (10, 20)", "Нагрев: 4 клетки за поколение", "Изменчивость: 1",
          "Строгая изменчивость: 0,8"}},
        {"a ship after 21 generations",
         identities[2].id,
         100000,
         {"Что это: Через 21 поколение становится космическим кораблём", "Период: 4",
          "Смещение за период: на 2 клетки влево", "Скорость: c/2 по горизонтали",
          "Численность: от 9 до 12, в среднем 10,5", "Рамка: 7 × 5 от клетки (0, 5)",
          "Нагрев: 22,4 клетки за поколение"}},
        {"upwards after 1 generation",
         identities[3].id,
         100000,
         {"Что это: Через 1 поколение становится космическим кораблём", "Период: 12",
          "Смещение за период: на 3 клетки вверх", "Скорость: c/4 по вертикали",
          "Численность: от 25 до 25, в среднем 25", "Рамка: 9 × 15 от клетки (1, 1)",
          "Нагрев: 5 клеток за поколение"}},
        {"not found in 100 000",
         identities[4].id,
         100000,
         {"Что это: Не опознано: за 100\u00a0000 поколений ничто не повторилось"}},
        {"not found in 2",
         identities[5].id,
         2,
         {"Что это: Не опознано: за 2 поколения ничто не повторилось"}},
        {"dies out",
         identities[6].id,
         100000,
         {"Что это: Пусто: все клетки вымирают к поколению 130"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(values(identity_lines(c.id, c.limit)), c.lines) << c.name;
    // A still life that settles: "становится устойчивой фигурой"; an oscillator: "осциллятором".
    EXPECT_EQ(identity_lines(found(PatternKind::still, 3, 1, 0, 0), 100)[0].value,
              "Через 3 поколения становится устойчивой фигурой");
    // 5 takes another plural form than the 3 above: "поколений", not "поколения".
    EXPECT_EQ(identity_lines(found(PatternKind::oscillator, 5, 2, 0, 0), 100)[0].value,
              "Через 5 поколений становится осциллятором");
}

TEST(IdentifyReport, LinesReadAsEnglishUnderEnglish) {
    // Named so that it lasts to the end of the test; a temporary would be destroyed on this line,
    // before any report is made.
    const testing::TextLanguage english(Language::english);
    const std::vector<std::vector<std::string>> expected = {
        {"What it is: Spaceship", "Period: 4", "Shift per period: 1 cell right and 1 cell down",
         "Speed: c/4 diagonally", "Population: from 5 to 5, on average 5",
         "Bounding box: 4 × 4 from cell (54, 46)", "Heat: 4 cells per generation"},
        {"What it is: Oscillator", "Period: 2", "Population: from 3 to 3, on average 3",
         "Bounding box: 3 × 3 from cell (10, 20)", "Heat: 4 cells per generation", "Volatility: 1",
         "Strict volatility: 0.8"},
        {"What it is: After 21 generations becomes a spaceship", "Period: 4",
         "Shift per period: 2 cells left", "Speed: c/2 horizontally",
         "Population: from 9 to 12, on average 10.5", "Bounding box: 7 × 5 from cell (0, 5)",
         "Heat: 22.4 cells per generation"},
        {"What it is: After 1 generation becomes a spaceship", "Period: 12",
         "Shift per period: 3 cells up", "Speed: c/4 vertically",
         "Population: from 25 to 25, on average 25", "Bounding box: 9 × 15 from cell (1, 1)",
         "Heat: 5 cells per generation"},
        {"What it is: Not identified: nothing recurred in 100,000 generations"},
        {"What it is: Not identified: nothing recurred in 2 generations"},
        {"What it is: Empty: every cell has died out by generation 130"},
    };
    const std::vector<Sample> identities = samples();
    // Stops the test on a mismatch, since the loop indexes `expected` by the size of `identities`
    // and would read past a shorter table.
    ASSERT_EQ(identities.size(), expected.size());
    for (std::size_t i = 0; i < identities.size(); ++i)
        EXPECT_EQ(values(identity_lines(identities[i].id, identities[i].limit)), expected[i])
            << identities[i].name;
    EXPECT_EQ(identity_lines(found(PatternKind::still, 3, 1, 0, 0), 100)[0].value,
              "After 3 generations becomes a still life");
    // Covers two agreements at once: "1 generation" in the singular and "an" before a vowel.
    EXPECT_EQ(identity_lines(found(PatternKind::oscillator, 1, 2, 0, 0), 100)[0].value,
              "After 1 generation becomes an oscillator");
    // A board empty from the start names no generation, unlike the one that dies out by 130.
    EXPECT_EQ(identity_lines(found(PatternKind::empty, 0, 1, 0, 0), 100)[0].value, "Empty");
}

}  // namespace
}  // namespace life
