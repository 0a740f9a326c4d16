#pragma once

#include <string>
#include <string_view>

namespace life {

// Whether a rule text names Conway's Life: B3/S23 in the B/S notation (either order, either
// case, the "/" optional) or 23/3 in the survival/birth notation. A topology suffix after ":"
// (":P388,336", ":T72") and surrounding blanks are ignored.
bool is_conway_rule(std::string_view rule);

// The message for a rule other than Conway's.
std::string unsupported_rule_message(std::string_view rule);

}  // namespace life
