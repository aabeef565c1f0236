// SPDX-License-Identifier: MIT
// Flexible Keys 1: the 24 CO keys of a jack's telephone, one jack a page; the check of keys
// that may not repeat and of each key, and the COPY of all 24 keys to a range of jacks.
#include "screens/line_station/flexible_keys_1.h"

#include <array>
#include <string>

#include "forms/tables/flexible_keys_1.h"
#include "screens/column_bindings.h"
#include "screens/line_station/key_checks.h"
#include "screens/line_station/object_pages.h"

namespace e7700 {
namespace {

namespace layout = flexible_keys_1_layout;
using namespace object_pages;

constexpr int kJacks = 64;
constexpr int kCoKeyBlock = 0x4C;  // record j: CO keys 1-24 of jack j + 1

// In field order: field f is CO key f / 2 + 1 on the left, f / 2 + 13 on the right.
constexpr auto kKeys = [] {
    std::array<ColumnBinding, layout::keys> keys{};
    for (int f = 0; f < layout::keys; ++f) {
        const int key = f / 2 + 1 + (f % 2) * layout::lines;
        keys[static_cast<std::size_t>(f)] = bind::text(
            co_key_field(key), record_of_line(kCoKeyBlock, key - 1), text_codec::flexible_key);
    }
    return keys;
}();

void fill_page(const SystemDataImage& image, TextCells& cells, PageRef page) {
    fill_row(kKeys, image, whole_page(cells, page.page, page.unit));
}

void store_page(SystemDataImage& image, TextCells& cells, PageRef page) {
    store_row(kKeys, image, whole_page(cells, page.page, page.unit));
}

// The key of field f as the screen labels it: "CO13".
std::string key_label(int field) {
    const int key = field / 2 + 1 + (field % 2) * layout::lines;
    return (key < 10 ? "CO0" : "CO") + std::to_string(key);
}

// Keys of one CO line or one extension first, then each key in field order; a one-touch key
// whose number finds no room in the pool is refused (it would be stored without its number).
CheckResult check_page(const SystemDataImage& image, SystemDataImage& scratch, TextCells& cells,
                       PageRef page) {
    std::array<int, layout::keys> order{};
    for (int f = 0; f < layout::keys; ++f) order[static_cast<std::size_t>(f)] = f;
    if (const auto repeated = first_repeated_key(cells, order, UniqueKeys::s_co_and_dss, key_label))
        return refuse(repeated->field, repeated->fault);
    store_page(scratch, cells, page);
    for (const ColumnBinding& key : kKeys) {
        const auto field = static_cast<std::size_t>(key.column);
        if (const auto fault =
                key_store_fault(image, cells.text(field), stored_word(scratch, key, page.page)))
            return refuse(key.column, *fault);
    }
    return std::nullopt;
}

void copy_lines(SystemDataImage& image, TextCells& cells, const CopyRequest& copy) {
    copy_page(image, cells, copy, kJacks, fill_page, store_page);
}

// The first key, in field order, whose one-touch number found no record in the target's pool.
std::optional<int> lost_number(const SystemDataImage& scratch, TextCells& cells, PageRef target) {
    for (const ColumnBinding& key : kKeys)
        if (!key_found_record(cells.text(static_cast<std::size_t>(key.column)),
                              stored_word(scratch, key, target.page)))
            return key.column;
    return std::nullopt;
}

CheckResult check_copy(const SystemDataImage& /*image*/, SystemDataImage& scratch, TextCells& cells,
                       const CopyRequest& copy) {
    return copy_page_loss(scratch, cells, copy, kJacks, fill_page, store_page, store_page,
                          lost_number, "jack");
}

constexpr std::array<PageNumbering, 1> kNumbering = {{
    {1, 1, 1, layout::number_column, kObjectNumberRow, RowNumberFormat::two_digits},
}};

// Jack "05" of the page, CO key 1-24 by its number (the screen's "CO01" to "CO24").
constexpr auto kFieldNames = [] {
    std::array<FieldName, flexible_keys_1_shape.field_count()> names{};
    for (int key = 1; key <= layout::keys; ++key)
        names[static_cast<std::size_t>(co_key_field(key))] = name::of(
            name::numbered("jack", 1, NameNumber::two_digits, 1), name::numbered("CO key", key));
    return names;
}();

}  // namespace

constexpr BlockId kLoadList[] = {0x03, 0x04, 0x06, 0x08, 0x4C, 0xC3};
constexpr BlockId kSaveList[] = {0x4C, 0xC3};

constexpr ScreenModule flexible_keys_1_module = screen_module({
    .screen = flexible_keys_1_screen,
    .shape = flexible_keys_1_shape,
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
    .selector = {.title = "Flexible Keys 1", .prompt = object_prompt::jack},
    .field_names = kFieldNames,
});

}  // namespace e7700
