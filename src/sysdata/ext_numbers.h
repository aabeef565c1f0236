// SPDX-License-Identifier: MIT
// Extension numbers: the extension number word, the leading-digit table (first 16 words of
// block 0x08), the extension-number table of the ports (block 0x03), the floating numbers
// (block 0x04) and port codes.
//
// Extension number word: bits 12-15 index into the leading-digit table, bits 8-11 the number
// of further digits (0-2), bits 4-7 and 0-3 the further digit codes (0xF when unused).
// 0xFFFF is no number. A leading-digit entry is a counted string of up to 3 digits.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "sysdata/image.h"

namespace e7700 {

inline constexpr std::uint16_t kNoNumber = 0xFFFF;  // extension number, destination, jack
inline constexpr std::size_t kExtNumberWidth = 4;   // characters of an extension number cell
inline constexpr std::size_t kPortCount = 128;      // port index = unit * 64 + jack * 2 + port
inline constexpr std::size_t kLeadingDigitEntries = 16;
inline constexpr int kLeadingDigitBlock = 0x08;
inline constexpr int kExtNumberBlock = 0x03;
inline constexpr int kFloatingNumberBlock = 0x04;

// Destination codes of the seven floating extension numbers, by position in block 0x04.
inline constexpr std::array<std::uint16_t, 7> kFloatingDestinations = {
    0x2080,  // external pager 1
    0x2081,  // external pager 2
    0x2880,  // external pager 3
    0x2881,  // external pager 4
    0x2200,  // DISA 1
    0x2201,  // DISA 2
    0x2240,  // MODEM
};

// Port code of a port index: 0x0100 | unit << 11 | jack << 3 | port.
constexpr std::uint16_t port_code(std::size_t port_index) {
    const unsigned unit = (port_index / 64) & 1, jack = (port_index / 2) % 32,
                   port = port_index % 2;
    return static_cast<std::uint16_t>(0x0100 | unit << 11 | jack << 3 | port);
}
// Port index (0-127) named by the unit, jack and port bits of a word.
constexpr std::size_t port_index_of_code(std::uint16_t code) {
    return ((code >> 11) & 1u) * 64 + ((code >> 3) & 31u) * 2 + (code & 1u);
}

// Blanks the 4-character cell (or as much of it as out holds), then writes the leading-digit
// entry's digits and the further digits left to right. 0xFFFF leaves the blanks. A word whose
// digits together exceed 4 symbols shows its first 4. No terminator.
void ext_number_to_text(const SystemDataImage& image, std::uint16_t word, std::span<char> out);
// The word for a number accepted by ext_number_is_valid: the first 4 characters with their
// blanks squeezed out, the longest matching leading-digit entry (lower index on equal length)
// and the rest as further digits; 0xFFFF when no entry matches.
std::uint16_t text_to_ext_number(const SystemDataImage& image, std::string_view text);
// True when the 4-character text, blanks squeezed out, has at least 2 characters, starts with
// a leading-digit entry's digits and leaves at most 2 characters after them.
bool ext_number_is_valid(const SystemDataImage& image, std::string_view text);
// Why ext_number_is_valid refuses a text: fewer than 2 characters, or no leading-digit entry
// that it starts with and leaves at most 2 characters after.
enum class ExtNumberFault { none, too_short, no_block };
ExtNumberFault ext_number_fault(const SystemDataImage& image, std::string_view text);
// The lowest port index whose number, as ext_number_to_text shows it, equals the first 4
// characters of the text (a shorter text counts as padded with blanks).
std::optional<std::size_t> find_port_by_ext_number(const SystemDataImage& image,
                                                   std::string_view text);
struct FloatingNumber {
    std::size_t position;  // 0-6 in block 0x04
    std::uint16_t code;    // its destination code
};
// The first floating number equal to the text, compared as for ports.
std::optional<FloatingNumber> find_floating_number(const SystemDataImage& image,
                                                   std::string_view text);
// 0xFFFF for a blank text or a number no port has; else the port code of the port that
// find_port_by_ext_number finds.
std::uint16_t port_code_of_ext_number(const SystemDataImage& image, std::string_view text);

// True when two extension numbers cannot both be dialled: they are equal, or one is the other
// followed by more digits (101 and 1012, not 101 and 102). The numbers are compared as
// ext_number_to_text shows them, so the same digits reached through different leading-digit
// entries clash too; a word that shows no digits (0xFFFF) clashes with nothing.
bool ext_numbers_clash(const SystemDataImage& image, std::uint16_t a, std::uint16_t b);
// True when the number of port `port` (block 0x03) clashes with the number of any other port
// or with any of the 7 floating numbers (block 0x04).
bool ext_number_clashes(const SystemDataImage& image, std::size_t port);
// The first number that the number of port `port` clashes with: another port's (the lowest
// index) or else a floating number's (the lowest position).
struct ExtNumberClash {
    bool floating;       // false: a port's number
    std::size_t index;   // the port index, or the floating number's position
    std::uint16_t word;  // its number
};
std::optional<ExtNumberClash> ext_number_clash(const SystemDataImage& image, std::size_t port);

}  // namespace e7700
