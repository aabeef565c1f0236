// SPDX-License-Identifier: MIT
// The settings of the auxiliary ports as the PBX stores them, and the rules they obey: the
// RS-232C port words (block 0x41), the SMDR log byte and page format (block 0x14), the music
// sources (block 0x15) and DISA's user codes (block 0x1F) and recording times (block 0x13).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace e7700 {

// --- RS-232C ports ------------------------------------------------------------------------------
// A port word: bits 0-2 the parity, bit 3 the line end, bits 4-5 the word length (1 seven bits,
// 2 eight bits), bit 6 the stop bits, bits 8-10 the baud rate. The values below are the
// options' indices (and, for parity and stop bits, the stored bits as well).
enum class PortParity { none = 0, mark = 1, space = 2, even = 3, odd = 4 };
enum class PortWordLength { seven_bits = 0, eight_bits = 1 };
enum class PortStopBits { one = 0, two = 1 };

inline constexpr std::uint16_t kWordLengthOffset = 1;  // stored = option index + 1

// Eight-bit words go with neither Space parity nor Mark parity and two stop bits.
constexpr bool serial_format_allowed(PortParity parity, PortWordLength length, PortStopBits stop) {
    if (length != PortWordLength::eight_bits) return true;
    if (parity == PortParity::space) return false;
    return !(parity == PortParity::mark && stop == PortStopBits::two);
}

// --- SMDR ---------------------------------------------------------------------------------------
// The log byte: bit 0 incoming calls logged; bit 1 outgoing calls logged, bit 2 only toll calls.
enum class OutgoingLog { all = 0, toll = 1, off = 2 };  // the options' order

OutgoingLog outgoing_log(std::uint8_t log);
// The byte with its outgoing log set; Off clears bit 1 only, keeping bit 2 as it was.
std::uint8_t with_outgoing_log(std::uint8_t log, OutgoingLog value);

// The page format: the lines of a printed page and the lines skipped over its perforation.
enum class SmdrField { page_length, skip_perforation };

// A page has more than 3 lines, a skip fewer than 96, and at least 3 lines are left to print.
inline constexpr long kSmdrShortestPage = 4;
inline constexpr long kSmdrSkipLimit = 96;
inline constexpr long kSmdrLeastPrinted = 3;

// The first setting that may not be stored: a page of 3 lines or fewer, a skip of 96 or more,
// or fewer than 3 lines left to print (both at fault on the page length); nothing when both
// may be stored.
std::optional<SmdrField> smdr_format_fault(long page_length, long skip_perforation);

// --- Music sources
// -------------------------------------------------------------------------------- A source number
// (3 bits): 0 none, shown as "-", 1-4 the sources; 5-7 name no source and show blank.
inline constexpr unsigned kLastMusicSource = 4;
char music_source_symbol(unsigned source);
// The source of a typed character: the digit's value, 0 for "-", a blank or anything else.
unsigned music_source_of(char symbol);

// --- DISA
// -------------------------------------------------------------------------------------------
inline constexpr std::size_t kUserCodeDigits = 4;

// A user code word holds four codes of " 1234567890     " (0 a blank, 10 the digit 0), the
// first in bits 12-15. Writes the four characters (no terminator).
void user_code_to_text(std::uint16_t word, std::span<char> out);
// The word of the first four characters; a blank, a missing or another character is code 0.
std::uint16_t text_to_user_code(std::string_view text);
// True when the code is four digits.
bool user_code_complete(std::string_view text);

// The recording times of the four messages as option indices (0 for 0 sec, 1 for 16, 2 for 32,
// 3 for 64 seconds): the messages fit the PBX's memory when the indices add up to less than 5.
bool recording_times_fit(std::span<const int> indices);

}  // namespace e7700
