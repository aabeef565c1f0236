// SPDX-License-Identifier: MIT
// Small text routines used by the codecs and by the screens' checks.
// Texts are taken as string_view; a zero byte ends a text early, as in the cells. Outputs are
// spans, and nothing is written past a span's end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace e7700 {

// The text up to its first zero byte.
constexpr std::string_view until_nul(std::string_view text) {
    const auto end = text.find('\0');
    return end == std::string_view::npos ? text : text.substr(0, end);
}

// True when the text up to its end holds only blanks (also when it is empty).
bool is_blank(std::string_view text);
// True when the first n characters are blanks (a text shorter than n is not blank).
bool is_blank_n(std::string_view text, std::size_t n);
// Decimal value of the text as the C library reads it: leading blanks, a sign, digits, and
// nothing after the first other character ("1 2" is 1, blanks 0). The value of a number typed
// into a cell, read alike where it is checked (in_range) and where it is stored.
// Clamped to +-99,999,999 so that no input overflows.
long decimal_value(std::string_view text);
// Decimal value of a digit string's digits with its blanks left out ("1 96" is 196), as such
// strings (extension numbers, codes) are stored squeezed: how two of them compare as numbers.
// Anything else ends the number; clamped as above.
long digits_value(std::string_view text);
// True when decimal_value(text) lies in [low, high].
bool in_range(std::string_view text, long low, long high);
// Removes the blanks among the first n characters (of the span), moves the rest left and
// fills the tail of the n characters with blanks; returns the number of characters kept.
std::size_t squeeze_blanks(std::span<char> text, std::size_t n);
// The same, but the tail is filled with zero bytes.
std::size_t squeeze_blanks_to_end(std::span<char> text, std::size_t n);
// From position n-1 down to 0 turns blanks and zero bytes into zero bytes up to the first
// other character.
void trim_right(std::span<char> text, std::size_t n);
// Copies the text into out, replacing every `from` by `to`; writes no terminator.
void replace_char(std::span<char> out, std::string_view text, char from, char to);
// n blanks and a terminator (within the span).
void fill_blank(std::span<char> out, std::size_t n);
// Value of the leading hexadecimal digits (either case); stops at the first other character.
std::uint16_t hex_to_word(std::string_view text);
std::uint8_t hex_to_byte(std::string_view text);
// Value of up to 7 leading hexadecimal digits; a blank after at least one digit gives 0.
// A text that begins with a blank gives 0.
std::uint32_t hex_to_long(std::string_view text);
// 8-bit sum of all characters.
std::uint8_t text_checksum(std::string_view text);
// "%04X" and a terminator (within the span).
void word_to_hex(std::uint16_t value, std::span<char> out);

}  // namespace e7700
