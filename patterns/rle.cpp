// SPDX-License-Identifier: GPL-3.0-or-later
#include "patterns/rle.h"

#include <limits>

#include "patterns/rule.h"
#include "patterns/text_lines.h"
#include "patterns/writing.h"
#include "platform/file_error.h"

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

// Reads the header line; a rule it names replaces `rule`.
void read_header(std::string_view line, std::int64_t number, Rule& rule) {
    std::int64_t width = 0, height = 0;
    if (!take_size(line, 'x', width) || !take(line, ',') || !take_size(line, 'y', height)) {
        refuse("RLE", "неверный заголовок", number);
    }
    line = without_blanks(line);
    if (line.empty()) {
        return;
    }
    if (!take(line, ',') || !without_blanks(line).starts_with("rule")) {
        refuse("RLE", "неверный заголовок", number);
    }
    line = without_blanks(line).substr(4);
    if (!take(line, '=')) {
        refuse("RLE", "неверный заголовок", number);
    }
    rule = file_rule(line);
}

// The runs after the header, one line at a time; a run never spans a line break.
class RunReader {
public:
    explicit RunReader(std::int64_t max_cells) : builder_(max_cells) {}

    // Reads one line of runs; true once "!" has been read.
    bool read_line(std::string_view line, std::int64_t number) {
        for (char c : line) {
            if (c >= '0' && c <= '9') {
                add_digit(c, number);
            } else if (is_blank(c)) {
                if (count_) {
                    refuse("RLE", "неверная серия", number);
                }
            } else if (c == '!') {
                if (count_) {
                    refuse("RLE", "неверная серия", number);
                }
                return true;
            } else {
                run(c, number);
            }
        }
        if (count_) {
            refuse("RLE", "неверная серия", number);
        }
        return false;
    }

    Shape finish() { return builder_.finish(); }

private:
    void add_digit(char c, std::int64_t number) {
        if (count_ == 0 && c == '0') {
            refuse("RLE", "неверная серия", number);
        }
        count_ = count_ * 10 + (c - '0');
        if (count_ > largest) {
            refuse("RLE", "слишком большое число", number);
        }
    }

    void run(char tag, std::int64_t number) {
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
            refuse("RLE", "больше двух состояний клетки (символ " + shown_byte(tag) + ")", number);
        } else {
            refuse("RLE", "неверная серия (символ " + shown_byte(tag) + ")", number);
        }
        if (x_ - 1 > largest || y_ > largest) {
            refuse("RLE", "слишком большое число", number);
        }
    }

    ShapeBuilder builder_;
    std::int64_t count_ = 0;
    std::int64_t x_ = 0;
    std::int64_t y_ = 0;
};

// A token of the written runs, and the line it goes on.
class LineWriter {
public:
    explicit LineWriter(std::string& out) : out_(out) {}

    void token(std::int64_t count, char tag) {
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

}  // namespace

Shape read_rle(std::string_view bytes, std::int64_t max_cells) {
    Lines lines(bytes);
    std::optional<std::string_view> line;
    Rule rule;  // B3/S23 unless the file names another
    while ((line = lines.next()) && (line->starts_with('#') || without_blanks(*line).empty())) {
        if (line->starts_with("#r")) {
            rule = file_rule(line->substr(2));
        }
    }
    read_header(line.value_or(std::string_view()), lines.number(), rule);
    RunReader runs(max_cells);
    while ((line = lines.next())) {
        if (runs.read_line(*line, lines.number())) {
            Shape shape = runs.finish();
            shape.rule = rule;
            return shape;
        }
    }
    throw FileError("RLE: файл кончается без завершающего \"!\"");
}

std::string format_rle(const World& world, std::string_view name) {
    const std::string rule = rule_text(world.rule());
    const CellsToWrite cells = cells_to_write(world);
    const auto& positions = cells.positions;
    const std::int32_t min_x = cells.min_x, max_x = cells.max_x, min_y = cells.min_y;
    const std::int32_t height = cells.max_y - min_y + 1;
    std::string out;
    if (!name.empty()) {
        out += "#N " + comment_text(name, 67) + '\n';
    }
    out += "x = " + std::to_string(max_x - min_x + 1) + ", y = " + std::to_string(height) +
           ", rule = " + rule + "\n";
    LineWriter writer(out);
    std::int32_t row = min_y, column = min_x;
    for (std::size_t i = 0; i < positions.size();) {
        const auto [x, y] = positions[i];
        if (y > row) {
            writer.token(y - row, '$');
            row = y;
            column = min_x;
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
