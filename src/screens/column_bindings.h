// SPDX-License-Identifier: MIT
// Column bindings: a screen's columns as a table of "this column of a line is this value of
// the image", with one generic fill and store for all of them. A binding names where the value
// lives for the line a row shows (a record of a block, or an image offset moved on per line),
// and how it becomes the cell's text: an option index in some bits of the word (optionally
// through a map of stored values), a digit or a number in some bits, the line's bit of a bit
// set, the one of several bit sets holding the line, or a text codec of sysdata (destination,
// jack, extension number, time, hour, digit strings, pair-swapped texts, pool numbers, keys).
// Only the rules that span rows (checks, copies) stay hand-written in a module.
//
// A line is numbered from 0 across the whole screen (CO line 0-23, port 0-127, entry 0-499);
// the module says which line a row of a page shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "forms/text_cells.h"
#include "sysdata/digits.h"
#include "sysdata/image.h"
#include "sysdata/swapped_pairs.h"
#include "sysdata/units.h"

namespace e7700 {

// Where a value lives for a line.
inline constexpr int kLineRecord = -1;  // the record of the line
inline constexpr int kLineBit = -1;     // the bit of the line
struct Where {
    int block = 0;             // a block id, or 0: `offset` is an image offset
    int record = kLineRecord;  // the record: the line's, or a fixed one
    int word = 0;              // the first word of the value within the record
    std::size_t offset = 0;    // block 0: the image offset of line 0's value...
    std::size_t stride = 0;    // ...and the bytes from one line's value to the next
};
constexpr Where record_of_line(int block, int word = 0) {
    return {.block = block, .word = word};
}
constexpr Where fixed_record(int block, int record, int word = 0) {
    return {.block = block, .record = record, .word = word};
}
constexpr Where at_offset(std::size_t offset, std::size_t stride = 0) {
    return {.offset = offset, .stride = stride};
}

// The options of a selecting field as stored values: option i is stored as stored[i]; a stored
// value that none equals shows as option `unmatched`, or with kNoOption as no option at all
// (a blank field whose value is stored as it was unless an option is chosen). No values:
// option i is stored as i, and a value past the options shows blank and is stored as it was.
struct OptionMap {
    std::span<const std::uint16_t> stored{};
    int unmatched = 0;
};

// A sysdata text codec over the words of a value. `words` is how many the value takes; `table`
// and `width` are the digit table and the text's width of the digit codecs; `unit` is the unit
// of the page (the dial-number pool half of keys and pool numbers).
struct TextValue {
    const SystemDataImage& image;
    ConstWordSpan words;
    Unit unit;
};
struct TextStore {
    SystemDataImage& image;
    WordSpan words;
    Unit unit;
};
struct TextCodec {
    std::size_t words = 1;
    void (*to_text)(const TextValue& value, const TextCodec& codec, std::span<char> cell) = nullptr;
    void (*from_text)(const TextStore& value, const TextCodec& codec,
                      std::string_view text) = nullptr;
    const DigitTable* table = nullptr;
    std::size_t width = 0;
    ZeroBytes zeros = ZeroBytes::as_blanks;                   // pair-swapped texts
    TrailingBlanks trailing = TrailingBlanks::as_zero_bytes;  // pair-swapped texts
};

// A packed digit field of `words` words (count in bits 12-15 of the first), shown in `width`.
constexpr TextCodec packed_digits(std::size_t words, const DigitTable& table, std::size_t width);
// A counted digit record of `words` words (count in byte 1), shown in `width`.
constexpr TextCodec counted_record(std::size_t words, const DigitTable& table, std::size_t width);
// A text of `bytes` bytes (even) stored in exchanged pairs (names, messages).
constexpr TextCodec swapped_text(std::size_t bytes, ZeroBytes zeros = ZeroBytes::as_blanks,
                                 TrailingBlanks trailing = TrailingBlanks::as_zero_bytes);

enum class ColumnKind {
    option,   // option index in the bits (through `options` when given): selecting fields
    digit,    // one character, '0' + (bits + digit_offset); blank or another character stores 0.
              // Bits whose digit would pass 9 show blank, and a blank there stores nothing
    number,   // decimal number of the bits / scale, zero-padded to `width`; stored × scale,
              // the cell read as in_range reads it (decimal_value: "1 2" is 1, blank 0). Bits
              // that are no multiple of the scale show blank, and a blank there stores nothing
    set_bit,  // the line's (or a fixed) bit of the bit set at `where`, as option N/Y (0/1)
    member,   // the lowest of `sets` bit sets (records from `where`'s on) holding the line's bit,
              // as the digit 1..sets; a line in none shows a blank cell. Storing the set the
              // line is shown in changes nothing; another digit clears the bit in every set
              // and sets it in the one typed, a blank clears it in every set
    text,     // a text codec
};

struct ColumnBinding {
    int column;  // the field of a line, 0 .. fields per line - 1
    ColumnKind kind;
    Where where;
    std::uint16_t mask = 0xFFFF;  // option, digit, number: the bits (mask << shift) of the word
    unsigned shift = 0;
    OptionMap options{};   // option
    int digit_offset = 0;  // digit: the shown digit is the value + digit_offset
    int scale = 1;         // number
    int width = 0;         // number
    int bit = kLineBit;    // set_bit, member: the bit of the line, or a fixed bit
    int sets = 0;          // member
    TextCodec codec{};     // text
};

// Binding constructors, so that a table reads as the layout it copies.
namespace bind {
constexpr ColumnBinding option(int column, Where where, std::uint16_t mask, unsigned shift,
                               OptionMap options = {}) {
    return {.column = column,
            .kind = ColumnKind::option,
            .where = where,
            .mask = mask,
            .shift = shift,
            .options = options};
}
constexpr ColumnBinding digit(int column, Where where, std::uint16_t mask, unsigned shift,
                              int digit_offset) {
    return {.column = column,
            .kind = ColumnKind::digit,
            .where = where,
            .mask = mask,
            .shift = shift,
            .digit_offset = digit_offset};
}
constexpr ColumnBinding number(int column, Where where, std::uint16_t mask, unsigned shift,
                               int width, int scale = 1) {
    return {.column = column,
            .kind = ColumnKind::number,
            .where = where,
            .mask = mask,
            .shift = shift,
            .scale = scale,
            .width = width};
}
constexpr ColumnBinding set_bit(int column, Where where, int bit = kLineBit) {
    return {.column = column, .kind = ColumnKind::set_bit, .where = where, .bit = bit};
}
constexpr ColumnBinding member(int column, Where first_set, int sets) {
    return {.column = column, .kind = ColumnKind::member, .where = first_set, .sets = sets};
}
constexpr ColumnBinding text(int column, Where where, const TextCodec& codec) {
    return {.column = column, .kind = ColumnKind::text, .where = where, .codec = codec};
}
}  // namespace bind

// The cells of one row as the bindings see them: `first` is the cell of column 0.
struct BoundRow {
    TextCells& cells;
    std::size_t first;
    int line;
    Unit unit;
};

// Every binding from the image into the row's cells, and back.
void fill_row(std::span<const ColumnBinding> bindings, const SystemDataImage& image,
              const BoundRow& row);
void store_row(std::span<const ColumnBinding> bindings, SystemDataImage& image,
               const BoundRow& row);

// Rows of a page that follow each other's lines: row r (0 .. rows - 1) shows line
// first_line + r, its cells from field r x fields_per_line on.
struct BoundRows {
    TextCells& cells;
    int rows;
    int fields_per_line;
    int first_line;
    Unit unit;
    int first_row = 0;  // the page's row of line first_line

    BoundRow row(int r) const {
        return {cells, static_cast<std::size_t>((first_row + r) * fields_per_line), first_line + r,
                unit};
    }
};

// Every row's bindings from the image into the cells, and back.
void fill_rows(std::span<const ColumnBinding> bindings, const SystemDataImage& image,
               const BoundRows& rows);
void store_rows(std::span<const ColumnBinding> bindings, SystemDataImage& image,
                const BoundRows& rows);

// The set (0 .. sets - 1) of a member binding whose bit the line is shown in: the lowest
// holding it, or -1 when none does.
int member_set(const ColumnBinding& binding, const SystemDataImage& image, int line);

// Whether the line's value is one the binding's cell cannot show: an option's code of none, a
// number that is no multiple of its scale, a digit past 9. Such a cell shows blank and stores
// nothing until a value is typed, so a check may let its blank pass where this holds (where
// it does not, the user cleared a value the data holds).
bool value_unshown(const ColumnBinding& binding, const SystemDataImage& image, int line);

// A COPY's store into one target: the cells of `source` (filled from the source's line) stored
// into line `target`, as store_row does; a value those cells could not show (an option cell of
// none, a blank of value_unshown, an empty text cell) is copied as the source holds it, so
// that the target holds what the source does.
void copy_row(std::span<const ColumnBinding> bindings, SystemDataImage& image,
              const BoundRow& source, int target);

// The words of a value for a line (as many as `count`).
ConstWordSpan value_words(const SystemDataImage& image, const Where& where, int line,
                          std::size_t count = 1);
WordSpan value_words(SystemDataImage& image, const Where& where, int line, std::size_t count = 1);

// --- the codecs' descriptors -------------------------------------------------------------------
namespace detail {
void destination_to_cell(const TextValue& v, const TextCodec& c, std::span<char> cell);
void destination_from_cell(const TextStore& v, const TextCodec& c, std::string_view text);
void jack_to_cell(const TextValue& v, const TextCodec& c, std::span<char> cell);
void jack_from_cell(const TextStore& v, const TextCodec& c, std::string_view text);
void ext_number_to_cell(const TextValue& v, const TextCodec& c, std::span<char> cell);
void ext_number_from_cell(const TextStore& v, const TextCodec& c, std::string_view text);
void time_to_cell(const TextValue& v, const TextCodec& c, std::span<char> cell);
void time_from_cell(const TextStore& v, const TextCodec& c, std::string_view text);
void hour_to_cell(const TextValue& v, const TextCodec& c, std::span<char> cell);
void hour_from_cell(const TextStore& v, const TextCodec& c, std::string_view text);
void key_to_cell(const TextValue& v, const TextCodec& c, std::span<char> cell);
void key_from_cell(const TextStore& v, const TextCodec& c, std::string_view text);
void pool_to_cell(const TextValue& v, const TextCodec& c, std::span<char> cell);
void pool_from_cell(const TextStore& v, const TextCodec& c, std::string_view text);
void packed_to_text(const TextValue& v, const TextCodec& c, std::span<char> cell);
void packed_from_text(const TextStore& v, const TextCodec& c, std::string_view text);
void counted_to_text(const TextValue& v, const TextCodec& c, std::span<char> cell);
void counted_from_text(const TextStore& v, const TextCodec& c, std::string_view text);
void swapped_to_text(const TextValue& v, const TextCodec& c, std::span<char> cell);
void swapped_from_text(const TextStore& v, const TextCodec& c, std::string_view text);
void toll_code_to_cell(const TextValue& v, const TextCodec& c, std::span<char> cell);
void toll_code_from_cell(const TextStore& v, const TextCodec& c, std::string_view text);
}  // namespace detail

namespace text_codec {
// A destination word (DIL 1:1, intercept): "0/    " or "1/" and the extension number. A word
// of neither a port nor a floating number leaves its cell empty, and an empty cell stores
// nothing; the jack word likewise.
inline constexpr TextCodec destination{1, detail::destination_to_cell,
                                       detail::destination_from_cell};
// A jack word (DSS consoles, operators): "0/  " or "1/" and the jack number 01-64.
inline constexpr TextCodec jack{1, detail::jack_to_cell, detail::jack_from_cell};
// An extension number word: the number left-justified in 4 characters.
inline constexpr TextCodec ext_number{1, detail::ext_number_to_cell, detail::ext_number_from_cell};
// A time-of-day word with its minutes ("%01d/%02d:%02d/%01d"), and one of an hour only.
inline constexpr TextCodec time_of_day{1, detail::time_to_cell, detail::time_from_cell};
inline constexpr TextCodec hour{1, detail::hour_to_cell, detail::hour_from_cell};
// A flexible-key word of the page's unit, and a one-touch or mailbox pool reference (a type-2
// key word: its number's 16 digits from the unit's half of the dial-number pool). Storing a
// pool number releases the word's old record first; a full pool stores no number.
inline constexpr TextCodec flexible_key{1, detail::key_to_cell, detail::key_from_cell};
inline constexpr TextCodec pool_number{1, detail::pool_to_cell, detail::pool_from_cell};
// A toll restriction code entry of two words (TRS Deny, TRS Exception): 7 places, blanks
// stored as the wildcard *.
inline constexpr TextCodec toll_code{2, detail::toll_code_to_cell, detail::toll_code_from_cell};
}  // namespace text_codec

constexpr TextCodec packed_digits(std::size_t words, const DigitTable& table, std::size_t width) {
    return {words, detail::packed_to_text, detail::packed_from_text, &table, width};
}
constexpr TextCodec counted_record(std::size_t words, const DigitTable& table, std::size_t width) {
    return {words, detail::counted_to_text, detail::counted_from_text, &table, width};
}
constexpr TextCodec swapped_text(std::size_t bytes, ZeroBytes zeros, TrailingBlanks trailing) {
    return {bytes / 2, detail::swapped_to_text, detail::swapped_from_text, nullptr, bytes, zeros,
            trailing};
}

}  // namespace e7700
