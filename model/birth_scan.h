// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "model/bit_board.h"

// Reading the 3 x 3 blocks of a bit board around positions given as bit indices, and taking the
// births of a block in the order of the literal birth scan: the inner loops of the generation
// step's walk over the list.

namespace life::birth_scan {

// The eight bytes of `data` from byte `byte` on, as one word: bit i of the result is bit i % 8
// of byte `byte` + i / 8. The border words of a bit board keep such a read for the three columns
// around any board column within the array.
inline std::uint64_t load_bytes(const std::uint64_t* data, std::size_t byte) {
    static_assert(std::endian::native == std::endian::little,
                  "bit i of a word is bit i % 8 of byte i / 8");
    std::uint64_t v;
    std::memcpy(&v, reinterpret_cast<const unsigned char*>(data) + byte, sizeof v);
    return v;
}

// The bits of the block around bit index `at`, row by row: bit 3 * dy + dx for the position
// (x - 1 + dx, y - 1 + dy). A row holds a whole number of bytes, so the three rows of the block
// start at the same bit offset within their bytes.
inline unsigned block_bits(const std::uint64_t* data, std::size_t row_bits, std::size_t at) {
    const std::size_t i = at - row_bits - 1;
    const std::size_t byte = i >> 3, row_bytes = row_bits >> 3;
    const unsigned shift = i & 7;
    return static_cast<unsigned>((load_bytes(data, byte) >> shift) & 7u) |
           static_cast<unsigned>((load_bytes(data, byte + row_bytes) >> shift) & 7u) << 3 |
           static_cast<unsigned>((load_bytes(data, byte + 2 * row_bytes) >> shift) & 7u) << 6;
}

// Tests the blocks of a bit board for a set bit, with the byte addresses of the three rows kept
// ready.
class BlockProbe {
public:
    BlockProbe(const std::uint64_t* data, std::size_t row_bits)
        : top_(reinterpret_cast<const unsigned char*>(data)),
          middle_(top_ + row_bits / 8),
          bottom_(middle_ + row_bits / 8),
          corner_(row_bits + 1) {}

    // 1 if the block around bit index `at` holds a set bit, else 0. A row holds a whole number of
    // bytes, so the three rows of the block start at the same bit offset within their bytes.
    std::uint64_t any(std::size_t at) const {
        static_assert(std::endian::native == std::endian::little,
                      "bit i of a word is bit i % 8 of byte i / 8");
        const std::size_t i = at - corner_, byte = i >> 3;
        std::uint64_t a, b, c;
        std::memcpy(&a, top_ + byte, sizeof a);
        std::memcpy(&b, middle_ + byte, sizeof b);
        std::memcpy(&c, bottom_ + byte, sizeof c);
        return ((((a | b | c) >> (i & 7)) & 7u) + 7u) >> 3;
    }

private:
    const unsigned char* top_;
    const unsigned char* middle_;
    const unsigned char* bottom_;
    std::size_t corner_;  // from a position's bit index to its block's top left corner's
};

// The bit index of each position of a block, relative to its centre, in the order of the
// literal birth scan (k = 3 * dx + dy for the position (x - 1 + dx, y - 1 + dy)). The offsets
// wrap around as unsigned numbers, so adding one to a centre's index gives the position's.
struct ScanOffsets {
    std::array<std::size_t, 9> at{};
    explicit ScanOffsets(std::size_t row_bits) {
        for (std::size_t k = 0; k < 9; ++k)
            at[k] = (k % 3) * row_bits + k / 3 - row_bits - 1;
    }
};

// For a 3 x 3 block read row by row (bit 3 * dy + dx), how many bits it holds and which, in
// the order of the literal birth scan: column by column, k = 3 * dx + dy (unused entries 0).
struct ScanOrder {
    std::uint8_t count = 0;
    std::array<std::uint8_t, 9> k{};
};
inline constexpr std::array<ScanOrder, 512> scan_orders = [] {
    std::array<ScanOrder, 512> table{};
    for (unsigned m = 0; m < 512; ++m)
        for (unsigned dx = 0; dx < 3; ++dx)
            for (unsigned dy = 0; dy < 3; ++dy)
                if ((m >> (3 * dy + dx)) & 1u)
                    table[m].k[table[m].count++] = static_cast<std::uint8_t>(3 * dx + dy);
    return table;
}();

// How many births take_births writes without a branch; `out` needs this much room past the
// births, which a block holding more takes one by one.
inline constexpr std::size_t take_slack = 4;

// Takes the births of the block around bit index `at` out of the bitmap, in scan order, into
// `out` (as bit indices); returns how many. How many births a block holds cannot be predicted,
// so the first take_slack are written whatever the count (entries past the births are
// overwritten). The block's rows are read and cleared through the aligned words that hold them
// (a second word only where a row's three bits straddle two), so that blocks taken one after the
// other, which overlap, read back what the last one wrote through a word of the same address.
inline __attribute__((always_inline)) std::size_t take_births(BitBoard& births,
                                                              const ScanOffsets& offsets,
                                                              std::size_t at, std::size_t* out) {
    const std::size_t row_words = births.row_bits() >> 6;
    const std::size_t i = at - births.row_bits() - 1;
    std::uint64_t* top = births.data() + (i >> 6);
    const unsigned shift = i & 63;
    unsigned block = 0;
    if (shift <= 61) [[likely]] {
        const std::uint64_t keep = ~(std::uint64_t{7} << shift);
        for (unsigned r = 0; r < 3; ++r) {
            std::uint64_t& word = top[r * row_words];
            block |= static_cast<unsigned>((word >> shift) & 7u) << (3 * r);
            word &= keep;
        }
    } else {
        // Bits shift .. 63 of the first word, then the rest from bit 0 of the next.
        const unsigned spill = shift - 61;  // 1 or 2 bits in the next word
        const std::uint64_t keep_low = ~(std::uint64_t{7} << shift);
        const std::uint64_t keep_high = ~((std::uint64_t{1} << spill) - 1);
        for (unsigned r = 0; r < 3; ++r) {
            std::uint64_t& low = top[r * row_words];
            std::uint64_t& high = top[r * row_words + 1];
            const std::uint64_t bits = (low >> shift) | (high << (64 - shift));
            block |= static_cast<unsigned>(bits & 7u) << (3 * r);
            low &= keep_low;
            high &= keep_high;
        }
    }
    const ScanOrder& order = scan_orders[block];
#pragma GCC unroll 4
    for (std::size_t j = 0; j < take_slack; ++j)
        out[j] = at + offsets.at[order.k[j]];
    if (order.count > take_slack) [[unlikely]] {
        for (std::size_t j = take_slack; j < order.count; ++j)
            out[j] = at + offsets.at[order.k[j]];
    }
    return order.count;
}

}  // namespace life::birth_scan
