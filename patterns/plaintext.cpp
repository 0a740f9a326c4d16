// SPDX-License-Identifier: GPL-3.0-or-later
#include "patterns/plaintext.h"

#include "patterns/text_lines.h"
#include "patterns/writing.h"
#include "platform/language.h"

namespace life {

// Turns lines of characters into cells and a world back into such lines. read_plaintext hands each
// line that is no comment to read_cell_row, which adds live cells to the shared ShapeBuilder and
// stops at the first bad character. format_plaintext passes over the positions once, so it needs
// them sorted by row, then column.
bool read_cell_row(std::string_view line, char alive, std::int64_t left, std::int64_t row,
                   ShapeBuilder& builder, std::size_t& bad) {
    const std::string_view cells = without_blanks(line);
    const std::size_t indent = line.find_first_not_of(" \t\r");
    // Offsets in cells equal offsets in line only without an indent, and read_plaintext indexes
    // the line with bad. A line of blanks alone passes as an empty row.
    if (indent != 0 && !cells.empty()) {
        bad = 0;
        return false;
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] == alive) {
            builder.add(left + std::int64_t(i), row);
        } else if (cells[i] != '.') {
            bad = i;
            return false;
        }
    }
    return true;
}

Shape read_plaintext(std::string_view bytes, std::int64_t max_cells) {
    Lines lines(bytes);
    ShapeBuilder builder(max_cells);
    std::int64_t row = 0;
    while (const auto line = lines.next()) {
        if (line->starts_with('!')) {
            continue;
        }
        std::size_t bad = 0;
        if (!read_cell_row(*line, 'O', 0, row, builder, bad)) {
            refuse(
                "Plaintext",
                localized("недопустимый символ ", "invalid character ") + shown_byte((*line)[bad]),
                lines.number());
        }
        ++row;
    }
    return builder.finish();
}

std::string format_plaintext(const World& world, std::string_view name) {
    const CellsToWrite cells = cells_to_write(world);
    const auto& positions = cells.positions;
    std::string out = name.empty() ? "!\n" : "!Name: " + comment_text(name, 200) + '\n';
    std::int32_t row = positions.empty() ? 0 : positions.front().second;
    std::string line;
    for (const auto& [x, y] : positions) {
        // Going from row 2 to row 5 writes the pending row 2, then "." for rows 3 and 4.
        for (; row < y; ++row) {
            out += (line.empty() ? "." : line) + '\n';
            line.clear();
        }
        line.append(std::size_t(x - cells.min_x) - line.size(), '.');
        line += 'O';
    }
    if (!line.empty()) {
        out += line + '\n';
    }
    return out;
}

}  // namespace life
