#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/world.h"
#include "patterns/pattern_file.h"
#include "patterns/shape.h"

namespace life {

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

// The parse step alone, without the placing: the live cells as the bytes put them, in any format
// read_any_pattern knows, each position once (a cls file's positions on the board of its own cell
// size, which is checked as a load checks it). Throws FileError with the same messages as
// read_any_pattern for everything but the placing. Changes nothing anywhere.
Shape read_any_shape(std::string_view bytes, std::int32_t area_width, std::int32_t area_height);

// The bytes Save writes for `path`: RLE for a name ending in ".rle", plaintext for ".cells"
// (case ignored), the cls format otherwise. The outside formats carry the file's name without
// its folder and extension as the pattern's name.
std::string format_for_path(const std::string& path, const World& world);

}  // namespace life
