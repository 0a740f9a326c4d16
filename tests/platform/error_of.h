// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/file_error.h"

namespace life {

// The message of the FileError that `action` throws, or "" when it throws none.
template <typename Action>
std::string error_of(Action action) {
    try {
        action();
    } catch (const FileError& error) {
        return error.what();
    }
    return "";
}

}  // namespace life
