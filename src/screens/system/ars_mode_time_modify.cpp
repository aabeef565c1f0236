// SPDX-License-Identifier: MIT
// ARS Mode/Time/Modify Data: the mode in bit 15 of the word at image 0x2ABA, the hours as
// hour-only time-of-day words at 0xBA64-0xBA6A (their minute bits stay), and rule m (1-8) as
// the 12-byte record m - 1 of block 0x12: bits 12-15 of its first word the digits to remove,
// bits 0-7 the number of digits to add, the digits themselves as dial digit codes from the
// second word on. Digits past the count keep their old codes. A Remove nibble above 9 shows
// blank and stays.
#include "screens/system/ars_mode_time_modify.h"

#include <array>
#include <optional>
#include <string_view>

#include "forms/tables/ars_mode_time_modify.h"
#include "screens/column_bindings.h"
#include "sysdata/codecs.h"

namespace e7700 {
namespace {

namespace layout = ars_mode_layout;

constexpr int kRuleBlock = 0x12;
constexpr std::size_t kRuleWords = 6;
constexpr std::size_t kAddCodeWords = kRuleWords - 1;
constexpr std::uint16_t kAddCountMask = 0xFF;

// The digits to add: the count in bits 0-7 of the record's first word, the codes from its
// second word on.
void add_to_cell(const TextValue& v, const TextCodec& c, std::span<char> cell) {
    const std::size_t count = std::min<std::size_t>(v.words[0] & kAddCountMask, c.width);
    const std::size_t shown = digits_to_text(v.words.subspan(1, kAddCodeWords), count, *c.table,
                                             cell.first(std::min(c.width, cell.size())));
    for (std::size_t i = shown; i < c.width && i < cell.size(); ++i) cell[i] = ' ';
    if (c.width < cell.size()) cell[c.width] = '\0';
}
void add_from_cell(const TextStore& v, const TextCodec& c, std::string_view text) {
    const std::size_t count = text_to_digits(text.substr(0, std::min(text.size(), c.width)),
                                             v.words.subspan(1, kAddCodeWords), *c.table);
    v.words.set(0, set_bits(v.words[0], kAddCountMask, 0, static_cast<std::uint16_t>(count)));
}
constexpr TextCodec kAddDigits{kRuleWords, add_to_cell, add_from_cell, &kDialDigits,
                               layout::add_width};

// Each grid line is one setting: the mode is line 0 of its binding, Time-A .. Time-D the lines
// 0-3 of theirs, Mod1 .. Mod8 the lines 0-7 of the rules'.
constexpr std::array kMode = {bind::option(0, at_offset(0x2ABA), 0x1, 15)};
constexpr std::array kTime = {bind::text(0, at_offset(0xBA64, 2), text_codec::hour)};
constexpr std::array kRule = {
    bind::digit(static_cast<int>(RuleColumn::remove), record_of_line(kRuleBlock), 0xF, 12, 0),
    bind::text(static_cast<int>(RuleColumn::add), record_of_line(kRuleBlock), kAddDigits),
};

BoundRow grid_line(TextCells& cells, int first_field, int line, Unit unit) {
    return {cells, static_cast<std::size_t>(first_field), line, unit};
}

template <typename Step>
void for_each_setting(TextCells& cells, Unit unit, Step&& step) {
    step(kMode, grid_line(cells, layout::mode_field, 0, unit));
    for (int t = 0; t < layout::times; ++t)
        step(kTime, grid_line(cells, ars_time_field(t), t, unit));
    for (int m = 0; m < layout::rules; ++m)
        step(kRule, grid_line(cells, ars_rule_field(m, RuleColumn::remove), m, unit));
}

void fill_page(const SystemDataImage& image, TextCells& cells, PageRef page) {
    for_each_setting(cells, page.unit,
                     [&image](std::span<const ColumnBinding> b, const BoundRow& row) {
                         fill_row(b, image, row);
                     });
}

void store_page(SystemDataImage& image, TextCells& cells, PageRef page) {
    for_each_setting(cells, page.unit,
                     [&image](std::span<const ColumnBinding> b, const BoundRow& row) {
                         store_row(b, image, row);
                     });
}

// An hour cell "E/HH/P": whether it is enabled, and its hour on a 24-hour clock (12 AM is 0,
// 12 PM 12, the other PM hours + 12) when the hour lies from 1 to 12.
struct Hour {
    bool enabled;
    std::optional<int> of_day;
};
Hour hour_of(std::string_view cell) {
    const bool enabled = !cell.empty() && cell[0] == '1';
    const std::string_view digits = cell.size() >= 4 ? cell.substr(2, 2) : std::string_view{};
    if (is_blank(digits) || !in_range(digits, 1, 12)) return {enabled, std::nullopt};
    const int hour = static_cast<int>(decimal_value(digits)) % 12;
    const bool pm = cell.size() >= 6 && cell[5] == '1';
    return {enabled, pm ? hour + 12 : hour};
}

constexpr std::array<std::string_view, layout::times> kTimeNames = {"Time-A", "Time-B", "Time-C",
                                                                    "Time-D"};

// Consecutive enabled times must follow each other through the day; an enabled time needs an
// hour from 1 to 12. The fault is the first time of a pair out of order, or the time itself.
CheckResult check_times(TextCells& cells) {
    for (int t = 0; t < layout::times; ++t) {
        const Hour time = hour_of(cells.text(static_cast<std::size_t>(ars_time_field(t))));
        if (!time.enabled) continue;
        if (!time.of_day) return refuse(ars_time_field(t), Reason::hour_range);
        if (t + 1 == layout::times) break;
        const Hour next = hour_of(cells.text(static_cast<std::size_t>(ars_time_field(t + 1))));
        if (next.enabled && next.of_day && *time.of_day >= *next.of_day)
            return refuse(ars_time_field(t), Reason::times_out_of_order,
                          kTimeNames[static_cast<std::size_t>(t + 1)]);
    }
    return std::nullopt;
}

// A rule's Remove may be blank only where its nibble holds no digit (10-15): that blank
// stores nothing.
CheckResult check_page(const SystemDataImage& image, TextCells& cells, PageRef) {
    if (const auto fault = check_times(cells)) return fault;
    for (int m = 0; m < layout::rules; ++m) {
        const int field = ars_rule_field(m, RuleColumn::remove);
        if (is_blank(cells.text(static_cast<std::size_t>(field))) &&
            !value_unshown(kRule[0], image, m))
            return refuse(field, Reason::remove_blank);
    }
    return std::nullopt;
}

// The mode and the times by their labels, each rule by its label and its two columns.
constexpr auto kFieldNames = [] {
    std::array<FieldName, ars_mode_shape.field_count()> names{};
    names[layout::mode_field] = name::setting("Mode");
    for (int t = 0; t < layout::times; ++t)
        names[static_cast<std::size_t>(ars_time_field(t))] =
            name::setting(kTimeNames[static_cast<std::size_t>(t)]);
    for (int m = 0; m < layout::rules; ++m) {
        const NamePart rule = name::numbered("Mod", m + 1, NameNumber::joined);
        names[static_cast<std::size_t>(ars_rule_field(m, RuleColumn::remove))] =
            name::of(rule, name::label("Remove"));
        names[static_cast<std::size_t>(ars_rule_field(m, RuleColumn::add))] =
            name::of(rule, name::label("Add"));
    }
    return names;
}();

}  // namespace

constexpr BlockId kBlocks[] = {0x09, 0x12, 0x15};

constexpr ScreenModule ars_mode_time_modify_module = screen_module({
    .screen = ars_mode_time_modify_screen,
    .shape = ars_mode_shape,
    .blocks = {.load = kBlocks, .save = kBlocks},
    .fill_page = fill_page,
    .store_page = store_page,
    .check_page = check_page,
    .field_names = kFieldNames,
});

}  // namespace e7700
