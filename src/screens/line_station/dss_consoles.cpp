// SPDX-License-Identifier: MIT
// DSS: a DSS console's jacks and keys, one console a page; the check of the console's jacks,
// of DSS keys that may not repeat and of each key, and the COPY of the keys (not the jacks) to
// a range of consoles.
#include "screens/line_station/dss_consoles.h"

#include <array>
#include <string>

#include "forms/tables/dss_consoles.h"
#include "screens/column_bindings.h"
#include "screens/line_station/key_checks.h"
#include "screens/line_station/object_pages.h"
#include "sysdata/codecs.h"

namespace e7700 {
namespace {

namespace layout = dss_layout;
using namespace object_pages;

constexpr int kConsoles = 8;
constexpr int kJacksPerUnit = 32;
constexpr int kJackBlock = 0x49;      // record d: word 0 the DSS jack, word 1 the pair jack
constexpr int kDssKeyBlock = 0x4E;    // record d: DSS keys 1-32
constexpr int kPfKeyBlock = 0x4F;     // record d: PF keys 1-16
constexpr int kOperatorBlock = 0x06;  // word 2: the Manager's jack
constexpr std::size_t kManagerWord = 2;

constexpr std::array kJacks = {
    bind::text(kDssJackField, record_of_line(kJackBlock, 0), text_codec::jack),
    bind::text(kPairJackField, record_of_line(kJackBlock, 1), text_codec::jack),
};

constexpr auto kDssKeys = [] {
    std::array<ColumnBinding, layout::dss_keys> keys{};
    for (int k = 1; k <= layout::dss_keys; ++k)
        keys[static_cast<std::size_t>(k - 1)] = bind::text(
            dss_key_field(k), record_of_line(kDssKeyBlock, k - 1), text_codec::flexible_key);
    return keys;
}();

constexpr auto kPfKeys = [] {
    std::array<ColumnBinding, layout::pf_keys> keys{};
    for (int k = 1; k <= layout::pf_keys; ++k)
        keys[static_cast<std::size_t>(k - 1)] = bind::text(
            dss_pf_key_field(k), record_of_line(kPfKeyBlock, k - 1), text_codec::flexible_key);
    return keys;
}();

static_assert(layout::dss_keys == 2 * layout::pf_keys, "two DSS keys and a PF key a row");
// The keys row by row, as the checks take them: the DSS key, the second DSS key, the PF key.
constexpr auto kKeysByRow = [] {
    std::array<const ColumnBinding*, layout::dss_keys + layout::pf_keys> keys{};
    for (std::size_t k = 0; k < layout::pf_keys; ++k) {
        keys[3 * k] = &kDssKeys[k];
        keys[3 * k + 1] = &kDssKeys[layout::pf_keys + k];
        keys[3 * k + 2] = &kPfKeys[k];
    }
    return keys;
}();

void fill_page(const SystemDataImage& image, TextCells& cells, PageRef page) {
    const BoundRow all = whole_page(cells, page.page, page.unit);
    fill_row(kJacks, image, all);
    fill_row(kDssKeys, image, all);
    fill_row(kPfKeys, image, all);
}

// The keys alone, as COPY stores them: every console keeps its own jacks.
void store_keys(SystemDataImage& image, TextCells& cells, PageRef page) {
    const BoundRow all = whole_page(cells, page.page, page.unit);
    store_row(kDssKeys, image, all);
    store_row(kPfKeys, image, all);
}

void store_page(SystemDataImage& image, TextCells& cells, PageRef page) {
    store_row(kJacks, image, whole_page(cells, page.page, page.unit));
    store_keys(image, cells, page);
}

// The jack number (1-64) of a jack word, or 0 for none.
int jack_number(std::uint16_t word) {
    std::array<char, kJackWidth + 1> text{};
    jack_to_text(word, text);
    return text[0] == '1' ? static_cast<int>(decimal_value(std::string_view(text.data() + 2))) : 0;
}

// The number typed into a jack cell ("1/nn"), 0 when none is; nothing for a disabled jack.
std::optional<int> typed_jack(std::string_view cell) {
    if (cell.empty() || cell[0] == '0') return std::nullopt;
    return static_cast<int>(decimal_value(cell.size() > 2 ? cell.substr(2) : std::string_view{}));
}

// The DSS jack and the pair jack: both disabled, or both given, different, in the console's
// unit, the DSS jack not jack 1, not the Manager's jack and not another console's DSS jack. A
// jack word of no form (an empty cell, stored as it is) leaves the pair unjudged.
std::optional<Fault> jacks_fault(const SystemDataImage& image, TextCells& cells, PageRef page) {
    if (cells.text(kDssJackField).empty() || cells.text(kPairJackField).empty())
        return std::nullopt;
    const auto dss = typed_jack(cells.text(kDssJackField));
    const auto pair = typed_jack(cells.text(kPairJackField));
    if (!dss && !pair) return std::nullopt;
    if (!dss || !pair) return Fault{Reason::dss_jacks_both_or_neither};
    const int first = static_cast<int>(page.unit) * kJacksPerUnit + 1;
    const int last = first + kJacksPerUnit - 1;
    const auto in_unit = [first, last](int jack) { return jack >= first && jack <= last; };
    if (!in_unit(*dss) || !in_unit(*pair)) return Fault{Reason::dss_jacks_of_unit, {first, last}};
    if (*dss == 1) return Fault{Reason::dss_jack_one};
    if (*dss == *pair) return Fault{Reason::dss_jacks_same};
    const auto operators = image.block_words(SystemDataImage::block(kOperatorBlock));
    if (*dss == jack_number(operators[kManagerWord]))
        return Fault{Reason::dss_jack_of_manager, {*dss}};
    for (int other = 0; other < kConsoles; ++other) {
        if (other == page.page) continue;
        if (*dss == jack_number(value_words(image, kJacks[0].where, other)[0]))
            return Fault{Reason::dss_jack_of_console, {*dss, other + 1}};
    }
    return std::nullopt;
}

// The DSS key of field f as the screen labels it: "DSS17".
std::string key_label(int field) {
    const int key = (field % layout::fields_per_line) * layout::pf_keys +
                    field / layout::fields_per_line - 2 + 1;
    return (key < 10 ? "DSS0" : "DSS") + std::to_string(key);
}

// The jacks first (the cursor on the DSS jack), then DSS keys of one extension (in key order),
// then row by row the two DSS keys and the PF key; a one-touch key whose number finds no room
// in the pool is refused (it would be stored without its number).
CheckResult check_page(const SystemDataImage& image, SystemDataImage& scratch, TextCells& cells,
                       PageRef page) {
    if (const auto fault = jacks_fault(image, cells, page)) return refuse(kDssJackField, *fault);
    std::array<int, layout::dss_keys> order{};
    for (int k = 1; k <= layout::dss_keys; ++k)
        order[static_cast<std::size_t>(k - 1)] = dss_key_field(k);
    if (const auto repeated = first_repeated_key(cells, order, UniqueKeys::dss, key_label))
        return refuse(repeated->field, repeated->fault);
    store_keys(scratch, cells, page);
    for (const ColumnBinding* key : kKeysByRow)
        if (const auto fault =
                key_store_fault(image, cells.text(static_cast<std::size_t>(key->column)),
                                stored_word(scratch, *key, page.page)))
            return refuse(key->column, *fault);
    return std::nullopt;
}

void copy_lines(SystemDataImage& image, TextCells& cells, const CopyRequest& copy) {
    copy_page(image, cells, copy, kConsoles, fill_page, store_keys);
}

// The first key, row by row as the check goes, whose one-touch number found no record in the
// target's pool.
std::optional<int> lost_number(const SystemDataImage& scratch, TextCells& cells, PageRef target) {
    for (const ColumnBinding* key : kKeysByRow)
        if (!key_found_record(cells.text(static_cast<std::size_t>(key->column)),
                              stored_word(scratch, *key, target.page)))
            return key->column;
    return std::nullopt;
}

CheckResult check_copy(const SystemDataImage& /*image*/, SystemDataImage& scratch, TextCells& cells,
                       const CopyRequest& copy) {
    return copy_page_loss(scratch, cells, copy, kConsoles, fill_page, store_page, store_keys,
                          lost_number, "DSS console");
}

constexpr std::array<PageNumbering, 1> kNumbering = {{
    {1, 1, 1, layout::number_column, kObjectNumberRow, RowNumberFormat::one_digit},
}};

// DSS console 5 of the page: its jacks by their labels, its keys by their numbers.
constexpr auto kFieldNames = [] {
    constexpr NamePart console = name::numbered("DSS console", 1, NameNumber::plain, 1);
    std::array<FieldName, dss_shape.field_count()> names{};
    names[kDssJackField] = name::of(console, name::label("DSS Jack No."));
    names[kPairJackField] = name::of(console, name::label("Pair Jack No."));
    for (int key = 1; key <= layout::dss_keys; ++key)
        names[static_cast<std::size_t>(dss_key_field(key))] =
            name::of(console, name::numbered("DSS key", key));
    for (int key = 1; key <= layout::pf_keys; ++key)
        names[static_cast<std::size_t>(dss_pf_key_field(key))] =
            name::of(console, name::numbered("PF key", key));
    return names;
}();

}  // namespace

constexpr BlockId kLoadList[] = {0x03, 0x04, 0x06, 0x08, 0x49, 0x4E, 0x4F, 0xC3};
constexpr BlockId kSaveList[] = {0x49, 0x4E, 0x4F, 0xC3};

constexpr ScreenModule dss_consoles_module = screen_module({
    .screen = dss_screen,
    .shape = dss_shape,
    .blocks = {.load = kLoadList, .save = kSaveList},
    .pages = kConsoles,
    .units = UnitScope::covered_halves,
    .numbering = kNumbering,
    .fill_page = fill_page,
    .store_page = store_page,
    .check_on_copy = check_page,
    .copy = {.lines = copy_lines,
             .range = copy_range::dss_consoles,
             .mark = CopyMark::jack_line,
             .check_targets = check_copy},
    .save_style = SaveStyle::on_exit,
    .selector = {.title = "DSS", .prompt = object_prompt::dss},
    .field_names = kFieldNames,
});

}  // namespace e7700
