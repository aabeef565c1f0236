// SPDX-License-Identifier: MIT
#include "screens/column_bindings.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "sysdata/codecs.h"
#include "sysdata/text_routines.h"

namespace e7700 {
namespace {

// The image offset of the value's first word for a line.
std::size_t value_offset(const Where& where, int line) {
    const auto l = static_cast<std::size_t>(line);
    if (where.block == 0) return where.offset + l * where.stride;
    const DataBlock& b = SystemDataImage::block(where.block);
    // kLineRecord is -1, so it has to be replaced by the line before the cast; cast as it stands,
    // it would become a huge record number.
    const std::size_t record =
        where.record == kLineRecord ? l : static_cast<std::size_t>(where.record);
    return b.offset + (record * b.words_per_record + static_cast<std::size_t>(where.word)) * 2;
}

// The span points into the page's own cells, so writing to it changes the page. The column must be
// below the fields per line, or the span lands in a later row.
std::span<char> cell_of(const BoundRow& row, int column) {
    return row.cells[row.first + static_cast<std::size_t>(column)];
}

// Bit `bit` of a bit set starting at the words: word bit / 16, bit bit % 16.
bool set_bit_of(ConstWordSpan set, int bit) {
    return get_bits(set[static_cast<std::size_t>(bit / 16)], 1, static_cast<unsigned>(bit % 16));
}
// Reads the word, changes one bit and writes it back, so the other 15 lines sharing the word keep
// theirs. Bit 37 is bit 5 of word 2.
void put_set_bit(WordSpan set, int bit, bool on) {
    const auto w = static_cast<std::size_t>(bit / 16);
    set.set(w, set_bits(set[w], 1, static_cast<unsigned>(bit % 16), on ? 1 : 0));
}

int bit_of(const ColumnBinding& b, int line) {
    return b.bit == kLineBit ? line : b.bit;
}

// The bit set holding the bit, for a set_bit binding (the record of the line or the fixed one).
ConstWordSpan bit_set(const SystemDataImage& image, const ColumnBinding& b, int line) {
    // The span is just long enough to reach the bit: bit 37 asks for 37 / 16 + 1 = 3 words, the
    // last of which holds it.
    return value_words(image, b.where, line, static_cast<std::size_t>(bit_of(b, line) / 16 + 1));
}
WordSpan bit_set(SystemDataImage& image, const ColumnBinding& b, int line) {
    return value_words(image, b.where, line, static_cast<std::size_t>(bit_of(b, line) / 16 + 1));
}

// Set k (from 0) of a member binding: the record k after the first set's.
Where set_number(const Where& first, int k) {
    Where w = first;
    // The sets of a member binding lie in successive records, so kLineRecord can only mean record
    // 0 as the first set; the line picks the bit, not the record. The binding needs a real block,
    // as value_offset ignores the record when the block is 0.
    w.record = (first.record == kLineRecord ? 0 : first.record) + k;
    return w;
}

// Turns stored bits into an option index; if a value stands in the map twice, the lower index is
// shown. With a map of {0, 2, 3} a stored 2 gives option 1, while a stored 5 gives `unmatched`,
// which may be kNoOption.
int option_of(const OptionMap& map, std::uint16_t stored) {
    if (map.stored.empty()) return stored;
    for (std::size_t i = 0; i < map.stored.size(); ++i)
        if (map.stored[i] == stored) return static_cast<int>(i);
    return map.unmatched;
}
// The reverse of option_of. An index outside the map falls back to the first stored value: with
// {0, 2, 3}, option 1 stores 2 and option 7 stores 0. store_binding keeps kNoOption away from
// here, or a blank field would store that first value too.
std::uint16_t stored_of(const OptionMap& map, int option) {
    if (map.stored.empty()) return static_cast<std::uint16_t>(option);
    if (option < 0 || static_cast<std::size_t>(option) >= map.stored.size()) return map.stored[0];
    return map.stored[static_cast<std::size_t>(option)];
}

// The value as a small number, moved down to bit 0: mask 0x7 and shift 4 read 5 from the word
// 0x0053.
int bits_of(const ColumnBinding& b, const SystemDataImage& image, int line) {
    return get_bits(value_words(image, b.where, line)[0], b.mask, b.shift);
}

// Writes one cell from the image and leaves the image alone. What it shows must stay in step with
// value_unshown and store_binding, which decide from the same cell whether a blank means "cleared"
// or "could not be shown".
void fill_binding(const ColumnBinding& b, const SystemDataImage& image, const BoundRow& row) {
    const std::span<char> cell = cell_of(row, b.column);
    switch (b.kind) {
        case ColumnKind::option: {
            const std::uint16_t word = value_words(image, b.where, row.line)[0];
            set_cell_index(cell, option_of(b.options, get_bits(word, b.mask, b.shift)));
            break;
        }
        case ColumnKind::digit: {
            const int value = bits_of(b, image, row.line);
            // The character is worked out before it is known to be a digit; value 9 with offset 1
            // would give the character after '9', and value_unshown then puts a blank in its
            // place.
            const char text[] = {static_cast<char>('0' + value + b.digit_offset), '\0'};
            set_cell_text(cell, value_unshown(b, image, row.line) ? "" : text);
            break;
        }
        case ColumnKind::number: {
            char text[16];
            // The division drops any remainder, so 35 at scale 10 would pass for 3; value_unshown
            // blanks such a cell instead. A value of 30 at scale 10 and width 2 shows "03".
            std::snprintf(text, sizeof text, "%0*d", b.width,
                          bits_of(b, image, row.line) / b.scale);
            set_cell_text(cell, value_unshown(b, image, row.line) ? "" : text);
            break;
        }
        case ColumnKind::set_bit:
            set_cell_index(cell, set_bit_of(bit_set(image, b, row.line), bit_of(b, row.line)));
            break;
        case ColumnKind::member: {
            const int set = member_set(b, image, row.line);
            // One character has to hold the set's number, so a binding can have at most 9 sets.
            // For a line in no set this gives '0', which the next statement replaces with an empty
            // text.
            const char text[] = {static_cast<char>('1' + set), '\0'};
            set_cell_text(cell, set < 0 ? std::string_view{} : std::string_view(text));
            break;
        }
        case ColumnKind::text:
            b.codec.to_text({image, value_words(image, b.where, row.line, b.codec.words), row.unit},
                            b.codec, cell);
            break;
    }
}

// The value of a digit cell: its digit less the offset; anything else is 0.
std::uint16_t digit_value(std::string_view text, int digit_offset) {
    // Only the first character counts. With offset 1, "5" gives 4, and "0" would give -1, which is
    // raised to 0 so that it can't wrap round to a large unsigned value.
    if (text.empty() || text[0] < '0' || text[0] > '9') return 0;
    const int value = text[0] - '0' - digit_offset;
    return static_cast<std::uint16_t>(value < 0 ? 0 : value);
}

// The value of a number cell as a range check reads it (in_range), so that what is stored is
// what was checked: "1 2" is 1, a blank cell 0.
unsigned number_value(std::string_view text) {
    // A negative number is raised to 0 before the cast, which would otherwise turn it into a huge
    // value.
    return static_cast<unsigned>(std::max(0L, decimal_value(text)));
}

// Replaces only the binding's bits, so several columns can share one word. A value too large for
// the mask loses its upper bits (17 under mask 0x0F stores 1), so ranges have to be checked before
// storing.
void put_bits(SystemDataImage& image, const ColumnBinding& b, int line, unsigned value) {
    const WordSpan w = value_words(image, b.where, line);
    w.set(0, set_bits(w[0], b.mask, b.shift, static_cast<std::uint16_t>(value & b.mask)));
}

// A blank cell over a value it cannot show: the value stays.
bool kept_blank(const ColumnBinding& b, const SystemDataImage& image, int line,
                std::string_view text) {
    // Both halves matter: a blank over a value the cell could show means the user cleared it, and
    // 0 is stored.
    return is_blank(text) && value_unshown(b, image, line);
}

// Carries one cell back into the image. Several kinds first look at what the line still holds, so
// the old value must be in place when this runs.
void store_binding(const ColumnBinding& b, SystemDataImage& image, const BoundRow& row) {
    const std::span<char> cell = cell_of(row, b.column);
    const std::string_view text = cell_text(cell);
    switch (b.kind) {
        case ColumnKind::option:
            // A cell without an option stands for a stored value of none: it stays.
            if (cell_index(cell) != kNoOption)
                put_bits(image, b, row.line, stored_of(b.options, cell_index(cell)));
            break;
        case ColumnKind::digit:
            if (kept_blank(b, image, row.line, text)) break;
            put_bits(image, b, row.line, digit_value(text, b.digit_offset));
            break;
        case ColumnKind::number:
            if (kept_blank(b, image, row.line, text)) break;
            // The shown number is scaled up before put_bits masks it: "03" at scale 10 stores 30.
            put_bits(image, b, row.line, number_value(text) * static_cast<unsigned>(b.scale));
            break;
        case ColumnKind::set_bit:
            put_set_bit(bit_set(image, b, row.line), bit_of(b, row.line), cell_index(cell) != 0);
            break;
        case ColumnKind::member: {
            // With 8 sets only '1' to '8' count as typed. A blank, '0' or '9' gives set -1, which
            // takes the line out of every set.
            const bool typed = !text.empty() && text[0] >= '1' && text[0] < '1' + b.sets;
            const int set = typed ? text[0] - '1' : -1;
            // The set the line is shown in is kept as it is, also a second set holding it.
            if (set == member_set(b, image, row.line)) break;
            const int bit = bit_of(b, row.line);
            const auto words = static_cast<std::size_t>(bit / 16 + 1);
            // Clearing comes first, as the loop also covers the set typed; the other way round it
            // would wipe the new bit. A line in sets 2 and 5 with 3 typed ends up in set 3 alone.
            for (int k = 0; k < b.sets; ++k)
                put_set_bit(value_words(image, set_number(b.where, k), row.line, words), bit,
                            false);
            if (typed)
                put_set_bit(value_words(image, set_number(b.where, set), row.line, words), bit,
                            true);
            break;
        }
        case ColumnKind::text:
            b.codec.from_text(
                {image, value_words(image, b.where, row.line, b.codec.words), row.unit}, b.codec,
                text);
            break;
    }
}

// Whether the cell, filled from the source's line, shows none of the value the line holds.
bool shows_nothing_of(const ColumnBinding& b, const SystemDataImage& image, const BoundRow& row) {
    // Holds only while the cells are still those of the row's own line, because a blank is judged
    // against the value in the image.
    const std::span<const char> cell = cell_of(row, b.column);
    switch (b.kind) {
        case ColumnKind::option:
            return cell_index(cell) == kNoOption;
        case ColumnKind::digit:
        case ColumnKind::number:
            return kept_blank(b, image, row.line, cell_text(cell));
        case ColumnKind::text:
            return cell_text(cell).empty();
        case ColumnKind::set_bit:
        // A set bit shows as N or Y, and a blank member cell truly says "in no set", so neither
        // ever hides a value.
        case ColumnKind::member:
            break;
    }
    return false;
}

// Copies the stored form without going through a cell. The last statement handles option, digit
// and number alone; shows_nothing_of is false for set_bit and member, so copy_row doesn't send
// them here.
void copy_value(const ColumnBinding& b, SystemDataImage& image, int source, int target) {
    if (b.kind == ColumnKind::text) {
        const WordSpan to = value_words(image, b.where, target, b.codec.words);
        const ConstWordSpan from =
            value_words(std::as_const(image), b.where, source, b.codec.words);
        for (std::size_t i = 0; i < b.codec.words; ++i) to.set(i, from[i]);
        return;
    }
    put_bits(image, b, target, static_cast<unsigned>(bits_of(b, image, source)));
}

}  // namespace

// The lowest set wins: a line held by sets 2 and 5 gives 1, counted from 0, and shows as "2".
int member_set(const ColumnBinding& b, const SystemDataImage& image, int line) {
    const int bit = bit_of(b, line);
    for (int k = 0; k < b.sets; ++k)
        if (set_bit_of(value_words(image, set_number(b.where, k), line,
                                   static_cast<std::size_t>(bit / 16 + 1)),
                       bit))
            return k;
    // The same -1 that store_binding uses for a blank cell, so a blank stored for a line in no set
    // changes nothing.
    return -1;
}

bool value_unshown(const ColumnBinding& b, const SystemDataImage& image, int line) {
    switch (b.kind) {
        case ColumnKind::option:
            return option_of(b.options, static_cast<std::uint16_t>(bits_of(b, image, line))) ==
                   kNoOption;
        case ColumnKind::digit:
            // Value 9 with offset 1 would need the digit 10.
            return bits_of(b, image, line) + b.digit_offset > 9;
        case ColumnKind::number:
            // 35 at scale 10 leaves 5 and can't be shown. The scale must not be 0.
            return bits_of(b, image, line) % b.scale != 0;
        case ColumnKind::set_bit:
        case ColumnKind::member:
        case ColumnKind::text:
            break;
    }
    return false;
}

void copy_row(std::span<const ColumnBinding> bindings, SystemDataImage& image,
              const BoundRow& source, int target) {
    // The source's cells paired with the target's line: store_binding then reads what the source
    // shows and writes where the target lives.
    const BoundRow to{source.cells, source.first, target, source.unit};
    for (const ColumnBinding& b : bindings) {
        // Decided column by column against the source's line, so one row can mix stored cells and
        // values copied as they are.
        if (shows_nothing_of(b, image, source))
            copy_value(b, image, source.line, target);
        else
            store_binding(b, image, to);
    }
}

ConstWordSpan value_words(const SystemDataImage& image, const Where& where, int line,
                          std::size_t count) {
    return image.words(value_offset(where, line), count);
}
// The span is a view of the image, so a set() on it changes the image itself; the store functions
// rely on this and write nothing back afterwards.
WordSpan value_words(SystemDataImage& image, const Where& where, int line, std::size_t count) {
    return image.words(value_offset(where, line), count);
}

void fill_row(std::span<const ColumnBinding> bindings, const SystemDataImage& image,
              const BoundRow& row) {
    for (const ColumnBinding& b : bindings) fill_binding(b, image, row);
}

// Bindings run in table order, each seeing the words as the earlier ones left them. Columns
// sharing a word are therefore merged rather than overwritten.
void store_row(std::span<const ColumnBinding> bindings, SystemDataImage& image,
               const BoundRow& row) {
    for (const ColumnBinding& b : bindings) store_binding(b, image, row);
}

void fill_rows(std::span<const ColumnBinding> bindings, const SystemDataImage& image,
               const BoundRows& rows) {
    for (int r = 0; r < rows.rows; ++r) fill_row(bindings, image, rows.row(r));
}

void store_rows(std::span<const ColumnBinding> bindings, SystemDataImage& image,
                const BoundRows& rows) {
    // Rows are stored from the top down, and codecs that take the whole image find there what the
    // rows above have just stored.
    for (int r = 0; r < rows.rows; ++r) store_row(bindings, image, rows.row(r));
}

namespace detail {
namespace {
int pool_unit(Unit unit) {
    return static_cast<int>(unit);
}
}  // namespace

void destination_to_cell(const TextValue& v, const TextCodec&, std::span<char> cell) {
    destination_to_text(v.image, v.words[0], cell);
}
// An empty cell shows a word of no form the field can show: it stays.
void destination_from_cell(const TextStore& v, const TextCodec&, std::string_view text) {
    if (!until_nul(text).empty()) v.words.set(0, text_to_destination(v.image, text));
}
void jack_to_cell(const TextValue& v, const TextCodec&, std::span<char> cell) {
    jack_to_text(v.words[0], cell);
}
void jack_from_cell(const TextStore& v, const TextCodec&, std::string_view text) {
    if (!until_nul(text).empty()) v.words.set(0, text_to_jack(text));
}
void ext_number_to_cell(const TextValue& v, const TextCodec&, std::span<char> cell) {
    char number[5] = {};
    // The codec gets 4 of the 5 places, so the last one stays NUL; the cell is then set from
    // exactly 4 characters.
    ext_number_to_text(v.image, v.words[0], std::span<char>(number, 4));
    set_cell_text(cell, std::string_view(number, 4));
}
void ext_number_from_cell(const TextStore& v, const TextCodec&, std::string_view text) {
    // Unlike a destination or a jack, an empty text is converted and stored too, so clearing the
    // cell overwrites the word.
    v.words.set(0, text_to_ext_number(v.image, text));
}
void time_to_cell(const TextValue& v, const TextCodec&, std::span<char> cell) {
    time_to_text(v.words[0], false, cell);
}
void time_from_cell(const TextStore& v, const TextCodec&, std::string_view text) {
    // The word's old value goes into the conversion along with the text, so it must not be
    // overwritten beforehand.
    v.words.set(0, text_to_time(text, v.words[0], false));
}
void hour_to_cell(const TextValue& v, const TextCodec&, std::span<char> cell) {
    time_to_text(v.words[0], true, cell);
}
void hour_from_cell(const TextStore& v, const TextCodec&, std::string_view text) {
    v.words.set(0, text_to_time(text, v.words[0], true));
}
void key_to_cell(const TextValue& v, const TextCodec&, std::span<char> cell) {
    key_to_text(v.image, v.words[0], pool_unit(v.unit), cell);
}
void key_from_cell(const TextStore& v, const TextCodec&, std::string_view text) {
    // The conversion works on a local copy, as the word can only be written through set(). It also
    // takes the image, because a key's number is kept in the dial-number pool and not in the word.
    std::uint16_t word = v.words[0];
    text_to_key(v.image, text, word, pool_unit(v.unit));
    v.words.set(0, word);
}
void pool_to_cell(const TextValue& v, const TextCodec&, std::span<char> cell) {
    pool_number_to_text(v.image, v.words[0], pool_unit(v.unit), cell);
}
void pool_from_cell(const TextStore& v, const TextCodec&, std::string_view text) {
    std::uint16_t word = v.words[0];
    // Releasing first lets the new number use the record just freed, even when the pool was full;
    // the same local word is handed on from one call to the next.
    release_pool_number(v.image, word, pool_unit(v.unit));
    store_pool_number(v.image, text, word, pool_unit(v.unit));
    v.words.set(0, word);
}

void packed_to_text(const TextValue& v, const TextCodec& c, std::span<char> cell) {
    packed_field_to_text(v.words, *c.table, c.width, cell);
}
// The digits stored end at the first blank. A count that covers a code the table shows blank
// (caller ID and leading digit codes of no digit), or more digits than the field shows, would
// lose the digits after it when the text is stored as it shows: such a text keeps the words.
void packed_from_text(const TextStore& v, const TextCodec& c, std::string_view text) {
    std::string shown(c.width + 1, '\0');
    packed_field_to_text(v.words, *c.table, c.width, shown);
    shown.resize(c.width);
    // The typed text is cut at its end and padded with blanks to the full width, so that it can be
    // compared with the shown text place by place.
    std::string typed(until_nul(text).substr(0, c.width));
    typed.resize(c.width, ' ');
    // The count is the top four bits of the first word: 0x5123 holds 5 digits.
    const std::size_t count = v.words.empty() ? 0 : v.words[0] >> 12;
    // Without a blank find() returns npos, and the minimum turns that into the full width.
    const std::size_t stored_again = std::min(shown.find(' '), c.width);
    // Shown as "12 45   " with a count of 5, the text would be stored again as 2 digits, so if
    // left unedited it keeps its words. "12345   " with the same count loses nothing and is stored
    // normally, as is any edited text.
    if (typed == shown && stored_again != count) return;
    text_to_packed_field(text, v.words, *c.table);
}
void counted_to_text(const TextValue& v, const TextCodec& c, std::span<char> cell) {
    counted_record_to_text(v.words, *c.table, c.width, cell);
}
void counted_from_text(const TextStore& v, const TextCodec& c, std::string_view text) {
    text_to_counted_record(text, v.words, *c.table);
}
void swapped_to_text(const TextValue& v, const TextCodec& c, std::span<char> cell) {
    // `zeros` matters only when showing and `trailing` only when storing, so a codec can treat the
    // two directions differently.
    swapped_pairs_to_text(v.words.bytes(), c.zeros, cell);
}
void swapped_from_text(const TextStore& v, const TextCodec& c, std::string_view text) {
    text_to_swapped_pairs(text, c.trailing, v.words.bytes());
}
void toll_code_to_cell(const TextValue& v, const TextCodec&, std::span<char> cell) {
    toll_code_to_text(v.words, cell);
}
void toll_code_from_cell(const TextStore& v, const TextCodec&, std::string_view text) {
    text_to_toll_code(text, v.words);
}
}  // namespace detail

}  // namespace e7700
