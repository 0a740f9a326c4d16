// SPDX-License-Identifier: GPL-3.0-or-later
#include "patterns/pattern_file.h"

#include <algorithm>

#include "platform/file_error.h"
#include "platform/integer_text.h"
#include "platform/language.h"
#include "platform/text_file.h"

namespace life {
namespace {

bool gives_a_board(std::int32_t cell_size, std::int32_t area_width, std::int32_t area_height) {
    return cell_size >= 1 && cell_size <= area_width && cell_size <= area_height;
}

// An upper bound on the numbers that TextReader finds in `bytes`: a run of n non-separator
// bytes gives at most n / 32 numbers, rounded up. Linear in the bytes, allocates nothing.
std::size_t count_numbers(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find(char{0x1A}));
    std::size_t numbers = 0;
    std::size_t run = 0;
    for (const char byte : bytes) {
        if (static_cast<unsigned char>(byte) <= 32) {
            run = 0;
        } else if (run++ % 32 == 0) {
            ++numbers;
        }
    }
    return numbers;
}

}  // namespace

std::string format_pattern(const World& world) {
    TextWriter writer;
    writer.write_integer(world.cell_size());
    for (const cell* c : world.cells()) {
        writer.write_line_break();
        writer.write_integer(c->x);
        writer.write_char(' ');
        writer.write_integer(c->y);
    }
    return writer.bytes();
}

Pattern parse_pattern(std::string_view bytes, std::int32_t area_width, std::int32_t area_height) {
    TextReader reader(bytes);
    Pattern pattern;
    pattern.cell_size = reader.read_integer();
    reader.skip_line();
    if (!gives_a_board(pattern.cell_size, area_width, area_height)) {
        throw FileError(localized("Недопустимый размер клетки: ", "Invalid cell size: ") +
                        int_to_str(pattern.cell_size));
    }
    const std::int32_t rows = area_height / pattern.cell_size;
    const std::int32_t cols = area_width / pattern.cell_size;
    // Pairs of the numbers after the cell size, and one more for separators left at the end.
    pattern.positions.reserve(std::min(count_numbers(bytes) / 2 + 1, max_pattern_cells));
    while (!reader.at_eof()) {
        if (pattern.positions.size() == max_pattern_cells) {
            throw FileError(too_many_cells());
        }
        const std::int32_t x = reader.read_integer();
        const std::int32_t y = reader.read_integer();
        if (x < 0 || x >= cols || y < 0 || y >= rows) {
            throw FileError(localized("Клетка ", "Cell ") + int_to_str(x) + " " + int_to_str(y) +
                            localized(" лежит за краем поля", " lies beyond the board's edge"));
        }
        pattern.positions.emplace_back(x, y);
    }
    return pattern;
}

}  // namespace life
