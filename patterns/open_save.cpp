// SPDX-License-Identifier: GPL-3.0-or-later
#include "patterns/open_save.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <optional>

#include "patterns/life_1_0x.h"
#include "patterns/pattern_file.h"
#include "patterns/plaintext.h"
#include "patterns/rle.h"
#include "patterns/shape.h"
#include "patterns/text_lines.h"
#include "platform/file_error.h"
#include "platform/language.h"

namespace life {
namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

bool is_rle_header(std::string_view line) {
    line = without_blanks(line);
    if (line.empty() || line.front() != 'x') {
        return false;
    }
    line = without_blanks(line.substr(1));
    return !line.empty() && line.front() == '=';
}

// After "#" lines and blank lines, whether the first other line opens an RLE header.
bool opens_with_rle_header(std::string_view bytes) {
    Lines lines(bytes);
    while (const auto line = lines.next()) {
        if (!line->starts_with('#') && !without_blanks(*line).empty()) {
            return is_rle_header(*line);
        }
    }
    return false;
}

// Whether every line is a row of "." and "O" (blanks may end it) and some line holds one.
bool only_cell_rows(std::string_view bytes) {
    Lines lines(bytes);
    bool any = false;
    while (const auto line = lines.next()) {
        const std::string_view row = without_blanks(*line);
        if (row.find_first_not_of(".O") != std::string_view::npos ||
            (!row.empty() && line->front() != row.front())) {
            return false;
        }
        any = any || !row.empty();
    }
    return any;
}

bool ends_with_ignoring_case(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           std::equal(
               suffix.begin(), suffix.end(), text.end() - std::ptrdiff_t(suffix.size()),
               [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b); });
}

std::string_view pattern_name(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    path.remove_prefix(slash == std::string_view::npos ? 0 : slash + 1);
    return path.substr(0, path.rfind('.'));
}

}  // namespace

Format recognise(std::string_view bytes) {
    if (bytes.starts_with(byte_order_mark)) {
        bytes.remove_prefix(byte_order_mark.size());
    }
    if (bytes.starts_with("#Life 1.06")) {
        return Format::life_106;
    }
    if (bytes.starts_with("#Life 1.05")) {
        return Format::life_105;
    }
    if (bytes.starts_with('!') || only_cell_rows(bytes)) {
        return Format::plaintext;
    }
    return opens_with_rle_header(bytes) ? Format::rle : Format::cls;
}

namespace {

Shape read_outside_shape(std::string_view bytes, Format format, std::int64_t max_cells) {
    if (bytes.starts_with(byte_order_mark)) {
        bytes.remove_prefix(byte_order_mark.size());
    }
    switch (format) {
        case Format::rle: return read_rle(bytes, max_cells);
        case Format::plaintext: return read_plaintext(bytes, max_cells);
        case Format::life_105: return read_life_105(bytes, max_cells);
        default: return read_life_106(bytes, max_cells);
    }
}

// A cls pattern's positions as a shape, each position once at its first place.
Shape cls_shape(const Pattern& pattern, std::int32_t area_width, std::int32_t area_height) {
    ShapeBuilder builder(std::int64_t(area_width / pattern.cell_size) *
                         (area_height / pattern.cell_size));
    for (const auto& [x, y] : pattern.positions) {
        builder.add(x, y);
    }
    return builder.finish();
}

// A cls pattern on a board of a size that stays: its positions as the file gives them, refused
// when one lies off that board.
void keep_on_board(Pattern& pattern, BoardSize board) {
    for (const auto& [x, y] : pattern.positions) {
        if (x >= board.cols || y >= board.rows) {
            throw FileError(localized("Клетка ", "The cell ") + std::to_string(x) + " " +
                            std::to_string(y) +
                            localized(" не помещается на поле ", " does not fit on the board ") +
                            std::to_string(board.cols) + " \u00d7 " + std::to_string(board.rows));
        }
    }
    pattern.board_size = board;
}

}  // namespace

Pattern read_any_pattern(std::string_view bytes, std::int32_t area_width, std::int32_t area_height,
                         std::int32_t current_size) {
    return read_any_pattern(bytes, BoardPlace{area_width, area_height, current_size, {}, false});
}

BoardPlace place_of(const World& world) {
    return {world.area_width(), world.area_height(), world.cell_size(), world.chosen_size(), false};
}

Pattern read_any_pattern(std::string_view bytes, const BoardPlace& place) {
    const Format format = recognise(bytes);
    if (format == Format::cls) {
        Pattern pattern = parse_pattern(bytes, place.area_width, place.area_height);
        if (place.size_fixed && place.chosen) {
            keep_on_board(pattern, *place.chosen);
        }
        return pattern;
    }
    std::int64_t max_cells = std::int64_t(place.area_width) * place.area_height;
    if (place.chosen) {
        max_cells = std::max(max_cells, std::int64_t{place.chosen->cols} * place.chosen->rows);
    }
    const Shape shape = read_outside_shape(bytes, format, max_cells);
    std::optional<BoardSize> board = place.chosen;
    if (shape.grid && !(place.size_fixed && place.chosen)) {
        board = shape.grid->size;
    }
    if (!board) {
        return place_shape(shape, place.area_width, place.area_height, place.cell_size);
    }
    return place_on_board(shape, *board, place.cell_size);
}

Shape read_any_shape(std::string_view bytes, std::int32_t area_width, std::int32_t area_height) {
    const Format format = recognise(bytes);
    if (format == Format::cls) {
        return cls_shape(parse_pattern(bytes, area_width, area_height), area_width, area_height);
    }
    return read_outside_shape(bytes, format, std::int64_t(area_width) * area_height);
}

std::string size_not_saved_message(BoardSize size) {
    const std::string board = std::to_string(size.cols) + " \u00d7 " + std::to_string(size.rows);
    if (text_language() == Language::english)
        return "The board's size (" + board +
               ") cannot be written in this format: a file in it opens on the window's board. "
               "Save the pattern as RLE (.rle) to keep the size too";
    return "Размер поля (" + board +
           ") в этот формат не записывается: файл в нём открывается на поле по окну. Сохраните "
           "узор в формате RLE (.rle), чтобы сохранить и размер";
}

std::string dying_not_saved_message(std::size_t dying) {
    if (text_language() == Language::english)
        return "Dying cells (" + std::to_string(dying) +
               ") are not written in this format: it holds only live cells. Save the pattern as "
               "RLE (.rle) to keep them too";
    return "Угасающие клетки (" + std::to_string(dying) +
           ") в этот формат не записываются: в нём есть только живые клетки. Сохраните узор в "
           "формате RLE (.rle), чтобы сохранить и их";
}

std::string format_for_path(const std::string& path, const World& world) {
    if (ends_with_ignoring_case(path, ".rle")) {
        return format_rle(world, pattern_name(path));
    }
    // The other formats hold live cells only: rather than drop the dying squares unseen, Save
    // refuses and says where they can go.
    if (!world.dying().empty()) {
        throw FileError(dying_not_saved_message(world.dying().size()));
    }
    if (const auto size = world.chosen_size()) {
        throw FileError(size_not_saved_message(*size));
    }
    if (ends_with_ignoring_case(path, ".cells")) {
        return format_plaintext(world, pattern_name(path));
    }
    return format_pattern(world);
}

void apply_pattern(World& world, const Pattern& pattern) {
    World built;
    built.take_geometry(world);
    built.set_cell_size(pattern.cell_size);
    built.choose_size(pattern.board_size);
    built.reset_field();
    built.reserve(pattern.positions.size());
    for (const auto& [x, y] : pattern.positions) {
        built.add_cell(x, y, 0, 0);
    }
    for (const DyingAt& d : pattern.dying) {
        built.set_dying(std::int32_t(d.x), std::int32_t(d.y), d.state);
    }
    world.swap(built);
    if (pattern.rule) {
        world.set_rule(*pattern.rule);
    }
    if (pattern.edges) {
        world.set_edges(*pattern.edges);
    }
}

namespace {

// The bytes of the file, bounded, parsed as a pattern for the world's area. The bytes are let go
// before the pattern is applied.
std::optional<Pattern> read_pattern(const std::string& path, const BoardPlace& place,
                                    FileSystem& files, std::string* refusal) {
    FileContent file = files.read_file(path, max_pattern_bytes);
    switch (file.status) {
        case FileContent::Status::not_opened:
            if (refusal != nullptr)
                *refusal = file.refusal;
            return std::nullopt;
        case FileContent::Status::too_large: throw FileError(file_too_large());
        case FileContent::Status::read: break;
    }
    return read_any_pattern(file.bytes, place);
}

}  // namespace

LoadResult open_pattern(const std::string& path, World& world, FileSystem& files,
                        std::string* refusal) {
    return open_pattern(path, world, place_of(world), files, refusal);
}

LoadResult open_pattern(const std::string& path, World& world, const BoardPlace& place,
                        FileSystem& files, std::string* refusal) {
    if (path.empty()) {
        if (refusal != nullptr)
            *refusal = os_error_message(ENOENT);
        return LoadResult::not_opened;
    }
    try {
        const std::optional<Pattern> pattern = read_pattern(path, place, files, refusal);
        if (!pattern) {
            return LoadResult::not_opened;
        }
        apply_pattern(world, *pattern);
    } catch (const std::bad_alloc&) {
        throw FileError(out_of_memory());
    }
    return LoadResult::loaded;
}

void open_pattern_bytes(std::string_view bytes, World& world) {
    if (bytes.size() > max_pattern_bytes) {
        throw FileError(file_too_large());
    }
    try {
        apply_pattern(world, read_any_pattern(bytes, place_of(world)));
    } catch (const std::bad_alloc&) {
        throw FileError(out_of_memory());
    }
}

void save_pattern(const std::string& path, const World& world, FileSystem& files) {
    files.write_all(path, format_for_path(path, world));
}

}  // namespace life
