#include "patterns/pattern_file.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <optional>

#include "patterns/pattern_formats.h"
#include "platform/file_error.h"
#include "platform/integer_text.h"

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
        throw FileError("Invalid cell size " + int_to_str(pattern.cell_size));
    }
    const std::int32_t rows = area_height / pattern.cell_size;
    const std::int32_t cols = area_width / pattern.cell_size;
    // Pairs of the numbers after the cell size, and one more for separators left at the end.
    pattern.positions.reserve(std::min(count_numbers(bytes) / 2 + 1, max_pattern_cells));
    while (!reader.at_eof()) {
        if (pattern.positions.size() == max_pattern_cells) {
            throw FileError(too_many_cells);
        }
        const std::int32_t x = reader.read_integer();
        const std::int32_t y = reader.read_integer();
        if (x < 0 || x >= cols || y < 0 || y >= rows) {
            throw FileError("Cell " + int_to_str(x) + " " + int_to_str(y) +
                            " lies outside the board");
        }
        pattern.positions.emplace_back(x, y);
    }
    return pattern;
}

void apply_pattern(World& world, const Pattern& pattern) {
    World built;
    built.set_area(world.area_width(), world.area_height());
    built.set_cell_size(pattern.cell_size);
    built.reset_field();
    built.reserve(pattern.positions.size());
    for (const auto& [x, y] : pattern.positions) {
        built.add_cell(x, y, 0, 0);
    }
    world.swap(built);
}

void save_pattern(const std::string& path, const World& world, FileSystem& files) {
    files.write_all(path, format_for_path(path, world));
}

namespace {

// The bytes of the file, bounded, parsed as a pattern for the world's area. The bytes are let go
// before the pattern is applied.
std::optional<Pattern> read_pattern(const std::string& path, const World& world, FileSystem& files,
                                    std::string* refusal) {
    FileContent file = files.read_file(path, max_pattern_bytes);
    switch (file.status) {
        case FileContent::Status::not_opened:
            if (refusal != nullptr)
                *refusal = file.refusal;
            return std::nullopt;
        case FileContent::Status::too_large: throw FileError(file_too_large);
        case FileContent::Status::read: break;
    }
    return read_any_pattern(file.bytes, world.area_width(), world.area_height(), world.cell_size());
}

}  // namespace

LoadResult open_pattern(const std::string& path, World& world, FileSystem& files,
                        std::string* refusal) {
    if (path.empty()) {
        if (refusal != nullptr)
            *refusal = os_error_message(ENOENT);
        return LoadResult::not_opened;
    }
    try {
        const std::optional<Pattern> pattern = read_pattern(path, world, files, refusal);
        if (!pattern) {
            return LoadResult::not_opened;
        }
        apply_pattern(world, *pattern);
    } catch (const std::bad_alloc&) {
        throw FileError(out_of_memory);
    }
    return LoadResult::loaded;
}

}  // namespace life
