// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace life {

// One bit per board position, 64 positions a word, with a zero border: a zero row above and
// below the board and at least one zero word at both ends of every row. Bit i of word w of a row
// is column 64 * (w - 1) + i, so the neighbours of any board position can be read without a
// bounds test. Bits beyond the last column are always zero. A padded row holds a power of two of
// words, so that a position's bit index splits into row and column with a shift and a mask. Two
// spare words after the last row let the rule read two words past the end of any padded row.
class BitBoard {
public:
    // Makes the board rows x cols, every bit clear.
    void resize(std::int32_t rows, std::int32_t cols) {
        rows_ = rows > 0 ? rows : 0;
        cols_ = cols > 0 ? cols : 0;
        words_ = (cols_ + 63) / 64;
        stride_ = static_cast<std::int32_t>(std::bit_ceil(static_cast<std::uint32_t>(words_ + 2)));
        row_shift_ = std::countr_zero(static_cast<std::uint32_t>(stride_)) + 6;
        bits_.assign(static_cast<std::size_t>(rows_ + 2) * stride_ + spare_words, 0);
    }
    void clear() { bits_.assign(bits_.size(), 0); }

    std::int32_t rows() const { return rows_; }
    std::int32_t cols() const { return cols_; }
    // Words per padded row, the border words included.
    std::int32_t stride() const { return stride_; }
    // Words holding board columns: words 1 .. words() of a padded row.
    std::int32_t words() const { return words_; }

    // Padded row of board row y (y = -1 and y = rows are the zero border rows).
    std::uint64_t* row(std::int32_t y) { return &bits_[static_cast<std::size_t>(y + 1) * stride_]; }
    const std::uint64_t* row(std::int32_t y) const {
        return &bits_[static_cast<std::size_t>(y + 1) * stride_];
    }

    // Positions from (-1, -1) to (cols, rows) may be tested; the rest must be on the board.
    bool test(std::int32_t x, std::int32_t y) const { return (row(y)[word(x)] >> bit(x)) & 1u; }
    void set(std::int32_t x, std::int32_t y) { row(y)[word(x)] |= std::uint64_t{1} << bit(x); }
    void reset(std::int32_t x, std::int32_t y) { row(y)[word(x)] &= ~(std::uint64_t{1} << bit(x)); }

    // Raw access for tight loops: the padded bits as one array, positions as bit indices into it.
    const std::uint64_t* data() const { return bits_.data(); }
    std::uint64_t* data() { return bits_.data(); }
    std::size_t row_bits() const { return static_cast<std::size_t>(stride_) * 64; }
    // The bit index of (x, y), for -1 <= x <= cols and -1 <= y <= rows.
    static std::size_t index(std::int32_t x, std::int32_t y, std::size_t row_bits) {
        return static_cast<std::size_t>(y + 1) * row_bits + static_cast<std::size_t>(x + 64);
    }
    // The position of bit index `at`.
    std::int32_t x_of(std::size_t at) const {
        return static_cast<std::int32_t>(at & (row_bits() - 1)) - 64;
    }
    std::int32_t y_of(std::size_t at) const {
        return static_cast<std::int32_t>(at >> row_shift_) - 1;
    }
    static bool test_at(const std::uint64_t* data, std::size_t i) {
        return (data[i >> 6] >> (i & 63)) & 1u;
    }
    // Mask of the board columns within the last word of a row.
    std::uint64_t last_word_mask() const {
        const std::int32_t used = cols_ & 63;
        return used == 0 ? ~std::uint64_t{0} : (std::uint64_t{1} << used) - 1;
    }

private:
    static constexpr std::size_t spare_words = 2;
    static std::int32_t word(std::int32_t x) { return ((x + 64) >> 6); }
    static std::int32_t bit(std::int32_t x) { return (x + 64) & 63; }

    std::int32_t rows_ = 0;
    std::int32_t cols_ = 0;
    std::int32_t words_ = 0;
    std::int32_t stride_ = 2;
    int row_shift_ = 7;
    std::vector<std::uint64_t> bits_ = std::vector<std::uint64_t>(4 + spare_words, 0);
};

}  // namespace life
