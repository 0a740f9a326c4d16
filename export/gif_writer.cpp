// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/gif_writer.h"

#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "platform/file_error.h"

namespace life {

// giflib writes a few bytes at a time; they are gathered here and go to the file in large pieces.
// A failure of the file is kept (giflib itself only learns that the write failed) and passed on
// once giflib has returned.
struct GifWriter::Output {
    static constexpr std::size_t piece = 1 << 16;

    explicit Output(OutputFile& file) : file(file) { bytes.reserve(piece); }

    bool flush() {
        try {
            file.write(bytes);
            bytes.clear();
            return true;
        } catch (...) {
            failure = std::current_exception();
            return false;
        }
    }

    static int put(GifFileType* gif, const GifByteType* data, int length) {
        auto* output = static_cast<Output*>(gif->UserData);
        if (output->failure)
            return 0;
        output->bytes.append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
        if (output->bytes.size() >= piece && !output->flush())
            return 0;
        return length;
    }

    OutputFile& file;
    std::string bytes;
    std::exception_ptr failure;
};

namespace {

constexpr int largest_side = 65535;
constexpr std::size_t most_colors = 255;  // one entry of the 256 stays for "unchanged"
constexpr std::size_t small_palette = 8;   // searched in order rather than through a map

int table_size(std::size_t entries) {
    int size = 2;
    while (static_cast<std::size_t>(size) < entries)
        size *= 2;
    return size;
}

void check_settings(const GifSettings& settings) {
    if (settings.width < 1 || settings.width > largest_side || settings.height < 1 ||
        settings.height > largest_side)
        throw std::invalid_argument("a GIF frame is 1 to 65535 pixels a side");
    if (settings.palette.empty() || settings.palette.size() > most_colors)
        throw std::invalid_argument("a GIF palette here holds 1 to 255 colours");
}

}  // namespace

int GifWriter::hundredths(int delay_ms) { return delay_ms < 15 ? 1 : (delay_ms + 5) / 10; }

GifWriter::GifWriter(OutputFile& file, GifSettings settings)
    : settings_(std::move(settings)), output_(std::make_unique<Output>(file)) {
    check_settings(settings_);
    int error = 0;
    gif_ = EGifOpen(output_.get(), Output::put, &error);
    if (gif_ == nullptr)
        throw std::bad_alloc();
    try {
        start();
    } catch (...) {
        EGifCloseFile(gif_, &error);
        throw;
    }
}

// The header, the colour table and the loop block, and room for two frames.
void GifWriter::start() {
    EGifSetGifVersion(gif_, true);
    const std::size_t entries = settings_.palette.size() + 1;
    std::vector<GifColorType> colors(static_cast<std::size_t>(table_size(entries)), {0, 0, 0});
    for (std::size_t i = 0; i < settings_.palette.size(); ++i) {
        const Color color = settings_.palette[i];
        colors[i] = {static_cast<GifByteType>(color & 0xFFu),
                     static_cast<GifByteType>(color >> 8 & 0xFFu),
                     static_cast<GifByteType>(color >> 16 & 0xFFu)};
    }
    ColorMapObject* map = GifMakeMapObject(static_cast<int>(colors.size()), colors.data());
    if (map == nullptr)
        throw std::bad_alloc();
    const int status =
        EGifPutScreenDesc(gif_, settings_.width, settings_.height, 8, 0, map);
    GifFreeMapObject(map);
    check(status);
    if (settings_.loop == Loop::repeat) {
        const GifByteType repeat[3] = {1, 0, 0};  // sub-block 1: repeat count 0, without end
        check(EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE));
        check(EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0"));
        check(EGifPutExtensionBlock(gif_, 3, repeat));
        check(EGifPutExtensionTrailer(gif_));
    }
    const auto pixels = static_cast<std::size_t>(settings_.width) * settings_.height;
    previous_.resize(pixels);
    current_.resize(pixels);
    line_.resize(static_cast<std::size_t>(settings_.width));
}

GifWriter::~GifWriter() {
    if (gif_ != nullptr) {
        int error = 0;
        EGifCloseFile(gif_, &error);
    }
}

void GifWriter::check(int status) {
    if (status != GIF_ERROR)
        return;
    if (output_->failure)
        std::rethrow_exception(output_->failure);
    if (gif_ != nullptr && gif_->Error == E_GIF_ERR_NOT_ENOUGH_MEM)
        throw std::bad_alloc();
    throw FileError(os_error_message(EIO));
}

// Palette indexes of the frame's pixels into current_. The board's pictures have three colours
// and change colour every pixel or two at small cell sizes, so the colours are looked up in a
// small table of the palette; a larger palette uses a map.
void GifWriter::index_frame(const PixelView& pixels) {
    std::vector<Color> colors;
    for (const Color color : settings_.palette)
        colors.push_back(color & 0x00FFFFFFu);
    std::unordered_map<Color, std::uint8_t> index;
    if (colors.size() > small_palette)
        for (std::size_t i = 0; i < colors.size(); ++i)
            index.emplace(colors[i], static_cast<std::uint8_t>(i));
    const auto find = [&](Color color) -> std::uint8_t {
        if (colors.size() > small_palette) {
            const auto found = index.find(color);
            if (found != index.end())
                return found->second;
        } else {
            for (std::size_t i = 0; i < colors.size(); ++i)
                if (colors[i] == color)
                    return static_cast<std::uint8_t>(i);
        }
        throw std::invalid_argument("a frame's colour is not in the GIF palette");
    };
    std::uint8_t* out = current_.data();
    for (int y = 0; y < settings_.height; ++y) {
        const Color* row = pixels.row(y);
        for (int x = 0; x < settings_.width; ++x)
            *out++ = find(row[x] & 0x00FFFFFFu);
    }
}

// The bounding rectangle of the pixels where current_ differs from previous_; empty when none
// does. Whole equal rows are passed over with memcmp.
Rect GifWriter::changed_rect() const {
    const int width = settings_.width;
    const auto row = [&](const std::vector<std::uint8_t>& frame, int y) {
        return frame.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    };
    const auto same_row = [&](int y) {
        return std::memcmp(row(current_, y), row(previous_, y), static_cast<std::size_t>(width)) == 0;
    };
    Rect changed{width, 0, 0, settings_.height};
    while (changed.top < changed.bottom && same_row(changed.top))
        ++changed.top;
    while (changed.bottom > changed.top && same_row(changed.bottom - 1))
        --changed.bottom;
    for (int y = changed.top; y < changed.bottom; ++y) {
        const std::uint8_t* now = row(current_, y);
        const std::uint8_t* before = row(previous_, y);
        int left = 0;
        while (left < changed.left && now[left] == before[left])
            ++left;
        int right = width;
        while (right > changed.right && now[right - 1] == before[right - 1])
            --right;
        changed.left = std::min(changed.left, left);
        changed.right = std::max(changed.right, right);
    }
    return changed.empty() ? Rect{} : changed;
}

void GifWriter::add_frame(const PixelView& pixels) {
    if (pixels.width != settings_.width || pixels.height != settings_.height)
        throw std::invalid_argument("a GIF frame of another size");
    index_frame(pixels);
    if (frames_ == 0) {
        put_frame(0, 0, settings_.width, settings_.height, false);
    } else {
        const Rect changed = changed_rect();
        if (changed.empty())
            put_frame(0, 0, 1, 1, true);
        else
            put_frame(changed.left, changed.top, changed.right - changed.left,
                      changed.bottom - changed.top, true);
    }
    previous_.swap(current_);
    ++frames_;
}

// Writes the frame's control block and the rectangle of current_, with the pixels that equal the
// previous frame's as the "unchanged" entry when `with_unchanged`.
void GifWriter::put_frame(int left, int top, int width, int height, bool with_unchanged) {
    const auto unchanged = static_cast<std::uint8_t>(settings_.palette.size());
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = hundredths(settings_.delay_ms);
    control.TransparentColor = with_unchanged ? unchanged : NO_TRANSPARENT_COLOR;
    GifByteType block[4];
    const std::size_t length = EGifGCBToExtension(&control, block);
    check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), block));
    check(EGifPutImageDesc(gif_, left, top, width, height, false, nullptr));
    const auto full = static_cast<std::size_t>(settings_.width);
    for (int y = top; y < top + height; ++y) {
        const std::uint8_t* now = current_.data() + static_cast<std::size_t>(y) * full + left;
        const std::uint8_t* before = previous_.data() + static_cast<std::size_t>(y) * full + left;
        for (int x = 0; x < width; ++x)
            line_[static_cast<std::size_t>(x)] =
                with_unchanged && now[x] == before[x] ? unchanged : now[x];
        check(EGifPutLine(gif_, line_.data(), width));
    }
}

void GifWriter::finish() {
    int error = 0;
    GifFileType* gif = gif_;
    gif_ = nullptr;
    if (EGifCloseFile(gif, &error) == GIF_ERROR) {
        if (output_->failure)
            std::rethrow_exception(output_->failure);
        throw FileError(os_error_message(EIO));
    }
    if (!output_->flush())
        std::rethrow_exception(output_->failure);
}

}  // namespace life
