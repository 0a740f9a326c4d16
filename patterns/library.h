// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

namespace life {

// One pattern of the library in data/patterns: its kind, its file's name in the library's folder,
// and the Russian name and description the menu shows. Each file carries the same description
// in its "#C" lines, after the English one.
struct LibraryPattern {
    const char* kind;
    const char* file;
    const char* name;
    const char* description;
};

// The whole library in the order of the menu: still lifes, oscillators, spaceships,
// methuselahs, guns and puffers, each kind's patterns one after the other.
std::span<const LibraryPattern> pattern_library();

}  // namespace life
