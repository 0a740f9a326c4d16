// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace life {

// Reads numbers from the bytes of a pattern file by the program's reading rules:
// bytes 0 to 32 separate numbers; a byte 0x1A ends the file (it and all after it are ignored);
// a number is a run of at most 32 non-separator bytes (a longer run is cut after its 32nd byte,
// the rest starting the next number).
class TextReader {
public:
    // Keeps a view of `bytes`, which must outlive the reader.
    explicit TextReader(std::string_view bytes);

    // Skips separators, then reads one run and converts it. At the end of the file the number
    // is 0 and nothing fails. Throws FileError("Invalid numeric input") when the run does not
    // convert. The separator that ends the run is not consumed.
    std::int32_t read_integer();

    // Skips up to and including the next LF, or to the end of the file. A CR alone ends nothing.
    void skip_line();

    // True only when no byte is left; separators still left count as not at the end.
    bool at_eof() const { return pos_ >= bytes_.size(); }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

// Builds the bytes of a pattern file: lines joined by CR LF, none after the last.
class TextWriter {
public:
    void write_integer(std::int64_t value);
    void write_char(char c);
    void write_line_break();
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// What reading a file for Open gave.
struct FileContent {
    enum class Status {
        read,        // `bytes` holds every byte of the file
        not_opened,  // missing, unreadable or not a regular file; nothing was read
        too_large,   // longer than the limit; nothing is kept
    };
    Status status = Status::not_opened;
    std::string refusal;  // for not_opened: why, as the program words an error ("File not found")
    std::string bytes;
};

// A file written piece by piece that replaces its target only when it is complete, with the
// safety of FileSystem::write_all. Destroyed without a successful commit() (abandoned, or after a
// failure), it leaves the target exactly as it was and nothing beside it. Every failure throws
// FileError with the message of `os_error_message_for_path`.
class OutputFile {
public:
    virtual ~OutputFile() = default;
    // Appends `bytes` to the new content.
    virtual void write(std::string_view bytes) = 0;
    // Puts the new content in place of the target. Call at most once.
    virtual void commit() = 0;
};

// File access for pattern files. Every failure throws FileError with the message of
// `os_error_message_for_path`.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Opens the file once, without waiting on it, and reads it whole when it is a regular file of
    // at most `limit` bytes. A file that cannot be opened for reading, a folder, a FIFO, a device
    // or a socket gives not_opened; nothing waits for a writer and nothing is read from them.
    // Read failures after the open throw FileError (nothing is returned then). The buffer is
    // sized from the file's length, so the bytes take the file's size and no more.
    virtual FileContent read_file(const std::string& path, std::size_t limit) = 0;

    // Replaces the file's content with `bytes`. The new content is written to a temporary file
    // beside the target and moved over it only once complete, so a failure part-way leaves the
    // earlier file as it was; the replacement keeps the earlier file's permission bits, owner and
    // group where the system allows. When no file can be made beside the target but the target
    // itself is writable, the target is written in place instead. A target that exists and is not
    // a regular file (a folder, FIFO, device or socket) is refused with "File access denied" and
    // left alone, and so is one that is read-only (no write permission bit, or not writable by
    // this process), also for a process running as root.
    virtual void write_all(const std::string& path, std::string_view bytes) = 0;

    // Begins a replacement of the file's content written piece by piece: the target is checked
    // and refused as write_all refuses it before anything is written, and the content goes to a
    // temporary file beside it, so that memory stays small whatever the length. This default
    // keeps the pieces in memory and hands them to write_all on commit.
    virtual std::unique_ptr<OutputFile> begin_replacement(const std::string& path);
};

// The real file system, on POSIX calls.
FileSystem& real_file_system();

}  // namespace life
