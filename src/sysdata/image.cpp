// SPDX-License-Identifier: MIT
#include "sysdata/image.h"

#include <cstdlib>

namespace e7700 {

std::size_t SystemDataImage::checked(std::size_t offset, std::size_t length) {
    // The first test keeps kSize - offset from wrapping, and subtracting avoids an overflow in
    // offset + length. Offset 53,215 with length 2 stops the program, as only one byte is left.
    if (offset > kSize || length > kSize - offset) std::abort();
    return offset;
}

std::uint16_t SystemDataImage::word(std::size_t offset) const {
    const std::size_t o = checked(offset, 2);
    // Bytes 0x34, 0x12 read as 0x1234, whatever the byte order of the host.
    return static_cast<std::uint16_t>(bytes_[o] | (bytes_[o + 1] << 8));
}

void SystemDataImage::set_word(std::size_t offset, std::uint16_t value) {
    const std::size_t o = checked(offset, 2);
    bytes_[o] = static_cast<std::uint8_t>(value & 0xFF);
    bytes_[o + 1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint32_t SystemDataImage::dword(std::size_t offset) const {
    checked(offset, 4);
    return word(offset) | (static_cast<std::uint32_t>(word(offset + 2)) << 16);
}

void SystemDataImage::set_dword(std::size_t offset, std::uint32_t value) {
    // Checks all four bytes first, so a bad offset stops before the low half has been written.
    checked(offset, 4);
    set_word(offset, static_cast<std::uint16_t>(value & 0xFFFF));
    set_word(offset + 2, static_cast<std::uint16_t>(value >> 16));
}

std::span<std::uint8_t> SystemDataImage::bytes(std::size_t offset, std::size_t length) {
    // The span views the image's own bytes: writes through it change the image, and it must not
    // outlive it.
    return std::span<std::uint8_t>(bytes_).subspan(checked(offset, length), length);
}

std::span<const std::uint8_t> SystemDataImage::bytes(std::size_t offset, std::size_t length) const {
    return std::span<const std::uint8_t>(bytes_).subspan(checked(offset, length), length);
}

WordSpan SystemDataImage::record_words(const DataBlock& b, std::size_t r) {
    // The image bound alone would not catch this, since a record number too high can still land
    // inside the image, in another block.
    if (r >= b.record_count()) std::abort();
    return words(b.record_offset(r), b.words_per_record);
}

ConstWordSpan SystemDataImage::record_words(const DataBlock& b, std::size_t r) const {
    if (r >= b.record_count()) std::abort();
    return words(b.record_offset(r), b.words_per_record);
}

const DataBlock& SystemDataImage::block(int block_id) {
    const int row = find_block(block_id);
    // A negative row cast to size_t would index far outside the table.
    if (row < 0) std::abort();
    return kDataBlocks[static_cast<std::size_t>(row)];
}

}  // namespace e7700
