// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

// The program's command line, read before the application object exists: a request for a text
// and a usage error need no display, and nothing after "--", nor the pattern file, ever reaches
// the toolkit as an option.

struct CommandLine {
    enum class Request { start, help, version, refuse };
    Request request = Request::start;
    // The toolkit's own options (-platform, -style, -reverse, …) with their values, in the order
    // given, for the application object.
    std::vector<std::string> toolkit_options;
    // The pattern file to open at start, exactly the bytes of its argument.
    std::optional<std::string> file;
    // For refuse: what is wrong, one line in the program's words (without the program's name).
    std::string refusal;
};

// Reads the arguments after the program's name. Up to "--", an argument starting with "-" is one
// of the program's options (-h, --help, -?, --help-all, -v, --version) or of the toolkit's (with
// one dash or two; one that takes a value takes the next argument, or the part after "="); any
// other such argument is refused. Every other argument, and every argument after "--", is a pattern
// file; more than one file is refused. A request for a text wins over everything else.
CommandLine read_command_line(const std::vector<std::string>& arguments);

// What the program says, after its name, when the toolkit can open no display (none is named,
// or the one named does not answer): one line, without a line break.
std::string no_display_text();

// The text of --version for `version`: the program's name and version on the first line, then
// the copyright and licence notice; ends with a line break.
std::string version_text(const std::string& version);

// The text of --help, ending with a line break.
std::string help_text();
