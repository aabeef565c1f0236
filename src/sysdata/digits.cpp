// SPDX-License-Identifier: MIT
#include "sysdata/digits.h"

#include <algorithm>

#include "sysdata/detail/cell_writer.h"
#include "sysdata/text_routines.h"

namespace e7700 {

namespace {

// Packs dial digits into 16-bit words, four codes to a word, and unpacks them again. nibble_shift,
// packed_code and set_packed_code fix where code k stands: code 5 is in word 1 at shift 8. On
// these rest the plain digit strings, then the counted strings with their count in code 0, and
// finally the fixed fields and records, which fill their words with 0xFFFF before storing and pad
// the cell with blanks when shown. A text ends at its first blank or zero byte.
unsigned nibble_shift(std::size_t k) {
    return 12u - 4u * static_cast<unsigned>(k % 4);
}

// Characters of the text before its end or its first blank.
std::string_view leading_symbols(std::string_view text) {
    const auto t = until_nul(text);
    const auto blank = t.find(' ');
    return blank == std::string_view::npos ? t : t.substr(0, blank);
}

// Packs symbols into nibbles first, first + 1, ...; stops at the end of the words.
std::size_t pack(std::string_view symbols, WordSpan words, std::size_t first,
                 const DigitTable& table) {
    std::size_t taken = 0;
    for (char c : symbols) {
        const std::size_t k = first + taken;
        if (k / 4 >= words.size()) break;
        const int code = table.code_of(c);
        // An unknown character leaves the code as it was but still uses up its position, so later
        // digits keep their places and the count matches the text.
        if (code >= 0) set_packed_code(words, k, static_cast<unsigned>(code));
        ++taken;
    }
    return taken;
}

void fill_words(WordSpan words, std::uint16_t value) {
    for (std::size_t i = 0; i < words.size(); ++i) words.set(i, value);
}

// `shown` characters then blanks up to the width, and a terminator.
void finish_cell(std::span<char> cell, std::size_t shown, std::size_t width) {
    // The writer starts behind the shown characters, so its positions count from there and the
    // padding below is only width - shown.
    detail::CellWriter w(cell.subspan(std::min(shown, cell.size())));
    w.pad_to(width > shown ? width - shown : 0);
    w.terminate();
}

}  // namespace

// The caller must keep k / 4 below the number of words; there is no check here.
std::uint16_t packed_code(ConstWordSpan words, std::size_t k) {
    return static_cast<std::uint16_t>((words[k / 4] >> nibble_shift(k)) & 0xF);
}

void set_packed_code(WordSpan words, std::size_t k, unsigned code) {
    const unsigned shift = nibble_shift(k);
    const unsigned w = words[k / 4];
    // The old code is cleared before the new one is merged in, and the other three codes of the
    // word stay as they were.
    words.set(k / 4, static_cast<std::uint16_t>((w & ~(0xFu << shift)) | ((code & 0xF) << shift)));
}

std::size_t digits_to_text(ConstWordSpan words, std::size_t count, const DigitTable& table,
                           std::span<char> out) {
    const std::size_t n = std::min({count, words.size() * 4, out.size()});
    for (std::size_t k = 0; k < n; ++k) out[k] = table.symbol(packed_code(words, k));
    return n;
}

std::size_t text_to_digits(std::string_view text, WordSpan words, const DigitTable& table) {
    return pack(leading_symbols(text), words, 0, table);
}

std::size_t counted_digits_to_text(ConstWordSpan words, const DigitTable& table,
                                   std::span<char> out) {
    // With no words, size() * 4 - 1 would wrap round to a huge limit, and there is no word 0 to
    // read the count from.
    if (words.empty()) return 0;
    // The count itself takes one of the codes, so a single word holds at most three digits.
    const std::size_t count = std::min<std::size_t>(
        {static_cast<std::size_t>(words[0] >> 12), words.size() * 4 - 1, out.size()});
    for (std::size_t i = 0; i < count; ++i) out[i] = table.symbol(packed_code(words, i + 1));
    return count;
}

std::size_t text_to_counted_digits(std::string_view text, WordSpan words, const DigitTable& table) {
    if (words.empty()) return 0;
    auto symbols = leading_symbols(text);
    // The text is cut before the count is stored, so the count never exceeds what four bits or the
    // words can hold. "105" in one word becomes 0x31A5: count 3, then codes 1, 10 and 5.
    symbols = symbols.substr(0, std::min<std::size_t>({symbols.size(), 15, words.size() * 4 - 1}));
    set_packed_code(words, 0, static_cast<unsigned>(symbols.size()));
    return pack(symbols, words, 1, table);
}

void packed_field_to_text(ConstWordSpan field, const DigitTable& table, std::size_t width,
                          std::span<char> cell) {
    const std::size_t shown =
        counted_digits_to_text(field, table, cell.first(std::min(width, cell.size())));
    finish_cell(cell, shown, width);
}

std::size_t text_to_packed_field(std::string_view text, WordSpan field, const DigitTable& table) {
    // Filling comes first because the digits only replace their own codes. An empty text then
    // leaves 0x0FFF in the first word.
    fill_words(field, 0xFFFF);
    return text_to_counted_digits(text, field, table);
}

void counted_record_to_text(ConstWordSpan record, const DigitTable& table, std::size_t width,
                            std::span<char> cell) {
    std::size_t shown = 0;
    if (!record.empty()) {
        // The count byte can say up to 255; digits_to_text limits it to the words and the cell.
        const std::size_t count = record[0] >> 8;
        shown = digits_to_text(record.subspan(1, record.size()), count, table,
                               cell.first(std::min(width, cell.size())));
    }
    finish_cell(cell, shown, width);
}

std::size_t text_to_counted_record(std::string_view text, WordSpan record,
                                   const DigitTable& table) {
    if (record.empty()) return 0;
    fill_words(record, 0xFFFF);
    const std::size_t count = text_to_digits(text, record.subspan(1, record.size()), table);
    // The count is known only after packing, so word 0 is written last. "105" gives 0x03FF,
    // followed by 0x1A5F.
    record.set(0, static_cast<std::uint16_t>(count << 8 | kCountedRecordMark));
    return count;
}

}  // namespace e7700
