// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of zhizn-batch: its usage, its help and the reading of its arguments.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/world.h"

enum class Dump { off, on };
enum class Report { run, identify, population };

struct Arguments {
    Dump dump = Dump::off;
    Report report = Report::run;
    std::optional<std::string> rule;
    std::optional<life::Edges> edges;     // none: the file's grid's, else dead
    std::optional<life::BoardSize> size;  // --size: the board's size, whatever the file names
    std::string input;
    std::int32_t generations = 0;
    std::optional<std::string> output;
    std::optional<std::string> png;
    std::optional<std::string> gif;
    std::optional<std::int32_t> every;
    std::optional<std::int32_t> delay;
};

// The usage and the help in Russian, and in English for an English locale.
extern const char* const batch_usage;
extern const char* const batch_help;
extern const char* const batch_usage_english;
extern const char* const batch_help_english;

// The arguments (argv[1] on), or nothing when they are not understood: an unknown or repeated
// option, a missing value, a number that is not plain decimal ("-" and digits: no "+", no
// hexadecimal, no blanks) or out of its range (with --gif, N is 1 to 100,000; --size is
// COLSxROWS, each 1 to 4096), --every or
// --delay without --gif, options that exclude each other, and outputs that are one and the same
// file or the input file (the same device and inode where they exist, the same path otherwise).
std::optional<Arguments> parse_arguments(int argc, char** argv);
