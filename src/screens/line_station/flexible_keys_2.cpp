// SPDX-License-Identifier: MIT
// Flexible Keys 2: the PF keys, key names and one-touch numbers of a jack, one jack a page; the
// check of the PF keys and of the numbers' secret marks and pool records, and the COPY of all
// of them to a range of jacks.
#include "screens/line_station/flexible_keys_2.h"

#include <array>

#include "forms/tables/flexible_keys_2.h"
#include "screens/column_bindings.h"
#include "screens/line_station/key_checks.h"
#include "screens/line_station/object_pages.h"

namespace e7700 {
namespace {

namespace layout = flexible_keys_2_layout;
using namespace object_pages;

constexpr int kJacks = 64;
// Record 2j: PF keys 1-12 of jack j + 1; record 2j + 1: the one-touch numbers SPD0-SPD9 in
// words 0-9 and P-DL in word 11 (word 10 is not the tool's).
constexpr int kKeyBlock = 0x4D;
constexpr int kPdlWord = 11;
constexpr int kNameBlock = 0xA7;  // record j: names 1-10 of 10 bytes, in exchanged pairs
constexpr std::size_t kNameBytes = 10;

// The lines of a jack's values: its record in the name block, and in the key block the record
// of its PF keys and the one of its numbers.
int name_line(PageRef page) {
    return page.page;
}
int pf_key_line(PageRef page) {
    return 2 * page.page;
}
int number_line(PageRef page) {
    return 2 * page.page + 1;
}

constexpr auto kPfKeys = [] {
    std::array<ColumnBinding, layout::pf_keys> keys{};
    for (int k = 1; k <= layout::pf_keys; ++k)
        keys[static_cast<std::size_t>(k - 1)] =
            bind::text(pf_key_field(k), record_of_line(kKeyBlock, k - 1), text_codec::flexible_key);
    return keys;
}();

// A zero byte ends a name; blanks after it are stored as zero bytes.
constexpr auto kNames = [] {
    std::array<ColumnBinding, layout::names> names{};
    for (int n = 1; n <= layout::names; ++n)
        names[static_cast<std::size_t>(n - 1)] = bind::text(
            key_name_field(n),
            record_of_line(kNameBlock, (n - 1) * static_cast<int>(kNameBytes / 2)),
            swapped_text(kNameBytes, ZeroBytes::end_text, TrailingBlanks::as_zero_bytes));
    return names;
}();

// Storing a number gives the word's old record back first; a full pool stores no number.
constexpr auto kNumbers = [] {
    std::array<ColumnBinding, layout::one_touch_numbers> numbers{};
    for (int n = 0; n < layout::one_touch_numbers; ++n)
        numbers[static_cast<std::size_t>(n)] =
            bind::text(one_touch_field(n), record_of_line(kKeyBlock, n == kPdl ? kPdlWord : n),
                       text_codec::pool_number);
    return numbers;
}();

void fill_page(const SystemDataImage& image, TextCells& cells, PageRef page) {
    fill_row(kPfKeys, image, whole_page(cells, pf_key_line(page), page.unit));
    fill_row(kNames, image, whole_page(cells, name_line(page), page.unit));
    fill_row(kNumbers, image, whole_page(cells, number_line(page), page.unit));
}

void store_page(SystemDataImage& image, TextCells& cells, PageRef page) {
    store_row(kPfKeys, image, whole_page(cells, pf_key_line(page), page.unit));
    store_row(kNames, image, whole_page(cells, name_line(page), page.unit));
    store_row(kNumbers, image, whole_page(cells, number_line(page), page.unit));
}

// The order in which the one-touch numbers are checked.
constexpr std::array<int, layout::one_touch_numbers> kNumberOrder = {0, 4, 8, 1, 5,   9,
                                                                     2, 3, 6, 7, kPdl};

// The PF keys in order, then the numbers: their secret marks in pairs, and every number that is
// not blank finding a record in the pool of the jack's unit when the page is stored (a number
// that found none would be lost). The names are taken as typed.
CheckResult check_page(const SystemDataImage& image, SystemDataImage& scratch, TextCells& cells,
                       PageRef page) {
    store_page(scratch, cells, page);
    for (const ColumnBinding& key : kPfKeys) {
        const auto field = static_cast<std::size_t>(key.column);
        if (const auto fault = key_store_fault(image, cells.text(field),
                                               stored_word(scratch, key, pf_key_line(page))))
            return refuse(key.column, *fault);
    }
    for (int n : kNumberOrder) {
        const ColumnBinding& number = kNumbers[static_cast<std::size_t>(n)];
        const std::string_view text = cells.text(static_cast<std::size_t>(number.column));
        if (secret_marks(text) % 2 != 0) return refuse(number.column, Reason::secret_marks_odd);
        if (!number_found_record(text, stored_word(scratch, number, number_line(page))))
            return refuse(number.column, Reason::one_touch_pool_full);
    }
    return std::nullopt;
}

void copy_lines(SystemDataImage& image, TextCells& cells, const CopyRequest& copy) {
    copy_page(image, cells, copy, kJacks, fill_page, store_page);
}

// The first PF key or one-touch number, in the check's order, whose number found no record in
// the target's pool.
std::optional<int> lost_number(const SystemDataImage& scratch, TextCells& cells, PageRef target) {
    for (const ColumnBinding& key : kPfKeys)
        if (!key_found_record(cells.text(static_cast<std::size_t>(key.column)),
                              stored_word(scratch, key, pf_key_line(target))))
            return key.column;
    for (int n : kNumberOrder) {
        const ColumnBinding& number = kNumbers[static_cast<std::size_t>(n)];
        if (!number_found_record(cells.text(static_cast<std::size_t>(number.column)),
                                 stored_word(scratch, number, number_line(target))))
            return number.column;
    }
    return std::nullopt;
}

CheckResult check_copy(const SystemDataImage& /*image*/, SystemDataImage& scratch, TextCells& cells,
                       const CopyRequest& copy) {
    return copy_page_loss(scratch, cells, copy, kJacks, fill_page, store_page, store_page,
                          lost_number, "jack");
}

// The jack's number on the line of its first port and on the line of its second.

constexpr std::array<PageNumbering, 2> kNumbering = {{
    {1, 1, 1, layout::number_column, kObjectNumberRow, RowNumberFormat::two_digits},
    {1, 1, 1, layout::number_column, layout::second_port_row, RowNumberFormat::two_digits},
}};

// The PF keys and their names belong to the jack's first port ("05-1"), the one-touch numbers
// to its second ("05-2"); the keys by their numbers, the names by their function keys.
constexpr auto kFieldNames = [] {
    constexpr NamePart first_port = name::numbered("jack", 0, NameNumber::port, 2);
    constexpr NamePart second_port = name::numbered("jack", 1, NameNumber::port, 2);
    std::array<FieldName, flexible_keys_2_shape.field_count()> names{};
    for (int key = 1; key <= layout::pf_keys; ++key)
        names[static_cast<std::size_t>(pf_key_field(key))] =
            name::of(first_port, name::numbered("PF key", key));
    for (int n = 1; n <= layout::names; ++n)
        names[static_cast<std::size_t>(key_name_field(n))] =
            name::of(first_port, name::numbered("Name (F", n, NameNumber::joined, 0, ")"));
    for (int n = 0; n < layout::one_touch_numbers; ++n)
        names[static_cast<std::size_t>(one_touch_field(n))] =
            name::of(second_port, n == kPdl ? name::label("P-DL")
                                            : name::numbered("SPD", n, NameNumber::joined));
    return names;
}();

}  // namespace

// Flexible Keys 2 shows and stores its PF keys of kind VTR by their extension numbers.
constexpr BlockId kLoadList[] = {0x03, 0x08, 0x4D, 0xA7, 0xC3};
constexpr BlockId kSaveList[] = {0x4D, 0xA7, 0xC3};

constexpr ScreenModule flexible_keys_2_module = screen_module({
    .screen = flexible_keys_2_screen,
    .shape = flexible_keys_2_shape,
    .blocks = {.load = kLoadList, .save = kSaveList},
    .pages = kJacks,
    .units = UnitScope::covered_halves,
    .numbering = kNumbering,
    .fill_page = fill_page,
    .store_page = store_page,
    .check_on_copy = check_page,
    .copy = {.lines = copy_lines,
             .range = copy_range::jacks,
             .mark = CopyMark::jack_line,
             .check_targets = check_copy},
    .save_style = SaveStyle::on_exit,
    .selector = {.title = "Flexible Keys 2", .prompt = object_prompt::jack},
    .field_names = kFieldNames,
});

}  // namespace e7700
