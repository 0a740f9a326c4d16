// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text_file.h"

#include <algorithm>
#include <utility>

#include "platform/file_error.h"
#include "platform/integer_text.h"

namespace life {
namespace {

constexpr char end_of_file_mark = 0x1A;
constexpr std::size_t longest_run = 32;

bool is_separator(char byte) { return static_cast<unsigned char>(byte) <= 32; }

}  // namespace

TextReader::TextReader(std::string_view bytes)
    : bytes_(bytes.substr(0, bytes.find(end_of_file_mark))) {}

std::int32_t TextReader::read_integer() {
    while (pos_ < bytes_.size() && is_separator(bytes_[pos_])) {
        ++pos_;
    }
    if (pos_ >= bytes_.size()) {
        return 0;
    }
    const std::size_t start = pos_;
    const std::size_t limit = std::min(bytes_.size(), start + longest_run);
    while (pos_ < limit && !is_separator(bytes_[pos_])) {
        ++pos_;
    }
    if (auto value = parse_integer(bytes_.substr(start, pos_ - start))) {
        return *value;
    }
    throw FileError(invalid_numeric_input);
}

void TextReader::skip_line() {
    const std::size_t line_feed = bytes_.find('\n', pos_);
    pos_ = line_feed == std::string_view::npos ? bytes_.size() : line_feed + 1;
}

void TextWriter::write_integer(std::int64_t value) { bytes_ += int_to_str(value); }

void TextWriter::write_char(char c) { bytes_ += c; }

void TextWriter::write_line_break() { bytes_ += "\r\n"; }

namespace {

// The pieces kept in memory until commit() hands them to write_all.
class BufferedOutputFile : public OutputFile {
public:
    BufferedOutputFile(FileSystem& files, std::string path)
        : files_(files), path_(std::move(path)) {}
    void write(std::string_view bytes) override { bytes_ += bytes; }
    void commit() override { files_.write_all(path_, bytes_); }

private:
    FileSystem& files_;
    std::string path_;
    std::string bytes_;
};

}  // namespace

std::unique_ptr<OutputFile> FileSystem::begin_replacement(const std::string& path) {
    return std::make_unique<BufferedOutputFile>(*this, path);
}

}  // namespace life
