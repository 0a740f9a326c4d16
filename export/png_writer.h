// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "export/pixels.h"
#include "platform/text_file.h"

namespace life {

// PNG files of a picture, written with libpng. A picture of at most 256 colours is written with
// a palette (1, 2, 4 or 8 bits a pixel, the fewest that hold its colours, in the order they first
// appear row by row), any other as 8-bit RGB; no gamma or colour profile chunks, so a decoder
// gives back exactly the 0x00BBGGRR colours of the pixels. The same pixels always give the same
// bytes.
//
// Usage: write_png(path, view_of(board.image1.surface(), area));

// The bytes of the PNG file of `pixels`. Throws std::bad_alloc when memory runs out.
// REQUIRES: the picture is not empty.
std::string png_bytes(const PixelView& pixels);

// Writes the PNG file with the safe replacement of FileSystem::write_all: a folder, FIFO, device
// or read-only file as the target is refused and left alone, and a failure part-way leaves the
// earlier file and nothing else. Throws FileError with the program's message.
void write_png(const std::string& path, const PixelView& pixels,
               FileSystem& files = real_file_system());

}  // namespace life
