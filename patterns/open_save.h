// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/world.h"
#include "patterns/pattern.h"
#include "patterns/shape.h"
#include "platform/text_file.h"

namespace life {

// Open and Save: the one place that chooses a pattern file's format. Open reads a file (or bytes
// already in memory) in any format the program knows and applies it all or nothing; Save writes
// the format a file's name asks for.

// The formats a pattern file may be in.
enum class Format { cls, rle, plaintext, life_105, life_106 };

// Recognises a file by its content, a UTF-8 byte-order mark at its start ignored:
//   "#Life 1.06" or "#Life 1.05" at the start          -> Life 1.06 / Life 1.05
//   "!" at the start                                    -> plaintext
//   after "#" lines and blank lines, a line "x =" ...   -> RLE
//   only lines of "." and "O" (some of them)            -> plaintext
//   anything else                                       -> cls
// Every file given a format other than cls is one the cls rules refuse ("Invalid numeric
// input"), so no file that loads as cls loads differently.
Format recognise(std::string_view bytes);

// The load's parse step for every format: a cls file by parse_pattern; any other by its reader,
// then placed in the middle of the board of the given area (place_shape), starting from the
// current cell size. Throws FileError with the reader's or the placement's message. Changes
// nothing anywhere.
Pattern read_any_pattern(std::string_view bytes, std::int32_t area_width, std::int32_t area_height,
                         std::int32_t current_size);

// The board a pattern is read for: the window's area, the current cell size and the board's
// chosen size, if any; `size_fixed` keeps the chosen size even for a file that names a grid.
struct BoardPlace {
    std::int32_t area_width = 777;
    std::int32_t area_height = 673;
    std::int32_t cell_size = 7;
    std::optional<BoardSize> chosen;
    bool size_fixed = false;
};
BoardPlace place_of(const World& world);

// read_any_pattern on any board. A cls file always goes on the window's board, at its own cell
// size, as above. Another format goes on the grid its file names (RLE's ":P" or ":T" suffix: the
// size and the edges), else on the chosen size, else as above: on a board of a chosen size the
// cell size stays (1 counting as size_for_placing) and the pattern is placed by
// place_on_board.
Pattern read_any_pattern(std::string_view bytes, const BoardPlace& place);

// The parse step alone, without the placing: the live cells as the bytes put them, in any format
// read_any_pattern knows, each position once (a cls file's positions on the board of its own cell
// size, which is checked as a load checks it). Throws FileError with the same messages as
// read_any_pattern for everything but the placing. Changes nothing anywhere.
Shape read_any_shape(std::string_view bytes, std::int32_t area_width, std::int32_t area_height);

// Replaces the world's cells and geometry by the pattern's: the new cell size and board size, an
// empty field of its geometry, and one add_cell (newborn 0, age 0) per position in order; then
// the pattern's rule and edges, where it names them. The new world is built
// aside and swapped in, so a failure (std::bad_alloc) leaves the world exactly as it was. The
// pattern must come from read_any_pattern for this world's area.
void apply_pattern(World& world, const Pattern& pattern);

// What open_pattern did.
enum class LoadResult { loaded, not_opened };

// Open, from the probe on, as one open of the file: bytes (at most max_pattern_bytes) -> parse
// (read_any_pattern) -> apply. A file that cannot be opened for reading, or that is not a regular
// file, gives not_opened and changes nothing; `refusal`, when given, then receives the reason in
// the program's words. Any other failure throws FileError ("Недостаточно памяти" when memory ran
// out) and leaves the world exactly as it was.
LoadResult open_pattern(const std::string& path, World& world,
                        FileSystem& files = real_file_system(), std::string* refusal = nullptr);
// The same for the board `place` (the batch tool's --size: a size that stays).
LoadResult open_pattern(const std::string& path, World& world, const BoardPlace& place,
                        FileSystem& files, std::string* refusal);

// Open of bytes already in memory (a pasted text, say): the same formats, limits and messages as
// open_pattern for a file holding those bytes ("Файл слишком большой (больше 16 МБ)" past
// max_pattern_bytes). Throws FileError and leaves the world exactly as it was on any failure.
void open_pattern_bytes(std::string_view bytes, World& world);

// The bytes Save writes for `path`: RLE for a name ending in ".rle", plaintext for ".cells"
// (case ignored), the cls format otherwise. The outside formats carry the file's name without
// its folder and extension as the pattern's name. The cls and plaintext formats hold live cells
// only: with dying squares on the board they are refused (FileError with
// dying_not_saved_message), so that none is dropped unseen; RLE keeps them. They cannot say a
// board's size either: a board of a chosen size is refused the same way
// (size_not_saved_message), and RLE writes its grid.
std::string format_for_path(const std::string& path, const World& world);

// The refusal of a format that cannot say a board's size, for a board of a chosen size, in
// Russian.
std::string size_not_saved_message(BoardSize size);

// The refusal of a format without dying squares for a board holding `dying` of them, in Russian.
std::string dying_not_saved_message(std::size_t dying);

// Save: writes format_for_path(path, world) to `path`. Throws FileError; the earlier file then
// stays.
void save_pattern(const std::string& path, const World& world,
                  FileSystem& files = real_file_system());

}  // namespace life
