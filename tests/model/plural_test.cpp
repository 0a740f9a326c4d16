// SPDX-License-Identifier: GPL-3.0-or-later
// The noun after a number: in Russian a table of whole numbers round every rule (the teens, the
// hundreds, large and negative numbers) and of fractions; in English the two forms.
#include "model/plural.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/text_language.h"

namespace life {
namespace {

TEST(Plural, WholeNumbers) {
    const struct {
        std::int64_t n;
        const char* expected;
    } cases[] = {
        {0, "клеток"},    {1, "клетка"},         {2, "клетки"},         {3, "клетки"},
        {4, "клетки"},    {5, "клеток"},         {10, "клеток"},        {11, "клеток"},
        {12, "клеток"},   {14, "клеток"},        {15, "клеток"},        {20, "клеток"},
        {21, "клетка"},   {22, "клетки"},        {25, "клеток"},        {100, "клеток"},
        {101, "клетка"},  {111, "клеток"},       {112, "клеток"},       {122, "клетки"},
        {1001, "клетка"}, {1000000, "клеток"},   {-1, "клетка"},        {-3, "клетки"},
        {-12, "клеток"},  {INT64_MIN, "клеток"}, {INT64_MAX, "клеток"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(plural(c.n, cells_nominative), c.expected) << c.n;
    EXPECT_STREQ(plural(21, cells_accusative), "клетку");
    EXPECT_STREQ(plural(1, generations_nominative), "поколение");
    EXPECT_STREQ(plural(3, generations_nominative), "поколения");
    EXPECT_STREQ(plural(100000, generations_nominative), "поколений");
}

TEST(Plural, Fractions) {
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {22.4, "клетки"},   {0.5, "клетки"},  {1.5, "клетки"}, {5.25, "клетки"},    {4.0, "клетки"},
        {5.0, "клеток"},    {21.0, "клетка"}, {0.0, "клеток"}, {11.0004, "клеток"},  // written "11"
        {1.9996, "клетки"},                                                          // written "2"
        {3.0021, "клетки"},  // written "3,002"
    };
    for (const auto& c : cases)
        EXPECT_STREQ(plural_after_fraction(c.value, cells_nominative), c.expected)
            << std::to_string(c.value);
}

// Under English only 1 (or -1) takes the singular; every other number, 0, 21 and fractions
// included, the plural.
TEST(Plural, EnglishHasTwoForms) {
    const testing::TextLanguage english(Language::english);
    const struct {
        std::int64_t n;
        const char* expected;
    } whole[] = {{0, "cells"},  {1, "cell"},        {2, "cells"},        {5, "cells"},
                 {11, "cells"}, {21, "cells"},      {101, "cells"},      {-1, "cell"},
                 {-3, "cells"}, {1000000, "cells"}, {INT64_MIN, "cells"}};
    for (const auto& c : whole)
        EXPECT_STREQ(plural(c.n, cells_nominative), c.expected) << c.n;
    EXPECT_STREQ(plural(1, cells_accusative), "cell");
    EXPECT_STREQ(plural(1, generations_nominative), "generation");
    EXPECT_STREQ(plural(3, generations_nominative), "generations");
    const struct {
        double value;
        const char* expected;
    } fractions[] = {{1.0, "cell"},  {1.0004, "cell"}, {0.5, "cells"},
                     {1.5, "cells"}, {22.4, "cells"},  {0.9996, "cell"}};
    for (const auto& c : fractions)
        EXPECT_STREQ(plural_after_fraction(c.value, cells_nominative), c.expected)
            << std::to_string(c.value);
}

}  // namespace
}  // namespace life
