// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "export/gif_writer.h"
#include "model/world.h"
#include "platform/text_file.h"

namespace life {

// What an animation shows: frames of generations 0, every, 2 × every, … up to `generations`
// from the present one, `delay_ms` apart.
struct AnimationRequest {
    std::int32_t generations = 0;  // the last frame's generation at most; 0 gives one frame
    std::int32_t every = 1;        // generations per frame, at least 1
    int delay_ms = 100;
    Loop loop = Loop::repeat;
};

// The bounds the window offers.
inline constexpr std::int32_t most_animation_generations = 100000;
inline constexpr std::int32_t most_generations_per_frame = 1000;
inline constexpr int least_frame_delay_ms = 10;
inline constexpr int most_frame_delay_ms = 10000;

// The number of frames: generations / every + 1.
std::int64_t animation_frames(const AnimationRequest& request);

// How the picture of each generation looks.
struct PictureLook {
    int width = 0;  // the shown area's size
    int height = 0;
    Color back = 0;
    Color cell = 0;
};

enum class AnimationEnd { written, abandoned };

// Writes the animated GIF of `world`'s pictures into `file` (which the caller commits when it is
// written, and drops when it is abandoned or fails). The generations are computed on a copy of the
// world, as many generations in one go are (jumping over whole periods of a world that recurs);
// `world` itself is never changed. Frame k is the picture of generation k × every.
//
// `progress`, when given, is called after every step or jump with the generations done so far
// (0 to animation_frames − 1 times every); when it returns false the animation is abandoned
// there. Throws what the file, the writer or a step throws (FileError, std::bad_alloc).
//
// Cost: the steps, plus for each frame one drawing of the picture and its encoding; memory: two
// copies of the world and four bytes and two a pixel, whatever the number of frames.
AnimationEnd write_animation(const World& world, const PictureLook& look,
                             const AnimationRequest& request, OutputFile& file,
                             const std::function<bool(std::int64_t)>& progress = {});

// write_animation into the file at `path`, with the safe replacement of FileSystem::write_all: the
// target is checked (a folder, FIFO, device or read-only file is refused with nothing written),
// the frames go to a temporary file beside it, and only a written animation replaces the target.
// An abandoned or failed one leaves the target as it was and nothing beside it. Throws FileError
// with the program's message, std::bad_alloc when memory runs out.
AnimationEnd write_animation_file(const std::string& path, const World& world,
                                  const PictureLook& look, const AnimationRequest& request,
                                  const std::function<bool(std::int64_t)>& progress = {},
                                  FileSystem& files = real_file_system());

}  // namespace life
