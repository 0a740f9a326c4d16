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

// What a load may take: Open reads at most max_pattern_bytes of a file, and a pattern holds at
// most max_pattern_cells cells (twice the positions of the finest board, so every board and every
// file the program saves from a board of its own fits). Each cell then costs a fixed amount of
// memory: 8 bytes parsed, about 40 in the world.
inline constexpr std::size_t max_pattern_bytes = std::size_t{16} << 20;
inline constexpr std::size_t max_pattern_cells = std::size_t{1} << 20;

// The messages past those limits.
inline constexpr const char* file_too_large = "File too large (over 16 MB)";
inline constexpr const char* too_many_cells = "Too many cells (over 1048576)";

// Parses the bytes of a pattern file by the reading rules, for a drawing area of the given size.
// Throws FileError with "Invalid numeric input" for a run that is not a number, and with a plain
// message for a cell size that gives no board (below 1 or above the area), a position off the
// board, or more than max_pattern_cells cells. Nothing is changed anywhere; the caller applies
// the result. The positions take room for the numbers the bytes can hold, no more.
Pattern parse_pattern(std::string_view bytes, std::int32_t area_width, std::int32_t area_height);

// Replaces the world's cells and geometry by the pattern's: the new cell size, an empty field of
// its geometry, and one add_cell (newborn 0, age 0) per position in order. The new world is built
// aside and swapped in, so a failure (std::bad_alloc) leaves the world exactly as it was. The
// pattern must come from parse_pattern for this world's area.
void apply_pattern(World& world, const Pattern& pattern);

// Save: writes the pattern of `world` to `path`, in the format its name asks for
// (format_for_path: RLE for ".rle", plaintext for ".cells", else the cls format). Throws
// FileError; the earlier file then stays.
void save_pattern(const std::string& path, const World& world,
                  FileSystem& files = real_file_system());

// What open_pattern did.
enum class LoadResult { loaded, not_opened };

// Open, from the probe on, as one open of the file: bytes (at most max_pattern_bytes) -> parse
// (in any format read_any_pattern knows) -> apply. A file that cannot be opened for reading, or
// that is not a regular file, gives not_opened and changes nothing; `refusal`, when given, then
// receives the reason in the program's words. Any other failure throws FileError ("Out of memory"
// when memory ran out) and leaves the world exactly as it was.
LoadResult open_pattern(const std::string& path, World& world,
                        FileSystem& files = real_file_system(), std::string* refusal = nullptr);

}  // namespace life
