// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/animation.h"

#include <algorithm>
#include <memory>

#include "export/board_picture.h"
#include "model/advance.h"
#include "model/world_snapshot.h"

namespace life {

std::int64_t animation_frames(const AnimationRequest& request) {
    const std::int64_t every = std::max<std::int32_t>(request.every, 1);
    return std::max<std::int32_t>(request.generations, 0) / every + 1;
}

AnimationEnd write_animation(const World& world, const PictureLook& look,
                             const AnimationRequest& request, OutputFile& file,
                             const std::function<bool(std::int64_t)>& progress) {
    World copy;
    WorldSnapshot(world).rebuild(copy, world);
    copy.set_rule(world.rule());
    copy.set_edges(world.edges());
    GifWriter gif(file, {look.width, look.height, picture_palette(look.back, look.cell, world.rule().states),
                         request.delay_ms, request.loop});
    PictureDrawer drawer(look.width, look.height, look.back, look.cell, gif_dying_shades);
    const std::int64_t frames = animation_frames(request);
    const std::int32_t every = std::max<std::int32_t>(request.every, 1);
    bool go_on = !progress || progress(0);
    for (std::int64_t k = 0; k < frames && go_on; ++k) {
        if (k > 0) {
            const std::int64_t before = (k - 1) * every;
            advance_generations(copy, every, [&](std::int64_t done) {
                go_on = !progress || progress(before + done);
                return go_on;
            });
            if (!go_on)
                break;
        }
        drawer.draw(copy);
        gif.add_frame(drawer.view());
    }
    if (!go_on)
        return AnimationEnd::abandoned;
    gif.finish();
    return AnimationEnd::written;
}

AnimationEnd write_animation_file(const std::string& path, const World& world,
                                  const PictureLook& look, const AnimationRequest& request,
                                  const std::function<bool(std::int64_t)>& progress,
                                  FileSystem& files) {
    const std::unique_ptr<OutputFile> file = files.begin_replacement(path);
    const AnimationEnd end = write_animation(world, look, request, *file, progress);
    if (end == AnimationEnd::written)
        file->commit();
    return end;
}

}  // namespace life
