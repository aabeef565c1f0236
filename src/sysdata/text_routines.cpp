// SPDX-License-Identifier: MIT
#include "sysdata/text_routines.h"

#include <algorithm>

#include "sysdata/detail/cell_writer.h"

namespace e7700 {

namespace {

// Reads numbers out of text cells and tidies the cells' characters. The readers cut their input at
// the first zero byte and scan from the left, so leftovers behind a terminator do not count. The
// squeezing and trimming functions instead work in place on a count clipped to the span, and pass
// over zero bytes. Functions that must agree share one scan: the word and byte readers mask the
// same hexadecimal value, and the range check uses the same decimal reading that serves for
// storing.
int hex_digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::uint32_t leading_hex(std::string_view text) {
    std::uint32_t value = 0;
    for (char c : until_nul(text)) {
        const int d = hex_digit_value(c);
        if (d < 0) break;
        // Digits beyond the eighth push the oldest ones out at the top. The callers keep the low
        // bits, so a longer text gives its last digits: "12345" read as a word is 0x2345.
        value = (value << 4) | static_cast<std::uint32_t>(d);
    }
    return value;
}

std::size_t squeeze(std::span<char> text, std::size_t n, char tail) {
    n = std::min(n, text.size());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // kept never passes i, so a write cannot hit a character that is still to be read.
        if (text[i] != ' ') text[kept++] = text[i];
    }
    std::fill(text.begin() + static_cast<std::ptrdiff_t>(kept),
              text.begin() + static_cast<std::ptrdiff_t>(n), tail);
    return kept;
}

}  // namespace

bool is_blank(std::string_view text) {
    const auto t = until_nul(text);
    return std::all_of(t.begin(), t.end(), [](char c) { return c == ' '; });
}

bool is_blank_n(std::string_view text, std::size_t n) {
    const auto t = until_nul(text);
    if (t.size() < n) return false;
    return std::all_of(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(n),
                       [](char c) { return c == ' '; });
}

long decimal_value(std::string_view text) {
    constexpr long kLimit = 99'999'999;
    const auto t = until_nul(text);
    std::size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || (t[i] >= '\t' && t[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
    long value = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
        // Clamping at each step keeps the product below 1,000,000,000, which fits a 32-bit long;
        // once at the limit, further digits leave the value there.
        value = std::min(kLimit, value * 10 + (t[i] - '0'));
    }
    return negative ? -value : value;
}

long digits_value(std::string_view text) {
    constexpr long kLimit = 99'999'999;
    long value = 0;
    for (char c : until_nul(text)) {
        if (c == ' ') continue;
        if (c < '0' || c > '9') break;
        value = std::min(kLimit, value * 10 + (c - '0'));
    }
    return value;
}

bool in_range(std::string_view text, long low, long high) {
    const long v = decimal_value(text);
    return v >= low && v <= high;
}

std::size_t squeeze_blanks(std::span<char> text, std::size_t n) {
    return squeeze(text, n, ' ');
}

std::size_t squeeze_blanks_to_end(std::span<char> text, std::size_t n) {
    return squeeze(text, n, '\0');
}

void trim_right(std::span<char> text, std::size_t n) {
    // The test comes before the decrement, so the unsigned index reaches 0 in the body and does
    // not wrap there.
    for (std::size_t i = std::min(n, text.size()); i-- > 0;) {
        if (text[i] != ' ' && text[i] != '\0') break;
        text[i] = '\0';
    }
}

void replace_char(std::span<char> out, std::string_view text, char from, char to) {
    const auto t = until_nul(text);
    const std::size_t n = std::min(out.size(), t.size());
    for (std::size_t i = 0; i < n; ++i) out[i] = t[i] == from ? to : t[i];
}

void fill_blank(std::span<char> out, std::size_t n) {
    detail::CellWriter w(out);
    w.pad_to(n);
    w.terminate();
}

std::uint16_t hex_to_word(std::string_view text) {
    return static_cast<std::uint16_t>(leading_hex(text) & 0xFFFF);
}

std::uint8_t hex_to_byte(std::string_view text) {
    return static_cast<std::uint8_t>(leading_hex(text) & 0xFF);
}

std::uint32_t hex_to_long(std::string_view text) {
    const auto t = until_nul(text);
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < t.size() && i < 7; ++i) {
        const int d = hex_digit_value(t[i]);
        // "1A " gives 0 but "1AG" gives 0x1A. The loop ends after seven digits, so a blank in the
        // eighth place is not seen.
        if (d < 0) return (t[i] == ' ' && i > 0) ? 0 : value;
        value = (value << 4) | static_cast<std::uint32_t>(d);
    }
    return value;
}

std::uint8_t text_checksum(std::string_view text) {
    unsigned sum = 0;
    for (char c : until_nul(text)) sum += static_cast<unsigned char>(c);
    return static_cast<std::uint8_t>(sum & 0xFF);
}

void word_to_hex(std::uint16_t value, std::span<char> out) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    detail::CellWriter w(out);
    for (int shift = 12; shift >= 0; shift -= 4) w.put(kHex[(value >> shift) & 0xF]);
    w.terminate();
}

}  // namespace e7700
