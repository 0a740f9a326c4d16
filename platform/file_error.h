// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

#include "platform/language.h"

namespace life {

// A failure of a pattern file operation, carrying the message that the user sees.
class FileError : public std::runtime_error {
public:
    explicit FileError(const std::string& message) : std::runtime_error(message) {}
};

// The program's message for an operating-system error number (errno):
//   ENOENT                                   -> "File not found"        (code 2)
//   ENOTDIR, ENAMETOOLONG, ELOOP             -> "Invalid filename"      (code 3)
//   EMFILE, ENFILE                           -> "Too many open files"   (code 4)
//   EACCES, EPERM, EROFS, EISDIR, ETXTBSY    -> "File access denied"    (code 5)
//   anything else n                          -> "I/O error n"
// ENOENT for a path whose folder does not exist gives "Invalid filename" instead, as a missing
// folder is a bad path rather than a missing file; `os_error_message_for_path` makes that test.
std::string os_error_message(int error_number);
std::string os_error_message_for_path(int error_number, const std::string& path);

// The folder part of `path`: everything before its last "/", "/" for a name in the root folder,
// and "." for a bare name.
std::string folder_of(const std::string& path);

// The message for a run of bytes in a pattern file that is not an integer.
inline constexpr const char* invalid_numeric_input = "Invalid numeric input";

// The message for a command that ran out of memory (never the library's own exception text).
inline const char* out_of_memory() { return localized("Недостаточно памяти", "Out of memory"); }

}  // namespace life
