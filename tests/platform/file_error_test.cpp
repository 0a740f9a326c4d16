// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "tests/platform/temp_folder.h"

namespace life {
namespace {

TEST(OsErrorMessage, MapsEveryErrorNumber) {
    const struct {
        int error_number;
        const char* message;
    } cases[] = {
        {ENOENT, "File not found"},
        {ENOTDIR, "Invalid filename"},
        {ENAMETOOLONG, "Invalid filename"},
        {ELOOP, "Invalid filename"},
        {EMFILE, "Too many open files"},
        {ENFILE, "Too many open files"},
        {EACCES, "File access denied"},
        {EPERM, "File access denied"},
        {EROFS, "File access denied"},
        {EISDIR, "File access denied"},
        {ETXTBSY, "File access denied"},
        {ENOSPC, "I/O error 28"},
        {EIO, "I/O error 5"},
        {EDQUOT, "I/O error 122"},
        {0, "I/O error 0"},
    };
    for (const auto& [error_number, message] : cases) {
        EXPECT_EQ(os_error_message(error_number), message) << std::strerror(error_number);
    }
}

TEST(OsErrorMessageForPath, MissingFolderIsAnInvalidFilename) {
    testing::TempFolder folder;
    const struct {
        int error_number;
        std::string path;
        const char* message;
    } cases[] = {
        {ENOENT, folder.path("missing.cls"), "File not found"},
        {ENOENT, folder.path("no-folder/missing.cls"), "Invalid filename"},
        {ENOENT, folder.path("no/such/folder/x.cls"), "Invalid filename"},
        {ENOENT, "life-no-such-file-in-the-current-folder.cls", "File not found"},
        {ENOENT, "", "File not found"},
        {EACCES, folder.path("no-folder/x.cls"), "File access denied"},
        {ENOSPC, folder.path("x.cls"), "I/O error 28"},
    };
    for (const auto& [error_number, path, message] : cases) {
        EXPECT_EQ(os_error_message_for_path(error_number, path), message)
            << "path '" << path << "'";
    }
}

TEST(FolderOf, TakesEverythingBeforeTheLastSlash) {
    const struct {
        const char* path;
        const char* folder;
    } cases[] = {
        {"a/b.cls", "a"}, {"/x.cls", "/"}, {"x.cls", "."}, {"a/b/c", "a/b"}, {"", "."},
    };
    for (const auto& [path, folder] : cases) {
        EXPECT_EQ(folder_of(path), folder) << "path '" << path << "'";
    }
}

}  // namespace
}  // namespace life
