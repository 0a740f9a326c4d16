// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file_error.h"

namespace life {
namespace {

using namespace std::string_literals;

// Reads integers until the reader is at its end (at most `limit`, against a runaway reader).
std::vector<std::int32_t> read_all_integers(const std::string& bytes, std::size_t limit = 100) {
    TextReader reader(bytes);
    std::vector<std::int32_t> values;
    while (!reader.at_eof() && values.size() < limit) {
        values.push_back(reader.read_integer());
    }
    return values;
}

void expect_invalid_numeric_input(TextReader& reader, const std::string& name) {
    try {
        reader.read_integer();
        ADD_FAILURE() << name << ": no error";
    } catch (const FileError& error) {
        EXPECT_STREQ(error.what(), "Invalid numeric input") << name;
    }
}

TEST(TextReader, EveryByteUpTo32SeparatesNumbers) {
    std::string separators;
    for (int byte = 0; byte <= 32; ++byte) {
        if (byte != 0x1A) {  // Ctrl-Z ends the file instead
            separators += static_cast<char>(byte);
        }
    }
    EXPECT_EQ(read_all_integers("1" + separators + "2"), (std::vector<std::int32_t>{1, 2}));
}

TEST(TextReader, BytesAbove32AreNotSeparators) {
    for (const char* text : {"1!2",
                             "1\x7F"
                             "2",
                             "1\xA0"
                             "2",
                             "1\xFF"
                             "2"}) {
        TextReader reader(text);
        expect_invalid_numeric_input(reader, "run '"s + text + "'");
    }
}

TEST(TextReader, CtrlZEndsTheFile) {
    const struct {
        std::string bytes;
        std::vector<std::int32_t> values;
    } cases[] = {
        {"5\x1A 6 7", {5}},
        {"\x1A"
         "5",
         {}},
        {"5 6\x1A"
         "abc",
         {5, 6}},
        {"5 \x1A", {5, 0}},  // the blank before Ctrl-Z is still a byte left
        {"5\x1A\x1A", {5}},
    };
    for (const auto& [bytes, values] : cases) {
        EXPECT_EQ(read_all_integers(bytes), values) << "bytes of size " << bytes.size();
    }
}

TEST(TextReader, AtTheEndGivesZeroWithoutError) {
    TextReader reader("  \r\n\t");
    EXPECT_FALSE(reader.at_eof()) << "separators left count as not at the end";
    EXPECT_EQ(reader.read_integer(), 0);
    EXPECT_TRUE(reader.at_eof());
    EXPECT_EQ(reader.read_integer(), 0) << "reading again at the end";
    TextReader empty("");
    EXPECT_TRUE(empty.at_eof());
    EXPECT_EQ(empty.read_integer(), 0);
}

TEST(TextReader, LongRunIsCutAfter32Bytes) {
    const std::string zeros30(30, '0');
    const std::string decimal_bytes = zeros30 + "05" + "7";
    TextReader decimal(decimal_bytes);
    EXPECT_EQ(decimal.read_integer(), 5) << "first 32 bytes";
    EXPECT_EQ(decimal.read_integer(), 7) << "the 33rd byte starts the next number";
    EXPECT_TRUE(decimal.at_eof());

    const std::string hexadecimal_bytes = "$" + zeros30 + "A" + "B";
    TextReader hexadecimal(hexadecimal_bytes);
    EXPECT_EQ(hexadecimal.read_integer(), 10) << "'$', 30 zeros and 'A' fill 32 bytes";
    expect_invalid_numeric_input(hexadecimal, "rest 'B' after the cut, without a prefix");
}

TEST(TextReader, CutRestThatIsNoNumberFails) {
    const std::string bytes = std::string(31, '0') + "1" + "x";
    TextReader reader(bytes);
    EXPECT_EQ(reader.read_integer(), 1);
    expect_invalid_numeric_input(reader, "rest 'x' after the cut");
}

TEST(TextReader, InvalidRunFailsWithItsMessage) {
    for (const char* text : {"abc", "1.5", "12a", "$G", "0x", "+", "\uFEFF7"}) {
        TextReader reader(text);
        expect_invalid_numeric_input(reader, "run '"s + text + "'");
    }
}

TEST(TextReader, ReadDoesNotConsumeTheEndingSeparator) {
    TextReader reader("5\n6");
    EXPECT_EQ(reader.read_integer(), 5);
    reader.skip_line();
    EXPECT_EQ(reader.read_integer(), 6) << "skip_line stops at the LF right after 5";
}

TEST(TextReader, SkipLineGoesPastTheNextLineFeed) {
    TextReader reader("5 junk \x01 ~\r\n6 7");
    EXPECT_EQ(reader.read_integer(), 5);
    reader.skip_line();
    EXPECT_EQ(reader.read_integer(), 6);
    EXPECT_EQ(reader.read_integer(), 7);
    EXPECT_TRUE(reader.at_eof());
}

TEST(TextReader, CarriageReturnAloneEndsNoLine) {
    TextReader reader("5 1\r2 3");
    EXPECT_EQ(reader.read_integer(), 5);
    reader.skip_line();
    EXPECT_TRUE(reader.at_eof()) << "no LF: the rest of the file is skipped";
}

TEST(TextReader, SkipLineStopsAtCtrlZ) {
    TextReader reader("5 1\x1A\n2");
    EXPECT_EQ(reader.read_integer(), 5);
    reader.skip_line();
    EXPECT_TRUE(reader.at_eof());
    reader.skip_line();
    EXPECT_TRUE(reader.at_eof()) << "skipping at the end";
}

TEST(TextWriter, WritesDecimalCharsAndCrLf) {
    TextWriter writer;
    EXPECT_EQ(writer.bytes(), "");
    writer.write_integer(7);
    writer.write_line_break();
    writer.write_integer(-12);
    writer.write_char(' ');
    writer.write_integer(0);
    writer.write_line_break();
    writer.write_integer(2147483648LL);
    EXPECT_EQ(writer.bytes(), "7\r\n-12 0\r\n2147483648");
}

}  // namespace
}  // namespace life
