#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>

#include "platform/file_error.h"
#include "platform/syscalls.h"
#include "platform/text_file.h"

namespace life {

Syscalls posix_syscalls() {
    Syscalls table{};
    table.open = [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); };
    table.read = ::read;
    table.write = ::write;
    table.fstat = ::fstat;
    table.fchmod = ::fchmod;
    table.fsync = ::fsync;
    table.close = ::close;
    table.mkstemp = ::mkstemp;
    table.rename = ::rename;
    table.unlink = ::unlink;
    return table;
}

Syscalls& syscalls() {
    static Syscalls table = posix_syscalls();
    return table;
}

namespace {

[[noreturn]] void fail(int error_number, const std::string& path) {
    throw FileError(os_error_message_for_path(error_number, path));
}

// Owns an open descriptor; closes it silently unless close() has already reported on it.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor() {
        if (descriptor_ >= 0) {
            syscalls().close(descriptor_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return descriptor_; }

    // Closes now; false (errno set) when the close failed, which can mean lost data.
    bool close() {
        const int descriptor = descriptor_;
        descriptor_ = -1;
        return syscalls().close(descriptor) == 0;
    }

private:
    int descriptor_;
};

// A new file beside the target, removed again unless it has been renamed over the target.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& target) : name_(folder_of(target) + "/.life-XXXXXX") {
        descriptor_ = syscalls().mkstemp(name_.data());
        if (descriptor_ < 0) {
            fail(errno, target);
        }
    }
    ~TemporaryFile() {
        if (descriptor_ >= 0) {
            syscalls().close(descriptor_);
        }
        if (!kept_) {
            syscalls().unlink(name_.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int descriptor() const { return descriptor_; }
    const std::string& name() const { return name_; }
    bool close() {
        const int descriptor = descriptor_;
        descriptor_ = -1;
        return syscalls().close(descriptor) == 0;
    }
    void keep() { kept_ = true; }

private:
    std::string name_;
    int descriptor_ = -1;
    bool kept_ = false;
};

// The file a save replaces: `path` itself, or, when `path` is a symbolic link, the file at the
// end of its chain of links (which need not exist yet).
std::string follow_links(std::string path) {
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return path;
        }
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        if (length < 0 || length == static_cast<ssize_t>(sizeof target)) {
            return path;
        }
        const std::string next(target, static_cast<std::size_t>(length));
        path = next.starts_with('/') ? next : folder_of(path) + "/" + next;
    }
    fail(ELOOP, path);
}

mode_t new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Refuses a target that may not be replaced and returns the permission bits the new content is
// to carry: the existing file's, or those a newly created file would get.
mode_t check_target(const std::string& target) {
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0) {
        if (errno != ENOENT) {
            fail(errno, target);
        }
        return new_file_mode();
    }
    if (S_ISDIR(info.st_mode)) {
        fail(EISDIR, target);
    }
    // Root passes access(W_OK) on any file, so a file without any write bit is refused here
    // explicitly: the user marked it read-only.
    if ((info.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0) {
        fail(EACCES, target);
    }
    return info.st_mode & 07777;
}

void write_fully(int descriptor, std::string_view bytes, const std::string& target) {
    while (!bytes.empty()) {
        const ssize_t written = syscalls().write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail(errno, target);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Makes the rename itself durable. A failure here loses nothing that is already written, so it
// is not reported.
void sync_folder(const std::string& target) {
    const int descriptor = ::open(folder_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

class PosixFileSystem : public FileSystem {
public:
    bool can_open_for_reading(const std::string& path) override {
        const int descriptor = syscalls().open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
        if (descriptor < 0) {
            return false;
        }
        Descriptor file(descriptor);
        struct stat info {};
        return syscalls().fstat(descriptor, &info) == 0 && !S_ISDIR(info.st_mode);
    }

    std::string read_all(const std::string& path) override {
        Descriptor file(syscalls().open(path.c_str(), O_RDONLY | O_CLOEXEC, 0));
        if (file.get() < 0) {
            fail(errno, path);
        }
        struct stat info {};
        if (syscalls().fstat(file.get(), &info) != 0) {
            fail(errno, path);
        }
        if (S_ISDIR(info.st_mode)) {
            fail(EISDIR, path);
        }
        std::string bytes = read_rest(file.get(), path);
        if (!file.close()) {
            fail(errno, path);
        }
        return bytes;
    }

    void write_all(const std::string& path, std::string_view bytes) override {
        const std::string target = follow_links(path);
        const mode_t mode = check_target(target);
        TemporaryFile temporary(target);
        write_fully(temporary.descriptor(), bytes, target);
        if (syscalls().fchmod(temporary.descriptor(), mode) != 0 ||
            syscalls().fsync(temporary.descriptor()) != 0 || !temporary.close()) {
            fail(errno, target);
        }
        if (syscalls().rename(temporary.name().c_str(), target.c_str()) != 0) {
            fail(errno, target);
        }
        temporary.keep();
        sync_folder(target);
    }

private:
    static std::string read_rest(int descriptor, const std::string& path) {
        std::string bytes;
        char buffer[1 << 16];
        for (;;) {
            const ssize_t count = syscalls().read(descriptor, buffer, sizeof buffer);
            if (count == 0) {
                return bytes;
            }
            if (count < 0) {
                if (errno == EINTR) {
                    continue;
                }
                fail(errno, path);
            }
            bytes.append(buffer, static_cast<std::size_t>(count));
        }
    }
};

}  // namespace

FileSystem& real_file_system() {
    static PosixFileSystem files;
    return files;
}

}  // namespace life
