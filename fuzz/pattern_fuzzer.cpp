// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to Open as the main window runs it (open_pattern, then the board part) on a
// world that already holds a pattern with aged cells and a duplicate position, once as they are
// and once with one allocation of the load failing. After every input either the load was refused
// with the parse's own message (or "Недостаточно памяти") and the world and board are exactly as
// before, or the world is consistent and a save of it loads back as the same list.
// A file read as RLE, plaintext or Life 1.05/1.06 must also be one the cls rules refuse, lands
// centred at the largest fitting cell size up to the one before, holds each position once, and
// written as RLE and as plaintext reads back to the same cells. Any other outcome traps.

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "board/after_load.h"
#include "board/board.h"
#include "model/rule.h"
#include "model/world.h"
#include "model/world_check.h"
#include "patterns/open_save.h"
#include "patterns/pattern_file.h"
#include "patterns/rule.h"
#include "platform/file_error.h"
#include "platform/text_file.h"
#include "tests/support/allocation_seam.h"
#include "tests/support/cell_list.h"

namespace {

using life::Board;
using life::World;
using life::testing::positions_of;

// A file system that serves one file from memory: every name opens and reads as `bytes`.
class MemoryFile : public life::FileSystem {
public:
    explicit MemoryFile(std::string bytes) : bytes_(std::move(bytes)) {}
    life::FileContent read_file(const std::string&, std::size_t limit) override {
        life::FileContent content;
        content.status = bytes_.size() > limit ? life::FileContent::Status::too_large
                                               : life::FileContent::Status::read;
        if (bytes_.size() <= limit)
            content.bytes = bytes_;
        return content;
    }
    const std::string& bytes() const { return bytes_; }
    void write_all(const std::string&, std::string_view bytes) override { bytes_ = bytes; }

private:
    std::string bytes_;
};

void check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

using Record = std::tuple<std::int32_t, std::int32_t, std::int32_t, int, int>;

// Everything a load may change: the list with every record's fields, the field as positions of
// the records it refers to, the geometry, the image size and the count readout.
struct Snapshot {
    std::vector<Record> list;
    std::vector<std::pair<std::int32_t, std::int32_t>> field_entries;
    std::vector<const life::cell*> field_targets;
    std::int32_t cell_size, rows, cols;
    int image_width, image_height;
    std::string count_text;
    bool operator==(const Snapshot&) const = default;
};

Snapshot take_snapshot(Board& board) {
    const World& world = board.world();
    Snapshot s{{},
               {},
               {},
               world.cell_size(),
               world.rows(),
               world.cols(),
               board.image1.width(),
               board.image1.height(),
               board.count_text};
    for (const life::cell* c : world.cells()) {
        s.list.emplace_back(c->x, c->y, c->age, c->newborn, c->next_alive);
    }
    for (std::size_t y = 0; y < world.field().size(); ++y) {
        for (std::size_t x = 0; x < world.field()[y].size(); ++x) {
            if (const life::cell* c = world.field()[y][x]) {
                s.field_entries.emplace_back(static_cast<std::int32_t>(x),
                                             static_cast<std::int32_t>(y));
                s.field_targets.push_back(c);
            }
        }
    }
    return s;
}

bool is_listed(const World& world, const life::cell* target) {
    for (const life::cell* c : world.cells()) {
        if (c == target) {
            return true;
        }
    }
    return false;
}

void check_consistent(Board& board) {
    const World& world = board.world();
    check(world.cell_size() >= 1);
    check(world.rows() == world.area_height() / world.cell_size());
    check(world.cols() == world.area_width() / world.cell_size());
    check(world.rows() >= 1 && world.cols() >= 1);
    check(board.image1.width() == world.cols() * world.cell_size());
    check(board.image1.height() == world.rows() * world.cell_size());
    check(world.field().size() == static_cast<std::size_t>(world.rows()));
    for (const life::RowView row : world.field()) {
        check(row.size() == static_cast<std::size_t>(world.cols()));
    }
    for (const life::cell* c : world.cells()) {
        check(world.on_board(c->x, c->y));
        check(world.field()[c->y][c->x] != nullptr);
        check(c->next_alive == 1 && c->newborn == 0);
    }
    for (std::int32_t y = 0; y < world.rows(); ++y) {
        for (std::int32_t x = 0; x < world.cols(); ++x) {
            const life::cell* c = world.field()[y][x];
            check(c == nullptr || (c->x == x && c->y == y && is_listed(world, c)));
        }
    }
    check(board.count_text == std::to_string(world.cells().size()));
    check(life::world_fault(world).empty());
}

bool is_program_message(const std::string& message) {
    const bool outside_format =
        message.starts_with("RLE: ") || message.starts_with("RLE, строка ") ||
        message.starts_with("Plaintext, строка ") || message.starts_with("Life 1.05, строка ") ||
        message.starts_with("Life 1.06, строка ") || message.starts_with("Правило \"") ||
        message.starts_with("Поле \"") ||
        (message.starts_with("Узор ") &&
         message.find(" не помещается на поле ") != std::string::npos);
    return message == life::invalid_numeric_input ||
           message.starts_with("Недопустимый размер клетки: ") ||
           (message.starts_with("Клетка ") &&
            (message.ends_with(" лежит за краем поля") ||
             message.find(" не помещается на поле ") != std::string::npos)) ||
           outside_format;
}

// Cell size 10 with a glider, a block and a position listed twice, stepped a few times so that
// the ages differ from those of a fresh load. The surface is not repainted here: it is made once
// and kept, as repainting it for every input would cost most of the run.
void load_start_pattern(Board& board, life::Edges edges) {
    board.world().set_rule(life::Rule{});
    board.world().set_edges(edges);
    MemoryFile file(
        "10\r\n2 1\r\n3 2\r\n1 3\r\n2 3\r\n3 3\r\n"  // a glider
        "40 40\r\n41 40\r\n40 41\r\n41 41\r\n"       // a block
        "60 5\r\n60 5");                             // two records at one position
    life::open_pattern("start.cls", board.world(), file);
    board.fit_image();
    for (int step = 0; step < 3; ++step) {
        board.next_generation(life::Paint::off);
    }
}

// The board part of a load without the whole-surface grid: after_load repaints every pixel, which
// costs more than all the rest of an input and depends on the input only through the cell size.
// Painting each listed cell keeps the part that the positions steer.
void show_loaded(Board& board) {
    board.fit_image();
    for (const life::cell* c : board.world().cells()) {
        board.fill_cell(c->x, c->y, board.cell_color);
    }
    board.show_count();
}

void check_round_trip(Board& board) {
    MemoryFile saved("");
    life::save_pattern("saved.cls", board.world(), saved);
    World again;
    check(life::open_pattern("saved.cls", again, saved) == life::LoadResult::loaded);
    check(positions_of(again) == positions_of(board.world()));
}

// The distinct live positions moved so that their bounding box starts at (0, 0), in reading order.
std::vector<std::pair<std::int32_t, std::int32_t>> shape_of(const World& world) {
    std::vector<std::pair<std::int32_t, std::int32_t>> rows_first;
    std::int32_t left = INT32_MAX, top = INT32_MAX;
    for (const life::cell* c : world.cells()) {
        rows_first.emplace_back(c->y, c->x);
        left = std::min(left, c->x);
        top = std::min(top, c->y);
    }
    std::sort(rows_first.begin(), rows_first.end());
    rows_first.erase(std::unique(rows_first.begin(), rows_first.end()), rows_first.end());
    for (auto& [y, x] : rows_first) {
        y -= top;
        x -= left;
    }
    return rows_first;
}

// What an outside format's load promises: each position once, the bounding box in the middle,
// the cell size the largest from 2 up to the one before at which the box fits.
void check_placed(const World& world, std::int32_t size_before) {
    const auto shape = shape_of(world);
    check(shape.size() == world.cells().size());
    std::int32_t width = 0, height = 0, left = INT32_MAX, top = INT32_MAX;
    for (const auto& [y, x] : shape) {
        width = std::max(width, x + 1);
        height = std::max(height, y + 1);
    }
    for (const life::cell* c : world.cells()) {
        left = std::min(left, c->x);
        top = std::min(top, c->y);
    }
    if (!shape.empty()) {
        check(left == (world.cols() - width) / 2 && top == (world.rows() - height) / 2);
    }
    const std::int32_t size = world.cell_size();
    check(size == size_before || (size >= 2 && size < size_before));
    if (size < size_before) {
        const std::int32_t larger = size + 1;
        check(width > world.area_width() / larger || height > world.area_height() / larger);
    }
}

// A pattern written as RLE and as plaintext reads back to the same cells.
void check_outside_round_trip(const World& world) {
    for (const char* name : {"saved.rle", "saved.cells"}) {
        MemoryFile saved("");
        life::save_pattern(name, world, saved);
        World again;
        check(again.set_cell_size(world.cell_size()));
        again.reset_field();
        check(life::open_pattern(name, again, saved) == life::LoadResult::loaded);
        check(shape_of(again) == shape_of(world));
        check(again.cell_size() == world.cell_size());
        check(std::string_view(name) != "saved.rle" || again.rule() == world.rule());
    }
}

// A file that an outside reader claims is one the cls rules refuse, so no cls file that loads
// changes its meaning.
void check_claim(std::string_view bytes, const World& world) {
    if (life::recognise(bytes) == life::Format::cls) {
        return;
    }
    bool refused = false;
    try {
        life::parse_pattern(bytes, world.area_width(), world.area_height());
    } catch (const life::FileError& error) {
        refused = std::string(error.what()) == life::invalid_numeric_input;
    }
    check(refused);
}

// One load of `bytes` as Open makes it, with the n-th allocation of the load failing (0: none).
// The outcome must be the parse's own: its positions, or its message and nothing changed; or,
// when the failure struck, "Недостаточно памяти" and nothing changed.
// The bytes as a rule text: refused, or read into a rule that reads back from both its texts.
void check_rule_text(const std::string& bytes) {
    const life::RuleParse read = life::parse_rule(bytes);
    if (read.fault != life::RuleFault::none) {
        check(!life::rule_fault_message(bytes, read.fault).empty());
        return;
    }
    check((read.rule.birth & 1u) == 0 && read.rule.birth < 512 && read.rule.survival < 512);
    check(read.rule.states >= 2 && read.rule.states <= 256);
    for (const std::string& text : {life::rule_text(read.rule), life::rule_text_sbc(read.rule)}) {
        const life::RuleParse again = life::parse_rule(text);
        check(again.fault == life::RuleFault::none && again.rule == read.rule);
    }
}

// A file that names a bounded grid: the board of that size, and RLE, the one format that says
// it, reading back to the same board; the formats that cannot say it refused.
void check_chosen_board(Board& board) {
    const World& world = board.world();
    const life::BoardSize size = *world.chosen_size();
    check(life::valid_board_size(size));
    check(world.cols() == size.cols && world.rows() == size.rows);
    check(world.field().size() == static_cast<std::size_t>(size.rows));
    check(life::world_fault(world).empty());
    for (const char* name : {"saved.cls", "saved.cells"}) {
        MemoryFile refused("");
        try {
            life::save_pattern(name, world, refused);
            check(false);
        } catch (const life::FileError& error) {
            check(error.what() == life::size_not_saved_message(size) ||
                  error.what() == life::dying_not_saved_message(world.dying().size()));
        }
    }
    MemoryFile saved("");
    life::save_pattern("saved.rle", world, saved);
    World again;
    again.reset_field();
    check(life::open_pattern("saved.rle", again, saved) == life::LoadResult::loaded);
    check(again.chosen_size() == world.chosen_size() && again.edges() == world.edges());
    auto read = positions_of(again), written = positions_of(world);
    std::sort(read.begin(), read.end());
    std::sort(written.begin(), written.end());
    check(read == written);
}

void load_and_check(const std::string& bytes, std::size_t fail_at, life::Edges edges) {
    static World world;
    static Board board(world);
    load_start_pattern(board, edges);
    const Snapshot before = take_snapshot(board);

    check_rule_text(bytes);
    check_claim(bytes, world);
    std::vector<std::pair<std::int32_t, std::int32_t>> expected;
    life::Rule expected_rule;  // the world's, B3/S23, unless the file sets one
    std::string expected_message;
    try {
        life::Pattern pattern = life::read_any_pattern(bytes, world.area_width(),
                                                       world.area_height(), world.cell_size());
        expected = std::move(pattern.positions);
        expected_rule = pattern.rule.value_or(life::Rule{});
    } catch (const life::FileError& error) {
        expected_message = error.what();
        check(!expected_message.empty());
        check(is_program_message(expected_message));
    }

    MemoryFile file(bytes);
    try {
        life::testing::fail_allocation(fail_at);
        const life::LoadResult result = life::open_pattern("input.cls", world, file);
        life::testing::fail_allocation(0);
        check(result == life::LoadResult::loaded);
        show_loaded(board);
    } catch (const life::FileError& error) {
        const bool failed = life::testing::allocation_failed();
        life::testing::fail_allocation(0);
        const std::string message = error.what();
        check(message == expected_message || (failed && message == life::out_of_memory()));
        check(take_snapshot(board) == before);
        check(world.rule() == life::Rule{});
        check(life::world_fault(world).empty());
        return;
    }
    check(expected_message.empty());
    check(world.rule() == expected_rule);
    if (world.chosen_size()) {
        check(positions_of(world) == expected);
        check_chosen_board(board);
        return;
    }
    check_consistent(board);
    check(positions_of(world) == expected);
    for (const life::cell* c : world.cells()) {
        check(c->age == 0);
    }
    check_round_trip(board);
    if (life::recognise(bytes) != life::Format::cls) {
        check_placed(world, before.cell_size);
        check_outside_round_trip(world);
    }
}

}  // namespace

// Each input is read as a rule text, and loaded twice: as it is, and with one allocation of the
// load failing, picked from the input's bytes, so that running out of memory is tried at every
// step of the load. The start pattern is stepped with dead or wrapped edges, also picked from the
// bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::size_t sum = 0;
    for (const std::uint8_t byte : bytes)
        sum += byte;
    const life::Edges edges = sum % 2 == 0 ? life::Edges::dead : life::Edges::wrap;
    load_and_check(bytes, 0, edges);
    load_and_check(bytes, 1 + sum % 24, edges);
    return 0;
}
