// SPDX-License-Identifier: GPL-3.0-or-later
#include "patterns/rle.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <tuple>
#include <vector>

#include "patterns/rule.h"
#include "patterns/text_lines.h"
#include "patterns/writing.h"
#include "platform/file_error.h"
#include "platform/language.h"

namespace life {
namespace {

constexpr std::int64_t largest = std::numeric_limits<std::int32_t>::max();

bool take(std::string_view& text, char c) {
    text = without_blanks(text);
    if (text.empty() || text.front() != c) {
        return false;
    }
    text.remove_prefix(1);
    return true;
}

// "<name> = <count>" at the front of `text`.
bool take_size(std::string_view& text, char name, std::int64_t& value) {
    bool overflow = false;
    if (!take(text, name) || !take(text, '=')) {
        return false;
    }
    text = without_blanks(text);
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return false;
    }
    const auto number = take_integer(text, overflow);
    value = number.value_or(0);
    return number && !overflow;
}

// What the lines before the runs name: the rule, a bounded grid and the header's size.
struct Header {
    Rule rule;  // B3/S23 unless the file names another
    std::optional<FileGrid> grid;
    std::int64_t width = 0, height = 0;

    void name_rule(std::string_view text) {
        rule = file_rule(text);
        grid = file_grid(text);
    }
};

// Reads the header line; a rule it names replaces the header's.
void read_header(std::string_view line, std::int64_t number, Header& header) {
    std::int64_t& width = header.width;
    std::int64_t& height = header.height;
    if (!take_size(line, 'x', width) || !take(line, ',') || !take_size(line, 'y', height)) {
        refuse("RLE", localized("неверный заголовок", "bad header"), number);
    }
    line = without_blanks(line);
    if (line.empty()) {
        return;
    }
    if (!take(line, ',') || !without_blanks(line).starts_with("rule")) {
        refuse("RLE", localized("неверный заголовок", "bad header"), number);
    }
    line = without_blanks(line).substr(4);
    if (!take(line, '=')) {
        refuse("RLE", localized("неверный заголовок", "bad header"), number);
    }
    header.name_rule(line);
}

// The runs after the header, one line at a time; a run never spans a line break.
//
// Under a rule of more than two states the letters of the multi-state form name the states: "."
// empty, "A" live, "B" .. "X" dying in states 2 .. 24, and from 25 on a prefix "p" .. "y" before
// "A" .. "X" (25 .. 48 "pA" .. "pX", 49 .. 72 "qA" .. "qX", and so on up to 255, "yO").
class RunReader {
public:
    RunReader(std::int64_t max_cells, int states) : builder_(max_cells), states_(states) {}

    // Reads one line of runs; true once "!" has been read.
    bool read_line(std::string_view line, std::int64_t number) {
        for (char c : line) {
            if (c >= '0' && c <= '9') {
                add_digit(c, number);
            } else if (is_blank(c)) {
                if (count_ || prefix_) {
                    refuse("RLE", localized("неверная серия", "bad run"), number);
                }
            } else if (c == '!') {
                if (count_ || prefix_) {
                    refuse("RLE", localized("неверная серия", "bad run"), number);
                }
                return true;
            } else {
                run(c, number);
            }
        }
        if (count_ || prefix_) {
            refuse("RLE", localized("неверная серия", "bad run"), number);
        }
        return false;
    }

    Shape finish() { return builder_.finish(); }

private:
    void add_digit(char c, std::int64_t number) {
        if ((count_ == 0 && c == '0') || prefix_ != 0) {
            refuse("RLE", localized("неверная серия", "bad run"), number);
        }
        count_ = count_ * 10 + (c - '0');
        if (count_ > largest) {
            refuse("RLE", localized("слишком большое число", "number too large"), number);
        }
    }

    // The state a letter names after a prefix read before it, or 0 for no state letter.
    int state_of(char letter) const {
        if (letter < 'A' || letter > 'X')
            return 0;
        return prefix_ == 0 ? letter - 'A' + 1 : 24 * (prefix_ - 'p' + 1) + letter - 'A' + 1;
    }

    // A letter of a rule with more than two states; false when `tag` is none.
    bool state_run(char tag, std::int64_t number) {
        if (prefix_ == 0 && tag >= 'p' && tag <= 'y') {
            prefix_ = tag;
            pending_count_ = count_;
            count_ = 0;
            return true;
        }
        const int state = state_of(tag);
        const std::string shown =
            prefix_ == 0 ? shown_byte(tag) : "'" + std::string{prefix_, tag} + "'";
        if (state == 0) {
            if (prefix_ != 0)
                refuse("RLE",
                       localized("неверная серия (символ ", "bad run (character ") + shown + ")",
                       number);
            return false;
        }
        if (state >= states_)
            refuse("RLE",
                   localized("больше ", "more than ") + std::to_string(states_) +
                       localized(" состояний клетки (символ ", " cell states (character ") + shown +
                       ")",
                   number);
        const std::int64_t n = pending_count_ ? pending_count_ : count_ ? count_ : 1;
        count_ = pending_count_ = 0;
        prefix_ = 0;
        if (state == 1 && x_ + n - 1 <= largest)
            builder_.add_run(x_, y_, n);
        else if (state >= 2 && x_ + n - 1 <= largest)
            builder_.add_dying_run(x_, y_, n, static_cast<std::uint8_t>(state));
        x_ += n;
        if (x_ - 1 > largest)
            refuse("RLE", localized("слишком большое число", "number too large"), number);
        return true;
    }

    void run(char tag, std::int64_t number) {
        if (states_ > 2 && tag != '.' && state_run(tag, number))
            return;
        const std::int64_t n = count_ ? count_ : 1;
        tag = tag == '.' ? 'b' : tag == 'A' ? 'o' : tag;
        count_ = 0;
        if (tag == '$') {
            y_ += n;
            x_ = 0;
        } else if (tag == 'b' || tag == 'o') {
            if (tag == 'o' && x_ + n - 1 <= largest) {
                builder_.add_run(x_, y_, n);
            }
            x_ += n;
        } else if ((tag >= 'A' && tag <= 'Z') || (tag >= 'a' && tag <= 'z') || tag == '.') {
            refuse("RLE",
                   localized("больше двух состояний клетки (символ ",
                             "more than two cell states (character ") +
                       shown_byte(tag) + ")",
                   number);
        } else {
            refuse(
                "RLE",
                localized("неверная серия (символ ", "bad run (character ") + shown_byte(tag) + ")",
                number);
        }
        if (x_ - 1 > largest || y_ > largest) {
            refuse("RLE", localized("слишком большое число", "number too large"), number);
        }
    }

    ShapeBuilder builder_;
    int states_;
    char prefix_ = 0;                 // a prefix letter read, waiting for its state letter
    std::int64_t pending_count_ = 0;  // the count read before the prefix
    std::int64_t count_ = 0;
    std::int64_t x_ = 0;
    std::int64_t y_ = 0;
};

// A token of the written runs, and the line it goes on.
class LineWriter {
public:
    explicit LineWriter(std::string& out) : out_(out) {}

    void token(std::int64_t count, char tag) { token(count, std::string(1, tag)); }
    void token(std::int64_t count, const std::string& tag) {
        std::string text = count > 1 ? std::to_string(count) : std::string();
        text += tag;
        if (length_ + text.size() > 70) {
            out_ += '\n';
            length_ = 0;
        }
        out_ += text;
        length_ += text.size();
    }

private:
    std::string& out_;
    std::size_t length_ = 0;
};

// The letters of a state in the multi-state form (see RunReader): "A" live, "B" .. "X", "pA" ...
std::string state_letters(int state) {
    if (state <= 24)
        return std::string(1, static_cast<char>('A' + state - 1));
    const int over = state - 25;
    return std::string{static_cast<char>('p' + over / 24), static_cast<char>('A' + over % 24)};
}

// The rule as the header of a file of more than two states names it: survival/birth/states
// ("345/2/4"), which every program that reads such files reads; a rule with a table as rule_text
// writes it.
std::string rle_header_rule(const Rule& rule) {
    if (rule.states <= 2 || rule.isotropic)
        return rule_text(rule);
    std::string out;
    for (int n = 0; n <= 8; ++n)
        if ((rule.survival >> n) & 1u)
            out += static_cast<char>('0' + n);
    out += '/';
    for (int n = 0; n <= 8; ++n)
        if ((rule.birth >> n) & 1u)
            out += static_cast<char>('0' + n);
    return out + '/' + std::to_string(rule.states);
}

// The box the runs are written from and the header names: the bounding box of what is written,
// or on a board of a chosen size the whole board, so that the file opens with every square where
// it was.
struct Box {
    std::int32_t min_x, min_y, width, height;
};

// The board's size when its grid is written.
std::optional<BoardSize> written_grid(const World& world, Grid grid) {
    return grid == Grid::written ? world.chosen_size() : std::nullopt;
}

Box written_box(const World& world, Grid grid, std::int32_t min_x, std::int32_t min_y,
                std::int32_t max_x, std::int32_t max_y) {
    if (const auto size = written_grid(world, grid))
        return {0, 0, size->cols, size->rows};
    return {min_x, min_y, max_x - min_x + 1, max_y - min_y + 1};
}

// "x = W, y = H, rule = R", with the board's grid after the rule when it is written.
std::string header_line(const World& world, Grid grid, const Box& box, const std::string& rule) {
    std::string out = "x = " + std::to_string(box.width) + ", y = " + std::to_string(box.height) +
                      ", rule = " + rule;
    if (const auto size = written_grid(world, grid))
        out += grid_text(*size, world.edges());
    return out + '\n';
}

// The squares to write under a rule of more than two states, (y, x, state) in reading order.
std::vector<std::tuple<std::int32_t, std::int32_t, int>> squares_to_write(const World& world) {
    std::vector<std::tuple<std::int32_t, std::int32_t, int>> out;
    for (const auto& [x, y] : cells_to_write(world).positions)
        out.emplace_back(y, x, 1);
    for (const DyingSquare& d : world.dying())
        out.emplace_back(d.y, d.x, d.state);
    std::sort(out.begin(), out.end());
    return out;
}

// format_rle for a rule of more than two states: the same layout with the multi-state letters.
std::string format_rle_states(const World& world, std::string_view name, Grid grid) {
    const auto squares = squares_to_write(world);
    std::int32_t min_x = 0, max_x = -1, min_y = 0, max_y = -1;
    if (!squares.empty()) {
        min_y = std::get<0>(squares.front());
        max_y = std::get<0>(squares.back());
        min_x = max_x = std::get<1>(squares.front());
        for (const auto& square : squares) {
            min_x = std::min(min_x, std::get<1>(square));
            max_x = std::max(max_x, std::get<1>(square));
        }
    }
    std::string out;
    if (!name.empty())
        out += "#N " + comment_text(name, 67) + '\n';
    const Box box = written_box(world, grid, min_x, min_y, max_x, max_y);
    out += header_line(world, grid, box, rle_header_rule(world.rule()));
    LineWriter writer(out);
    std::int32_t row = box.min_y, column = box.min_x;
    for (std::size_t i = 0; i < squares.size();) {
        const auto [y, x, state] = squares[i];
        if (y > row) {
            writer.token(y - row, "$");
            row = y;
            column = box.min_x;
        }
        std::size_t end = i + 1;
        while (end < squares.size() && std::get<0>(squares[end]) == y &&
               std::get<1>(squares[end]) == x + std::int32_t(end - i) &&
               std::get<2>(squares[end]) == state)
            ++end;
        if (x > column)
            writer.token(x - column, ".");
        writer.token(std::int64_t(end - i), state_letters(state));
        column = x + std::int32_t(end - i);
        i = end;
    }
    writer.token(1, "!");
    out += '\n';
    return out;
}

}  // namespace

Shape read_rle(std::string_view bytes, std::int64_t max_cells) {
    Lines lines(bytes);
    std::optional<std::string_view> line;
    Header header;
    while ((line = lines.next()) && (line->starts_with('#') || without_blanks(*line).empty())) {
        if (line->starts_with("#r")) {
            header.name_rule(line->substr(2));
        }
    }
    read_header(line.value_or(std::string_view()), lines.number(), header);
    // A grid of its own may hold more cells than the largest board of the window.
    if (header.grid) {
        max_cells =
            std::max(max_cells, std::int64_t{header.grid->size.cols} * header.grid->size.rows);
    }
    RunReader runs(max_cells, header.rule.states);
    while ((line = lines.next())) {
        if (runs.read_line(*line, lines.number())) {
            Shape shape = runs.finish();
            shape.rule = header.rule;
            shape.grid = header.grid;
            shape.header_width = header.width;
            shape.header_height = header.height;
            return shape;
        }
    }
    throw FileError(localized("RLE: файл кончается без завершающего \"!\"",
                              "RLE: the file ends without the closing \"!\""));
}

std::string format_rle(const World& world, std::string_view name, Grid grid) {
    if (world.rule().states > 2)
        return format_rle_states(world, name, grid);
    const std::string rule = rule_text(world.rule());
    const CellsToWrite cells = cells_to_write(world);
    const auto& positions = cells.positions;
    const Box box = written_box(world, grid, cells.min_x, cells.min_y, cells.max_x, cells.max_y);
    std::string out;
    if (!name.empty()) {
        out += "#N " + comment_text(name, 67) + '\n';
    }
    out += header_line(world, grid, box, rule);
    LineWriter writer(out);
    std::int32_t row = box.min_y, column = box.min_x;
    for (std::size_t i = 0; i < positions.size();) {
        const auto [x, y] = positions[i];
        if (y > row) {
            writer.token(y - row, '$');
            row = y;
            column = box.min_x;
        }
        std::size_t end = i + 1;
        while (end < positions.size() && positions[end].second == y &&
               positions[end].first == x + std::int32_t(end - i)) {
            ++end;
        }
        if (x > column) {
            writer.token(x - column, 'b');
        }
        writer.token(std::int64_t(end - i), 'o');
        column = x + std::int32_t(end - i);
        i = end;
    }
    writer.token(1, '!');
    out += '\n';
    return out;
}

}  // namespace life
