// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_error.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/integer_text.h"

namespace life {
namespace {

bool folder_exists(const std::string& path) {
    struct stat info {};
    return ::stat(folder_of(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string folder_of(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string os_error_message(int error_number) {
    switch (error_number) {
        case ENOENT: return "File not found";
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP: return "Invalid filename";
        case EMFILE:
        case ENFILE: return "Too many open files";
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY: return "File access denied";
        default: return "I/O error " + int_to_str(error_number);
    }
}

std::string os_error_message_for_path(int error_number, const std::string& path) {
    if (error_number == ENOENT && !path.empty() && !folder_exists(path)) {
        return os_error_message(ENOTDIR);
    }
    return os_error_message(error_number);
}

}  // namespace life
