// SPDX-License-Identifier: MIT
#include "sysdata/aux_port_codes.h"

#include <numeric>

#include "sysdata/bit_fields.h"
#include "sysdata/digits.h"

namespace e7700 {
namespace {

// Converts auxiliary port settings between their stored bits and the values or characters the user
// sees, and checks the limits on page format, user codes and recording times. The functions keep
// no state. These two constants are shift counts for the one-bit fields of the log byte, not
// masks.
constexpr unsigned kOutgoingBit = 1, kTollOnlyBit = 2;

constexpr int kRecordingBudget = 5;  // the sum of the indices stays below it

}  // namespace

OutgoingLog outgoing_log(std::uint8_t log) {
    // Bit 2 counts only while bit 1 is set: 0x06 is toll, 0x02 is all, and 0x04 is still off.
    if (get_bits(log, 1, kOutgoingBit) == 0) return OutgoingLog::off;
    return get_bits(log, 1, kTollOnlyBit) == 0 ? OutgoingLog::all : OutgoingLog::toll;
}

std::uint8_t with_outgoing_log(std::uint8_t log, OutgoingLog value) {
    std::uint16_t byte = log;
    switch (value) {
        case OutgoingLog::off:
            byte = set_bits(byte, 1, kOutgoingBit, 0);
            break;
        case OutgoingLog::all:
        case OutgoingLog::toll:
            byte = set_bits(byte, 1, kOutgoingBit, 1);
            // Written both ways, so a toll bit left from before is cleared for All: 0x05 becomes
            // 0x03, with bit 0 untouched.
            byte = set_bits(byte, 1, kTollOnlyBit, value == OutgoingLog::toll ? 1 : 0);
            break;
    }
    return static_cast<std::uint8_t>(byte);
}

std::optional<SmdrField> smdr_format_fault(long page_length, long skip_perforation) {
    if (page_length < kSmdrShortestPage) return SmdrField::page_length;
    if (skip_perforation >= kSmdrSkipLimit) return SmdrField::skip_perforation;
    // Reached only when each value passes alone: page 4 with skip 1 leaves 3 lines and passes,
    // skip 2 leaves 2 and fails.
    if (page_length - skip_perforation < kSmdrLeastPrinted) return SmdrField::page_length;
    return std::nullopt;
}

char music_source_symbol(unsigned source) {
    if (source == 0) return '-';
    return source <= kLastMusicSource ? static_cast<char>('0' + source) : ' ';
}

unsigned music_source_of(char symbol) {
    if (symbol < '1' || symbol > static_cast<char>('0' + kLastMusicSource)) return 0;
    return static_cast<unsigned>(symbol - '0');
}

void user_code_to_text(std::uint16_t word, std::span<char> out) {
    // Stops early when `out` is short. The shifts run 12, 8, 4, 0, from the first character to the
    // last.
    for (std::size_t k = 0; k < kUserCodeDigits && k < out.size(); ++k)
        out[k] = kDigitsOnly.symbol(word >> (12 - 4 * k));
}

std::uint16_t text_to_user_code(std::string_view text) {
    unsigned word = 0;
    for (std::size_t k = 0; k < kUserCodeDigits; ++k) {
        const char c = k < text.size() ? text[k] : ' ';
        // Only digits are looked up. "105" gives codes 1, 10, 5 and 0, so the word is 0x1A50.
        const int code = (c >= '0' && c <= '9') ? kDigitsOnly.code_of(c) : 0;
        word |= static_cast<unsigned>(code) << (12 - 4 * k);
    }
    return static_cast<std::uint16_t>(word);
}

bool user_code_complete(std::string_view text) {
    // Characters after the fourth are not looked at.
    if (text.size() < kUserCodeDigits) return false;
    for (std::size_t k = 0; k < kUserCodeDigits; ++k)
        if (text[k] < '0' || text[k] > '9') return false;
    return true;
}

bool recording_times_fit(std::span<const int> indices) {
    // Indices 3 and 1 add up to 4 and fit; 3 and 2 make 5 and do not.
    return std::accumulate(indices.begin(), indices.end(), 0) < kRecordingBudget;
}

}  // namespace e7700
