// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <new>
#include <unordered_map>
#include <vector>

namespace life {
namespace {

constexpr std::size_t most_palette_colors = 256;

// The picture's rows as the file stores them: palette indexes packed `depth` bits a pixel, or
// three bytes a pixel (red, green, blue) when `palette` is empty.
struct Rows {
    std::vector<Color> palette;
    int depth = 8;
    std::size_t row_bytes = 0;
    std::vector<png_byte> bytes;
};

int depth_for(std::size_t colors) {
    return colors <= 2 ? 1 : colors <= 4 ? 2 : colors <= 16 ? 4 : 8;
}

// The palette in order of first appearance; empty when the picture has more than 256 colours.
std::vector<Color> palette_of(const PixelView& pixels) {
    std::vector<Color> palette;
    std::unordered_map<Color, std::size_t> seen;
    Color last = no_pixel;
    for (int y = 0; y < pixels.height; ++y) {
        const Color* row = pixels.row(y);
        for (int x = 0; x < pixels.width; ++x) {
            const Color color = row[x] & 0x00FFFFFFu;
            if (color == last || !seen.emplace(color, palette.size()).second)
                continue;
            last = color;
            palette.push_back(color);
            if (palette.size() > most_palette_colors)
                return {};
        }
    }
    return palette;
}

void pack_indexed(const PixelView& pixels, Rows& rows) {
    std::unordered_map<Color, int> index;
    for (std::size_t i = 0; i < rows.palette.size(); ++i)
        index.emplace(rows.palette[i], static_cast<int>(i));
    const int per_byte = 8 / rows.depth;
    for (int y = 0; y < pixels.height; ++y) {
        png_byte* out = rows.bytes.data() + static_cast<std::size_t>(y) * rows.row_bytes;
        const Color* row = pixels.row(y);
        Color last = no_pixel;
        int last_index = 0;
        for (int x = 0; x < pixels.width; ++x) {
            const Color color = row[x] & 0x00FFFFFFu;
            if (color != last) {
                last = color;
                last_index = index.at(color);
            }
            const int shift = 8 - rows.depth * (x % per_byte + 1);
            out[x / per_byte] = static_cast<png_byte>(out[x / per_byte] | last_index << shift);
        }
    }
}

void pack_rgb(const PixelView& pixels, Rows& rows) {
    for (int y = 0; y < pixels.height; ++y) {
        png_byte* out = rows.bytes.data() + static_cast<std::size_t>(y) * rows.row_bytes;
        const Color* row = pixels.row(y);
        for (int x = 0; x < pixels.width; ++x) {
            out[3 * x] = static_cast<png_byte>(row[x] & 0xFFu);
            out[3 * x + 1] = static_cast<png_byte>(row[x] >> 8 & 0xFFu);
            out[3 * x + 2] = static_cast<png_byte>(row[x] >> 16 & 0xFFu);
        }
    }
}

Rows rows_of(const PixelView& pixels) {
    Rows rows;
    rows.palette = palette_of(pixels);
    const auto width = static_cast<std::size_t>(pixels.width);
    if (!rows.palette.empty()) {
        rows.depth = depth_for(rows.palette.size());
        rows.row_bytes = (width * static_cast<std::size_t>(rows.depth) + 7) / 8;
    } else {
        rows.row_bytes = width * 3;
    }
    rows.bytes.assign(rows.row_bytes * static_cast<std::size_t>(pixels.height), 0);
    rows.palette.empty() ? pack_rgb(pixels, rows) : pack_indexed(pixels, rows);
    return rows;
}

// Where libpng's output goes; a failure to grow it is kept and reported after libpng returns.
struct Sink {
    std::string bytes;
    bool out_of_memory = false;
};

void append(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
    try {
        sink->bytes.append(reinterpret_cast<const char*>(data), length);
        return;
    } catch (const std::bad_alloc&) {
        sink->out_of_memory = true;
    }
    png_error(png, "out of memory");
}

void flush(png_structp) {}

// libpng's failures end here by a jump back into encode(), which holds no object that needs
// destroying; the caller owns everything encode() uses.
bool encode(png_structp png, png_infop info, const Rows& rows, int width, int height,
            png_colorp palette) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    const bool indexed = !rows.palette.empty();
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                 rows.depth, indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (indexed)
        png_set_PLTE(png, info, palette, static_cast<int>(rows.palette.size()));
    // Palette pictures of few colours compress best unfiltered, and fastest.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, indexed ? PNG_FILTER_NONE : PNG_ALL_FILTERS);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, rows.bytes.data() + static_cast<std::size_t>(y) * rows.row_bytes);
    png_write_end(png, info);
    return true;
}

void ignore_warning(png_structp, png_const_charp) {}

}  // namespace

std::string png_bytes(const PixelView& pixels) {
    const Rows rows = rows_of(pixels);
    std::vector<png_color> palette;
    for (const Color color : rows.palette)
        palette.push_back({static_cast<png_byte>(color & 0xFFu),
                           static_cast<png_byte>(color >> 8 & 0xFFu),
                           static_cast<png_byte>(color >> 16 & 0xFFu)});
    Sink sink;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr,
                                              ignore_warning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool written = false;
    if (info != nullptr) {
        png_set_write_fn(png, &sink, append, flush);
        written = encode(png, info, rows, pixels.width, pixels.height, palette.data());
    }
    png_destroy_write_struct(&png, &info);
    if (!written)
        throw std::bad_alloc();
    return std::move(sink.bytes);
}

void write_png(const std::string& path, const PixelView& pixels, FileSystem& files) {
    files.write_all(path, png_bytes(pixels));
}

}  // namespace life
