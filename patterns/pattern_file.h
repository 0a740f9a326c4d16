#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/world.h"
#include "platform/text_file.h"

namespace life {

// A parsed pattern file: the cell size and the positions in file order.
struct Pattern {
    std::int32_t cell_size = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> positions;
};

// The bytes of the pattern file for `world`: the cell size, then for each listed cell CR LF,
// its x, a blank and its y.
std::string format_pattern(const World& world);

// Parses the bytes of a pattern file by the reading rules, for a drawing area of the given size.
// Throws FileError with "Invalid numeric input" for a run that is not a number, and with a plain
// message for a cell size that gives no board (below 1 or above the area) or a position off the
// board. Nothing is changed anywhere; the caller applies the result.
Pattern parse_pattern(std::string_view bytes, std::int32_t area_width, std::int32_t area_height);

// Replaces the world's cells and geometry by the pattern's: clear_cells, the new cell size,
// reset_field, and one add_cell (newborn 0, age 0) per position in order. The pattern must come
// from parse_pattern for this world's area.
void apply_pattern(World& world, const Pattern& pattern);

// Save: writes the pattern of `world` to `path`, in the format its name asks for
// (format_for_path: RLE for ".rle", plaintext for ".cells", else the cls format). Throws
// FileError; the earlier file then stays.
void save_pattern(const std::string& path, const World& world, FileSystem& files = real_file_system());

// What open_pattern did.
enum class LoadResult { loaded, not_opened };

// Open, from the probe on: a file that cannot be opened for reading gives not_opened and changes
// nothing; otherwise the whole file is read and parsed (in any format read_any_pattern knows) and
// only then applied to the world. Any
// failure throws FileError and leaves the world exactly as it was.
LoadResult open_pattern(const std::string& path, World& world, FileSystem& files = real_file_system());

}  // namespace life
