// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "export/pixels.h"
#include "platform/text_file.h"

struct GifFileType;

namespace life {

// Whether an animation starts again after its last frame.
enum class Loop { once, repeat };

struct GifSettings {
    int width = 0;               // every frame's size, 1 to 65535
    int height = 0;
    std::vector<Color> palette;  // every colour the frames may use, at most 255
    int delay_ms = 100;          // between frames; the file keeps hundredths of a second
    Loop loop = Loop::repeat;    // repeat: a NETSCAPE2.0 block that repeats without end
};

// An animated GIF (GIF89a) written with giflib, frame by frame into an OutputFile, so that only
// the last frame is held in memory whatever the number of frames.
//
// The file has one global colour table: the palette given, then one more entry that frames use
// for "unchanged". The first frame stores the whole picture; every later one stores only the
// rectangle around the pixels that differ from the frame before, with the pixels inside it that
// did not change marked transparent and the frame left in place (disposal "do not dispose"), so
// a viewer shows exactly each frame's picture. A frame equal to the one before stores a single
// transparent pixel, so that every frame keeps its own time on the screen.
//
// Usage:
//   GifWriter gif(file, settings);
//   for (...) gif.add_frame(view_of(canvas, area));
//   gif.finish();
//   file.commit();
class GifWriter {
public:
    // Writes the header, the colour table and the loop block. Throws FileError when the file
    // fails, std::invalid_argument for settings outside the bounds above.
    GifWriter(OutputFile& file, GifSettings settings);
    ~GifWriter();
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;

    // Appends one frame. REQUIRES: the settings' size. Throws std::invalid_argument for a pixel
    // whose colour is not in the palette, FileError when the file fails (the writer is then
    // unusable).
    void add_frame(const PixelView& pixels);
    // Ends the file (the trailer) and hands what is left to it. Add nothing afterwards.
    void finish();

    std::int64_t frames() const { return frames_; }

    // The delay as the file keeps it: hundredths of a second, rounded to the nearest, at least 1.
    static int hundredths(int delay_ms);

    struct Output;  // the buffer between giflib and the file

private:
    void start();
    void index_frame(const PixelView& pixels);
    Rect changed_rect() const;
    void put_frame(int left, int top, int width, int height, bool with_unchanged);
    void check(int status);

    GifSettings settings_;
    std::vector<std::uint8_t> previous_;  // the last frame, as palette indexes
    std::vector<std::uint8_t> current_;
    std::vector<std::uint8_t> line_;
    std::int64_t frames_ = 0;
    std::unique_ptr<Output> output_;
    GifFileType* gif_ = nullptr;
};

}  // namespace life
