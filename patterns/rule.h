// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "model/rule.h"

namespace life {

// The rule a pattern file names: the text read as parse_rule reads it (B/S in either order and
// case, the "/" optional, or survival/birth digits), once a topology suffix after ":"
// (":P388,336", ":T72") is cut off; the program runs every board with its own edges. Throws
// FileError with unsupported_rule_message for anything that is not a Life-like rule (more than
// two states, another neighbourhood, a malformed text), and with the B0 message for a rule that
// bears on 0 neighbours.
Rule file_rule(std::string_view text);

// The message for a rule text that is not a Life-like rule.
std::string unsupported_rule_message(std::string_view rule);

}  // namespace life
