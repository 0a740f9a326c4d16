// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/integer_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace life {
namespace {

constexpr std::int32_t int_min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int_max = std::numeric_limits<std::int32_t>::max();

struct GoodText {
    const char* text;
    std::int32_t value;
};

const GoodText good_texts[] = {
    {"0", 0},
    {"-0", 0},
    {"+0", 0},
    {"+5", 5},
    {"007", 7},
    {"-007", -7},
    {"2147483647", int_max},
    {"+2147483647", int_max},
    {"-2147483648", int_min},
    {"-0002147483648", int_min},
    {"0000000000000000000000000000000000000042", 42},
    {"$A", 10},
    {"$a", 10},
    {"xA", 10},
    {"Xa", 10},
    {"0xA", 10},
    {"0Xa", 10},
    {"0x7FFFFFFF", int_max},
    {"$80000000", int_min},
    {"$FFFFFFFF", -1},
    {"$ffffffff", -1},
    {"0x000000000000FFFFFFFF", -1},
    {"-$1", -1},
    {"-$80000000", int_min},
    {"-$FFFFFFFF", 1},
    {"+$10", 16},
    {"-0x10", -16},
    {"$0", 0},
    {"x00", 0},
};

const char* const bad_texts[] = {
    "",
    "+",
    "-",
    "$",
    "x",
    "X",
    "0x",
    "0X",
    "+$",
    "-0x",
    "2147483648",
    "-2147483649",
    "99999999999999999999",
    "$100000000",
    "0x1FFFFFFFF",
    "12a",
    "1.5",
    "1e3",
    " 1",
    "1 ",
    "\t1",
    "++1",
    "+-1",
    "-+1",
    "--1",
    "$-1",
    "$+1",
    "0x-1",
    "$G",
    "0xG",
    "$$1",
    "0x0x1",
    "0$1",
    "x$1",
    "0b1",
    "\uFEFF1",
    "1,000",
};

TEST(ParseInteger, ConvertsEveryGoodText) {
    for (const auto& [text, value] : good_texts) {
        EXPECT_EQ(parse_integer(text), value) << "text '" << text << "'";
    }
}

TEST(ParseInteger, RefusesEveryBadText) {
    for (const char* text : bad_texts) {
        EXPECT_EQ(parse_integer(text), std::nullopt) << "text '" << text << "'";
    }
}

TEST(StrToInt, ConvertsGoodTextsWithOrWithoutLeadingBlanks) {
    for (const auto& [text, value] : good_texts) {
        EXPECT_EQ(str_to_int(text), value) << "text '" << text << "'";
        EXPECT_EQ(str_to_int(std::string("   ") + text), value) << "text '   " << text << "'";
    }
}

void expect_conversion_error(const std::string& text) {
    try {
        str_to_int(text);
        ADD_FAILURE() << "text '" << text << "' converted";
    } catch (const ConversionError& error) {
        EXPECT_EQ(std::string(error.what()), "'" + text + "' is not a valid integer value")
            << "text '" << text << "'";
    }
}

TEST(StrToInt, RefusesBadTextsWithTheWholeTextInTheMessage) {
    for (const char* text : bad_texts) {
        if (std::string(text) == " 1") {
            continue;  // a blank before the number is what the box allows
        }
        expect_conversion_error(text);
    }
    for (const char* text : {" 3 ", "   ", " ", "1 ", " \t5", " - 5",
                             "\xA0"
                             "5"}) {
        expect_conversion_error(text);
    }
}

TEST(StrToInt, ExactMessageForTrailingBlank) {
    try {
        str_to_int(" 3 ");
        FAIL() << "' 3 ' converted";
    } catch (const ConversionError& error) {
        EXPECT_STREQ(error.what(), "' 3 ' is not a valid integer value");
    }
}

TEST(IntToStr, PlainDecimal) {
    const struct {
        std::int64_t value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {10, "10"},
        {-1, "-1"},
        {int_max, "2147483647"},
        {int_min, "-2147483648"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(int_to_str(value), text) << "value " << value;
    }
}

TEST(IntToStr, RoundTripsThroughParseInteger) {
    for (std::int32_t value : {int_min, -123456, -1, 0, 1, 673, int_max}) {
        EXPECT_EQ(parse_integer(int_to_str(value)), value) << "value " << value;
    }
}

}  // namespace
}  // namespace life
