// SPDX-License-Identifier: MIT
// The SystemDataImage: one 53,216-byte area holding the 58 data blocks at their offsets, the
// word system_configuration and the work variables in the gaps between blocks. Words are
// little-endian. Accessors stop the program on an offset outside the image: that is a
// programming error, never a matter of input data.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "sysdata/block_table.h"
#include "sysdata/units.h"
#include "sysdata/words.h"

namespace e7700 {

// Image offsets of the words kept outside the blocks.
namespace image_offset {
inline constexpr std::size_t system_configuration = 0x0002;  // 0 master, 1 slave, 2 both
inline constexpr std::size_t current_unit = 0x2ABE;          // unit of the rows shown
inline constexpr std::size_t text_scratch = 0x3DEA;  // 4 bytes, reserved (buffer lives in the tool)
inline constexpr std::size_t system_data_present = 0x44DE;  // 1: one complete set of data
inline constexpr std::size_t page_modified = 0x87BE;        // reserved: the driver compares cells
inline constexpr std::size_t response_buffer = 0x901E;      // 4 bytes, reserved
inline constexpr std::size_t command_buffer = 0x90EA;       // 4 bytes, reserved
inline constexpr std::size_t progress_total = 0x9270;       // 32-bit
inline constexpr std::size_t progress_done = 0x9274;        // 32-bit
inline constexpr std::size_t link_state = 0xB9A2;  // reserved: LinkState lives in the console
inline constexpr std::size_t interactive_mode =
    0xBB20;  // reserved: InteractiveMode lives in the tool
}  // namespace image_offset

struct WorkVariable {
    std::size_t offset;
    std::size_t bytes;
};

// Every word kept outside the blocks, with its width; none overlaps a block.
inline constexpr std::array<WorkVariable, 11> kWorkVariables = {{
    {image_offset::system_configuration, 2},
    {image_offset::current_unit, 2},
    {image_offset::text_scratch, 4},
    {image_offset::system_data_present, 2},
    {image_offset::page_modified, 2},
    {image_offset::response_buffer, 4},
    {image_offset::command_buffer, 4},
    {image_offset::progress_total, 4},
    {image_offset::progress_done, 4},
    {image_offset::link_state, 2},
    {image_offset::interactive_mode, 2},
}};

class SystemDataImage {
  public:
    static constexpr std::size_t kSize = 53'216;

    SystemDataImage() : bytes_{} {}

    // Raw access.
    std::uint8_t byte(std::size_t offset) const { return bytes_[checked(offset, 1)]; }
    void set_byte(std::size_t offset, std::uint8_t value) { bytes_[checked(offset, 1)] = value; }
    std::uint16_t word(std::size_t offset) const;
    void set_word(std::size_t offset, std::uint16_t value);
    std::uint32_t dword(std::size_t offset) const;
    void set_dword(std::size_t offset, std::uint32_t value);
    std::span<std::uint8_t> bytes(std::size_t offset, std::size_t length);
    std::span<const std::uint8_t> bytes(std::size_t offset, std::size_t length) const;
    std::span<std::uint8_t> all_bytes() { return bytes_; }
    std::span<const std::uint8_t> all_bytes() const { return bytes_; }
    WordSpan words(std::size_t offset, std::size_t count) {
        return WordSpan(bytes(offset, 2 * count));
    }
    ConstWordSpan words(std::size_t offset, std::size_t count) const {
        return ConstWordSpan(bytes(offset, 2 * count));
    }

    // Blocks and records.
    std::span<std::uint8_t> block_bytes(const DataBlock& b) { return bytes(b.offset, b.bytes); }
    std::span<const std::uint8_t> block_bytes(const DataBlock& b) const {
        return bytes(b.offset, b.bytes);
    }
    WordSpan block_words(const DataBlock& b) { return WordSpan(block_bytes(b)); }
    ConstWordSpan block_words(const DataBlock& b) const { return ConstWordSpan(block_bytes(b)); }
    // Record r of a block; r must be below the block's record count.
    WordSpan record_words(const DataBlock& b, std::size_t r);
    ConstWordSpan record_words(const DataBlock& b, std::size_t r) const;
    // The block with this id; the id must be one of the table's.
    static const DataBlock& block(int block_id);

    // Work variables.
    // The word as stored (files and the PBX link move it as it is)...
    std::uint16_t system_configuration() const { return word(image_offset::system_configuration); }
    void set_system_configuration(std::uint16_t v) {
        set_word(image_offset::system_configuration, v);
    }
    // ...and the units it names.
    SystemConfiguration configuration() const { return configuration_of(system_configuration()); }
    void set_system_configuration(SystemConfiguration c) {
        set_system_configuration(static_cast<std::uint16_t>(c));
    }
    std::uint16_t system_data_present() const { return word(image_offset::system_data_present); }
    void set_system_data_present(std::uint16_t v) {
        set_word(image_offset::system_data_present, v);
    }
    std::uint16_t current_unit() const { return word(image_offset::current_unit); }
    void set_current_unit(std::uint16_t v) { set_word(image_offset::current_unit, v); }
    void set_current_unit(Unit unit) { set_current_unit(static_cast<std::uint16_t>(unit)); }
    // The units the data covers and the unit whose rows are shown.
    UnitRules unit_rules() const { return {configuration(), unit_of(current_unit())}; }
    std::uint32_t progress_total() const { return dword(image_offset::progress_total); }
    void set_progress_total(std::uint32_t v) { set_dword(image_offset::progress_total, v); }
    std::uint32_t progress_done() const { return dword(image_offset::progress_done); }
    void set_progress_done(std::uint32_t v) { set_dword(image_offset::progress_done, v); }

  private:
    static std::size_t checked(std::size_t offset, std::size_t length);

    std::array<std::uint8_t, kSize> bytes_;
};

}  // namespace e7700
