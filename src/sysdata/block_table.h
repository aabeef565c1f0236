// SPDX-License-Identifier: MIT
// The 58 data blocks of the PBX's system data: their ids, shapes and places in the image.
// The row order is the order of database files and of whole-system transfers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "sysdata/units.h"

namespace e7700 {

// A block's id as screens and transfers name it.
using BlockId = std::uint16_t;

struct DataBlock {
    std::uint8_t id;                 // the PBX's block number (one byte on the wire)
    std::uint16_t records;           // 0: the block is a single record
    std::uint16_t words_per_record;  // 16-bit words per record
    std::uint16_t chunk;             // records moved by one transfer command
    std::uint16_t first_unit;        // records of the master unit; 0: not divided by unit
    std::uint16_t offset;            // byte offset in the SystemDataImage
    std::uint16_t bytes;             // byte length in the image (and in a database file)

    constexpr std::size_t record_count() const { return records == 0 ? 1 : records; }
    constexpr bool divided_by_unit() const { return first_unit != 0; }
    constexpr std::size_t word_length() const { return bytes / 2u; }
    constexpr std::size_t record_bytes() const { return words_per_record * 2u; }
    // Image offset of record r.
    constexpr std::size_t record_offset(std::size_t r) const { return offset + r * record_bytes(); }
};

inline constexpr std::size_t kDataBlockCount = 58;

inline constexpr std::array<DataBlock, kDataBlockCount> kDataBlocks = {{
    //  id, records, words/rec, chunk, first unit, offset, bytes
    {0x01, 100, 7, 10, 0, 0x8A98, 1400},  {0x02, 100, 5, 20, 0, 0xBF56, 1000},
    {0x03, 128, 1, 64, 0, 0x90EE, 256},   {0x04, 0, 7, 1, 0, 0x9010, 14},
    {0x05, 128, 5, 16, 0, 0x010E, 1280},  {0x06, 0, 3, 1, 0, 0x442E, 6},
    {0x07, 9, 9, 9, 0, 0xCF0A, 162},      {0x08, 70, 1, 70, 0, 0x0082, 140},
    {0x09, 0, 19, 1, 0, 0xBA46, 38},      {0x0A, 0, 2, 1, 0, 0x0004, 4},
    {0x0C, 20, 3, 20, 0, 0x3AF0, 120},    {0x0D, 5, 40, 1, 0, 0x0712, 400},
    {0x0E, 5, 10, 5, 0, 0x001E, 100},     {0x0F, 0, 60, 1, 0, 0x3B70, 120},
    {0x10, 8, 100, 1, 0, 0x3DEE, 1600},   {0x11, 8, 8, 8, 0, 0x89E8, 128},
    {0x12, 8, 6, 8, 0, 0x91F0, 96},       {0x13, 0, 9, 1, 0, 0x4434, 18},
    {0x14, 0, 4, 1, 0, 0xBA16, 8},        {0x15, 0, 2, 1, 0, 0x2ABA, 4},
    {0x16, 0, 4, 1, 0, 0x3B68, 8},        {0x18, 8, 2, 8, 0, 0x9250, 32},
    {0x19, 8, 2, 8, 0, 0xCFBE, 32},       {0x1A, 8, 1, 8, 0, 0x0902, 16},
    {0x1B, 8, 2, 8, 0, 0xBA1E, 32},       {0x1C, 8, 8, 8, 0, 0x9024, 128},
    {0x1D, 0, 2, 1, 0, 0xCF06, 4},        {0x1E, 8, 1, 8, 0, 0xCEF6, 16},
    {0x1F, 4, 2, 4, 0, 0x8360, 16},       {0x20, 0, 2, 1, 0, 0xBB1C, 4},
    {0x21, 4, 8, 4, 0, 0x448C, 64},       {0x22, 4, 8, 4, 0, 0xB9D4, 64},
    {0x23, 24, 1, 24, 0, 0xB9A4, 48},     {0x24, 500, 3, 25, 0, 0xC33E, 3000},
    {0x25, 500, 8, 10, 0, 0x0912, 8000},  {0x26, 500, 1, 100, 0, 0x2B08, 1000},
    {0x27, 10, 1, 10, 0, 0xBA6C, 20},     {0x28, 4, 5, 4, 0, 0xB878, 40},
    {0x3D, 0, 4, 1, 0, 0x8370, 8},        {0x3E, 8, 1, 8, 0, 0xCFAE, 16},
    {0x3F, 8, 1, 8, 0, 0x2A9A, 16},       {0x40, 2, 1, 1, 1, 0xBA80, 4},
    {0x41, 2, 2, 1, 1, 0xBA3E, 8},        {0x43, 24, 1, 12, 12, 0x8A68, 48},
    {0x44, 24, 1, 12, 12, 0xBB24, 48},    {0x45, 128, 1, 64, 64, 0xB8A2, 256},
    {0x46, 128, 2, 32, 64, 0x2852, 512},  {0x47, 128, 2, 32, 64, 0x87C4, 512},
    {0x49, 8, 2, 4, 4, 0x89C4, 32},       {0x4C, 64, 24, 4, 32, 0x2EF0, 3072},
    {0x4D, 128, 12, 8, 64, 0xAC78, 3072}, {0x4E, 8, 32, 2, 4, 0x3BEA, 512},
    {0x4F, 8, 16, 4, 4, 0xAB78, 256},     {0x50, 128, 1, 64, 64, 0x060E, 256},
    {0x51, 128, 2, 32, 64, 0x8578, 512},  {0x52, 128, 2, 32, 64, 0x8378, 512},
    {0xA7, 64, 50, 2, 32, 0x9278, 6400},  {0xC3, 1600, 5, 20, 800, 0x44E0, 16000},
}};

// Sum of the byte lengths of all blocks.
inline constexpr std::size_t kDataBlockTotalBytes = 51'470;

// Row (0-57) of the block with this id, or -1 when the tool does not know the block.
constexpr int find_block(int block_id) {
    for (std::size_t i = 0; i < kDataBlocks.size(); ++i) {
        if (kDataBlocks[i].id == block_id) return static_cast<int>(i);
    }
    return -1;
}

// Words that a transfer of the block moves under a configuration value: a block divided by unit
// counts half unless the value is 2 (both units).
constexpr std::uint32_t transfer_words(const DataBlock& b, std::uint16_t configuration) {
    const bool half = b.divided_by_unit() &&
                      configuration != static_cast<std::uint16_t>(SystemConfiguration::both);
    return (half ? b.bytes / 2u : b.bytes) / 2u;
}

// Words that a whole-system transfer moves under a configuration value.
constexpr std::uint32_t transfer_word_total(std::uint16_t configuration) {
    std::uint32_t words = 0;
    for (const DataBlock& b : kDataBlocks) words += transfer_words(b, configuration);
    return words;
}

}  // namespace e7700
