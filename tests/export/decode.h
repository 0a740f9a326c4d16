// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace life::testing {

// A picture as a decoder gives it back: 0x00BBGGRR colours, row-major.
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels;
};

// The PNG file's picture, read with libpng's simplified reader as 8-bit RGB; a picture of width 0
// when libpng refuses the bytes.
Decoded decode_png(const std::string& bytes);

// What an animated GIF holds, read whole with giflib's DGifSlurp: each frame's full picture, made
// as a viewer shows it (the frame's rectangle drawn over the picture before, its transparent
// pixels leaving what was there), and the facts the tests look at.
struct DecodedGif {
    bool read = false;
    std::string version;  // "GIF89a"
    int global_colors = 0;
    bool loops = false;  // a NETSCAPE2.0 block with repeat count 0
    std::vector<Decoded> frames;
    std::vector<int> delays;       // hundredths of a second
    std::vector<int> rect_pixels;  // the pixels each frame stores
};
DecodedGif decode_gif(const std::string& path);

}  // namespace life::testing
