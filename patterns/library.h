// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

namespace life {

// One pattern of the library in data/patterns: its kind, its file's name in the library's folder,
// the Russian name and description the menu shows, and the English kind, name and description
// it shows under English. Each file's "#N" line is its English name, and its "#C" lines hold
// the English description and then the Russian one.
struct LibraryPattern {
    const char* kind;
    const char* file;
    const char* name;
    const char* description;
    const char* english_kind;
    const char* english_name;
    const char* english_description;
};

// The whole library in the order of the menu: still lifes, oscillators, spaceships,
// methuselahs, guns and puffers, each kind's patterns one after the other.
std::span<const LibraryPattern> pattern_library();

}  // namespace life
