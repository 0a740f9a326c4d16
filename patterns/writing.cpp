// SPDX-License-Identifier: GPL-3.0-or-later
#include "patterns/writing.h"

#include <algorithm>

namespace life {

// Prepares a world for the file writers: its live cells as sorted, distinct positions with their
// bounds, and its name as bounded text for a comment line.
CellsToWrite cells_to_write(const World& world) {
    CellsToWrite out;
    auto& positions = out.positions;
    positions.reserve(world.cells().size());
    for (const cell* c : world.cells()) {
        // Row goes first so that the default pair order is reading order; the swap below restores
        // (x, y).
        positions.emplace_back(c->y, c->x);
    }
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    for (auto& [first, second] : positions) {
        std::swap(first, second);
    }
    if (!positions.empty()) {
        const auto [low, high] =
            std::minmax_element(positions.begin(), positions.end(),
                                [](const auto& a, const auto& b) { return a.first < b.first; });
        out.min_x = low->first;
        out.max_x = high->first;
        // Sorting by row puts the y bounds at the ends; only x needs a scan.
        out.min_y = positions.front().second;
        out.max_y = positions.back().second;
    }
    return out;
}

std::string comment_text(std::string_view name, std::size_t max_bytes) {
    std::string text;
    for (char c : name) {
        const auto code = static_cast<unsigned char>(c);
        text += (code < 0x20 || code == 0x7F) ? '_' : c;
    }
    if (text.size() > max_bytes) {
        std::size_t end = max_bytes;
        // Backs up to a character's first byte: cutting "aУ" to 2 bytes leaves "a".
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            --end;
        }
        text.resize(end);
    }
    return text;
}

}  // namespace life
