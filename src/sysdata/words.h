// SPDX-License-Identifier: MIT
// Views of little-endian 16-bit words over bytes: how codecs see runs of image words without
// being able to reach past them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace e7700 {

// Gives bounds-checked access to little-endian words in a byte buffer that belongs to someone
// else. Both classes hold just a span, so the buffer must outlive them. Indexing past the end
// aborts the program, while taking a sub-range clips silently, so a caller that needs a fixed
// number of words has to check the size it got. The writable view reads through the read-only one,
// so both decode a word alike.
class ConstWordSpan {
  public:
    constexpr ConstWordSpan() = default;
    // Clearing bit 0 of the size drops an odd last byte: 7 bytes give 3 words.
    explicit constexpr ConstWordSpan(std::span<const std::uint8_t> bytes)
        : bytes_(bytes.first(bytes.size() & ~std::size_t{1})) {}

    constexpr std::size_t size() const { return bytes_.size() / 2; }
    constexpr bool empty() const { return bytes_.empty(); }
    // Word i (little-endian); i must be below size().
    constexpr std::uint16_t operator[](std::size_t i) const {
        if (i >= size()) std::abort();
        return static_cast<std::uint16_t>(bytes_[2 * i] | (bytes_[2 * i + 1] << 8));
    }
    // Words [first, first + count), clipped to the span.
    constexpr ConstWordSpan subspan(std::size_t first, std::size_t count) const {
        if (first > size()) first = size();
        // first is clipped before this, so the subtraction cannot wrap, and no sum first + count
        // is formed that could overflow.
        if (count > size() - first) count = size() - first;
        return ConstWordSpan(bytes_.subspan(2 * first, 2 * count));
    }
    constexpr std::span<const std::uint8_t> bytes() const { return bytes_; }

  private:
    std::span<const std::uint8_t> bytes_;
};

class WordSpan {
  public:
    constexpr WordSpan() = default;
    explicit constexpr WordSpan(std::span<std::uint8_t> bytes)
        : bytes_(bytes.first(bytes.size() & ~std::size_t{1})) {}

    constexpr std::size_t size() const { return bytes_.size() / 2; }
    constexpr bool empty() const { return bytes_.empty(); }
    constexpr std::uint16_t operator[](std::size_t i) const { return ConstWordSpan(*this)[i]; }
    // const because the view itself stays the same; the bytes it refers to do change.
    constexpr void set(std::size_t i, std::uint16_t value) const {
        if (i >= size()) std::abort();
        bytes_[2 * i] = static_cast<std::uint8_t>(value & 0xFF);
        bytes_[2 * i + 1] = static_cast<std::uint8_t>(value >> 8);
    }
    constexpr WordSpan subspan(std::size_t first, std::size_t count) const {
        if (first > size()) first = size();
        if (count > size() - first) count = size() - first;
        return WordSpan(bytes_.subspan(2 * first, 2 * count));
    }
    constexpr std::span<std::uint8_t> bytes() const { return bytes_; }
    constexpr operator ConstWordSpan() const { return ConstWordSpan(bytes_); }

  private:
    std::span<std::uint8_t> bytes_;
};

}  // namespace e7700
