// SPDX-License-Identifier: MIT
// Dial digits as 4-bit codes: the four symbol tables and the packed and counted digit strings.
//
// Packed: four codes to a word, the first in bits 12-15, then 8-11, 4-7, 0-3, continuing in
// the next word. Counted: the first word's bits 12-15 hold the number of digits (0-15), the
// digits follow from bits 8-11 on.
//
// Turning text into codes upper-cases letters first; a character that is not in the table
// leaves its code position unchanged and still counts as one digit. Every routine stays
// within the words and the output span it is given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "sysdata/words.h"

namespace e7700 {

class DigitTable {
  public:
    constexpr explicit DigitTable(const char (&symbols)[17]) : symbols_(symbols, 16) {}
    constexpr char symbol(unsigned code) const { return symbols_[code & 0xF]; }
    // Code of a character (after upper-casing), or -1 when the table lacks it.
    constexpr int code_of(char c) const {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        const auto pos = symbols_.find(c);
        return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
    }
    constexpr std::string_view symbols() const { return symbols_; }

  private:
    std::string_view symbols_;
};

// Dial, extension, leading and flexible-key numbers: 0 P (pause), 1-9, 10 the digit 0, 11 *,
// 12 #, 13 F (flash), 14 -, 15 S (secret).
inline constexpr DigitTable kDialDigits{"P1234567890*#F-S"};
// Voice-mail command digits: code 13 is H (home position).
inline constexpr DigitTable kVoiceMailDigits{"P1234567890*#H-S"};
// Digit strings where code 0 and codes 12-15 show as blanks.
inline constexpr DigitTable kDigitsAndStar{" 1234567890*    "};
// As above without *.
inline constexpr DigitTable kDigitsOnly{" 1234567890     "};

// Code k of a packed run (k counted from 0 over the words).
std::uint16_t packed_code(ConstWordSpan words, std::size_t k);
void set_packed_code(WordSpan words, std::size_t k, unsigned code);

// Writes `count` characters, four per word, high nibble first; returns the number written
// (fewer when the words or out end first). No terminator.
std::size_t digits_to_text(ConstWordSpan words, std::size_t count, const DigitTable& table,
                           std::span<char> out);
// Packs characters until the end of text or a blank; returns the number of characters taken.
std::size_t text_to_digits(std::string_view text, WordSpan words, const DigitTable& table);
// Writes the counted digits; returns the count written. No terminator.
std::size_t counted_digits_to_text(ConstWordSpan words, const DigitTable& table,
                                   std::span<char> out);
// Count = characters before the end or the first blank (at most 15 and what the words
// hold), stored in bits 12-15, the digits from bits 8-11 on; returns the count.
std::size_t text_to_counted_digits(std::string_view text, WordSpan words, const DigitTable& table);

// Packed digit field: a counted digit string in a field of fixed size (account codes, special
// carriers, voice-mail status tones, feature access codes, the password). Storing fills the
// whole field with 0xFFFF first, so unused codes read 0xF and an empty field is 0x0FFF
// followed by 0xFFFF words.
//
// Writes `width` characters into the cell (the digits, at most what the field and the width
// hold, then blanks) and a terminator when the cell has room. A count of 0 shows blanks.
void packed_field_to_text(ConstWordSpan field, const DigitTable& table, std::size_t width,
                          std::span<char> cell);
// Returns the number of digits stored (those before the first blank, as many as fit).
std::size_t text_to_packed_field(std::string_view text, WordSpan field, const DigitTable& table);

// Counted digit record (speed-dial numbers, voice-mail commands): byte 1 of the record (the
// high byte of word 0) the number of digits, byte 0 0xFF, then the digits four to a word from
// word 1 on, the first in bits 12-15. Storing fills the record with 0xFF first.
inline constexpr std::uint8_t kCountedRecordMark = 0xFF;

// As packed_field_to_text; a count of 0 shows blanks.
void counted_record_to_text(ConstWordSpan record, const DigitTable& table, std::size_t width,
                            std::span<char> cell);
// Returns the number of digits stored (those before the first blank, as many as the record
// holds).
std::size_t text_to_counted_record(std::string_view text, WordSpan record, const DigitTable& table);

}  // namespace e7700
