#include "patterns/pattern_file.h"

#include "patterns/pattern_formats.h"
#include "platform/file_error.h"
#include "platform/integer_text.h"

namespace life {
namespace {

bool gives_a_board(std::int32_t cell_size, std::int32_t area_width, std::int32_t area_height) {
    return cell_size >= 1 && cell_size <= area_width && cell_size <= area_height;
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
    while (!reader.at_eof()) {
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
    world.clear_cells();
    world.set_cell_size(pattern.cell_size);
    world.reset_field();
    for (const auto& [x, y] : pattern.positions) {
        world.add_cell(x, y, 0, 0);
    }
}

void save_pattern(const std::string& path, const World& world, FileSystem& files) {
    files.write_all(path, format_for_path(path, world));
}

LoadResult open_pattern(const std::string& path, World& world, FileSystem& files) {
    if (path.empty() || !files.can_open_for_reading(path)) {
        return LoadResult::not_opened;
    }
    const std::string bytes = files.read_all(path);
    apply_pattern(world, read_any_pattern(bytes, world.area_width(), world.area_height(),
                                          world.cell_size()));
    return LoadResult::loaded;
}

}  // namespace life
