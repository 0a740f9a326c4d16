// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/export/decode.h"

#include <gif_lib.h>
#include <png.h>

#include <cstring>
#include <fstream>

namespace life::testing {

// Turns exported PNG and GIF files back into plain pixel arrays that tests can compare with a
// board. Both decoders pack colours the same way, red in the lowest byte, and both answer a file
// they cannot read with a default result instead of an exception. The GIF side also replays the
// frames over one running picture, since a frame may store only part of it.
Decoded decode_png(const std::string& bytes) {
    Decoded out;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return out;
    // Set before the buffer is sized, because PNG_IMAGE_SIZE depends on the format: three bytes a
    // pixel here.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
        return out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    // The bytes 0x10, 0x20, 0x30 become 0x302010.
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
        out.pixels.push_back(Color{rgb[i]} | Color{rgb[i + 1]} << 8 | Color{rgb[i + 2]} << 16);
    return out;
}

namespace {

Color color_of(const ColorMapObject* map, int index) {
    const GifColorType& c = map->Colors[index];
    return Color{c.Red} | Color{c.Green} << 8 | Color{c.Blue} << 16;
}

// The name block must be followed by a data block holding 1 and a 16-bit repeat count, low byte
// first; zero means forever. The bound is tested first because the later conditions read the block
// at + 1.
bool is_loop_block(const SavedImage& image, int at) {
    const ExtensionBlock* blocks = image.ExtensionBlocks;
    return at + 1 < image.ExtensionBlockCount && blocks[at].Function == APPLICATION_EXT_FUNC_CODE &&
           blocks[at].ByteCount == 11 && std::memcmp(blocks[at].Bytes, "NETSCAPE2.0", 11) == 0 &&
           blocks[at + 1].ByteCount == 3 && blocks[at + 1].Bytes[0] == 1 &&
           blocks[at + 1].Bytes[1] == 0 && blocks[at + 1].Bytes[2] == 0;
}

}  // namespace

DecodedGif decode_gif(const std::string& path) {
    DecodedGif out;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (gif == nullptr)
        return out;
    // A file without a global colour table is refused too, since its size is read below and frames
    // without a table of their own use it.
    if (DGifSlurp(gif) != GIF_OK || gif->SColorMap == nullptr) {
        DGifCloseFile(gif, &error);
        return out;
    }
    std::ifstream file(path, std::ios::binary);
    out.version.resize(6);
    file.read(out.version.data(), 6);
    out.global_colors = gif->SColorMap->ColorCount;
    // Lives across the loop, so each frame is drawn over the result of the one before.
    Decoded picture{gif->SWidth, gif->SHeight,
                    std::vector<Color>(std::size_t(gif->SWidth) * gif->SHeight, 0)};
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        for (int b = 0; b < image.ExtensionBlockCount; ++b)
            out.loops = out.loops || is_loop_block(image, b);
        GraphicsControlBlock control{};
        // Set beforehand because giflib leaves the struct alone when a frame has no control block;
        // a zeroed field would make index 0 transparent.
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, i, &control);
        const GifImageDesc& d = image.ImageDesc;
        const ColorMapObject* map = d.ColorMap != nullptr ? d.ColorMap : gif->SColorMap;
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                const int index = image.RasterBits[y * d.Width + x];
                if (index != control.TransparentColor)
                    picture.pixels[std::size_t(d.Top + y) * picture.width + d.Left + x] =
                        color_of(map, index);
            }
        // Stores a copy; the running picture goes on to the next frame.
        out.frames.push_back(picture);
        out.delays.push_back(control.DelayTime);
        out.rect_pixels.push_back(d.Width * d.Height);
    }
    out.read = true;
    DGifCloseFile(gif, &error);
    return out;
}

}  // namespace life::testing
