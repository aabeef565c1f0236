// SPDX-License-Identifier: MIT
// ARS Mode/Time/Modify Data layout: the labels at column 27, the mode at 34 (row 4), the four
// hours at 36 (rows 6-9), and each rule's Remove digit at 41 and Add digits at 48 (rows
// 11-18, "Add" at 44). Help page 28: item 1 the mode, 2 the times, 3 the rules.
#include "forms/tables/ars_mode_time_modify.h"

#include <array>
#include <string_view>

#include "forms/tables/field_builders.h"
#include "forms/tables/option_lists.h"

namespace e7700 {
namespace {

namespace mode = ars_mode_layout;

constexpr auto kModeFields = [] {
    constexpr int s = screen_number::ars_mode_time_modify;
    std::array<FieldDef, mode::lines * mode::fields_per_line> f{};
    f[mode::mode_field] = field::selecting(34, 4, options::off_on, field::Help{s, 1});
    f[mode::mode_field + 1] = field::placeholder();
    for (int t = 0; t < mode::times; ++t) {
        f[static_cast<std::size_t>(ars_time_field(t))] = field::with_options(
            FieldType::hour, 36, 6 + t, options::disable_hour, field::Help{s, 2});
        f[static_cast<std::size_t>(ars_time_field(t) + 1)] = field::placeholder();
    }
    for (int m = 0; m < mode::rules; ++m) {
        f[static_cast<std::size_t>(ars_rule_field(m, RuleColumn::remove))] =
            field::bracketed(41, 11 + m, 1, charset::digits, prompt::numeric, field::Help{s, 3});
        f[static_cast<std::size_t>(ars_rule_field(m, RuleColumn::add))] =
            field::bracketed(48, 11 + m, mode::add_width, charset::dial_with_pause, prompt::numeric,
                             field::Help{s, 3});
    }
    return f;
}();

constexpr auto kModeItems = [] {
    std::array<ScreenItem, 1 + 1 + mode::times + 2 * mode::rules + 1> items{};
    std::size_t n = 0;
    items[n++] = item::text(1, 1, "ARS Mode/Time/Modify Data");
    items[n++] = item::text(27, 4, "Mode=>");
    constexpr std::array<std::string_view, mode::times> kTimes = {"Time-A=>", "Time-B=>",
                                                                  "Time-C=>", "Time-D=>"};
    for (int t = 0; t < mode::times; ++t)
        items[n++] = item::text(27, 6 + t, kTimes[static_cast<std::size_t>(t)]);
    constexpr std::array<std::string_view, mode::rules> kRules = {
        "Mod1=> Remove", "Mod2=> Remove", "Mod3=> Remove", "Mod4=> Remove",
        "Mod5=> Remove", "Mod6=> Remove", "Mod7=> Remove", "Mod8=> Remove"};
    for (int m = 0; m < mode::rules; ++m) {
        items[n++] = item::text(27, 11 + m, kRules[static_cast<std::size_t>(m)]);
        items[n++] = item::text(44, 11 + m, "Add");
    }
    items[n++] = item::fields();
    return items;
}();

}  // namespace

// The cells start empty: the screen is filled before it is shown.
constexpr ScreenDef ars_mode_time_modify_screen =
    field::screen(ars_mode_shape, kModeItems, kModeFields);

}  // namespace e7700
