// SPDX-License-Identifier: MIT
// ARS Mode/Time/Modify Data layout: the labels at column 27, the mode at 34 (row 4), the four
// hours at 36 (rows 6-9), and each rule's Remove digit at 41 and Add digits at 48 (rows
// 11-18, "Add" at 44). Help page 28: item 1 the mode, 2 the times, 3 the rules.
// ARS Routing Plan layout: the plan and priority headings on rows 6 and 7, and per period a
// TRG row and a Mod row (9-10, 12-13, 15-16, 18-19) whose fields stand at column
// 19 + 8 (plan - 1) + 2 (priority - 1), under the priority digits. Help page 29, item 1.
// ARS Leading Digit layout: "Routing Plan No. " at column 1 of rows 4 and 14 (the plan's digit
// at 17 is written by the screen module), each plan's entries eight to a row at columns 3,
// 13, ... 73 of rows 5-11 and 15-21. Help page 30, item 1.
#include "forms/tables/ars.h"

#include <array>
#include <string_view>

#include "forms/tables/field_builders.h"
#include "forms/tables/option_lists.h"

namespace e7700 {
namespace {

constexpr field::Help ars_help(int screen, int item) {
    return {screen, item};
}

// ARS Mode/Time/Modify Data.
namespace mode = ars_mode_layout;

constexpr auto kModeFields = [] {
    constexpr int s = screen_number::ars_mode_time_modify;
    std::array<FieldDef, mode::lines * mode::fields_per_line> f{};
    f[mode::mode_field] = field::selecting(34, 4, options::off_on, ars_help(s, 1));
    f[mode::mode_field + 1] = field::placeholder();
    for (int t = 0; t < mode::times; ++t) {
        f[static_cast<std::size_t>(ars_time_field(t))] =
            field::with_options(FieldType::hour, 36, 6 + t, options::disable_hour, ars_help(s, 2));
        f[static_cast<std::size_t>(ars_time_field(t) + 1)] = field::placeholder();
    }
    for (int m = 0; m < mode::rules; ++m) {
        f[static_cast<std::size_t>(ars_rule_field(m, RuleColumn::remove))] =
            field::bracketed(41, 11 + m, 1, charset::digits, prompt::numeric, ars_help(s, 3));
        f[static_cast<std::size_t>(ars_rule_field(m, RuleColumn::add))] = field::bracketed(
            48, 11 + m, mode::add_width, charset::dial_with_pause, prompt::numeric, ars_help(s, 3));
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

// ARS Routing Plan.
namespace routing = ars_routing_layout;

constexpr int route_row(int period, RouteColumn column) {
    return 9 + 3 * period + static_cast<int>(column);
}

constexpr auto kRoutingFields = [] {
    std::array<FieldDef, routing::lines * routing::fields_per_line> f{};
    for (int t = 0; t < routing::periods; ++t)
        for (int p = 0; p < routing::plans; ++p)
            for (int k = 0; k < routing::priorities; ++k)
                for (RouteColumn c : {RouteColumn::trunk_group, RouteColumn::modification})
                    f[static_cast<std::size_t>(ars_route_field(t, p, k, c))] =
                        field::plain(19 + 8 * p + 2 * k, route_row(t, c), 1, charset::route_plan,
                                     prompt::numeric, ars_help(screen_number::ars_routing_plan, 1));
    return f;
}();

constexpr auto kRoutingItems = [] {
    std::array<ScreenItem, 3 + 2 * routing::periods + 1> items{};
    std::size_t n = 0;
    items[n++] = item::text(1, 1, "ARS Routing Plan");
    items[n++] = item::text(
        2, 6, "Routing Plan ==    1       2       3       4       5       6       7       8");
    items[n++] = item::text(
        2, 7, "Priority     ==  1 2 3   1 2 3   1 2 3   1 2 3   1 2 3   1 2 3   1 2 3   1 2 3");
    constexpr std::array<std::string_view, routing::periods> kPeriods = {
        "Time-A : TRG=>", "Time-B : TRG=>", "Time-C : TRG=>", "Time-D : TRG=>"};
    for (int t = 0; t < routing::periods; ++t) {
        items[n++] = item::text(2, route_row(t, RouteColumn::trunk_group),
                                kPeriods[static_cast<std::size_t>(t)]);
        items[n++] = item::text(9, route_row(t, RouteColumn::modification), ": Mod=>");
    }
    items[n++] = item::fields();
    return items;
}();

// ARS Leading Digit.
namespace leading = ars_leading_layout;

constexpr auto kLeadingFields = [] {
    std::array<FieldDef, leading::lines * leading::fields_per_line> f{};
    constexpr int kFirstEntryRow[] = {5, 15};
    for (int h = 0; h < leading::plans_per_page; ++h)
        for (int e = 0; e < leading::fields_per_plan; ++e)
            f[static_cast<std::size_t>(ars_leading_field(h, e))] =
                e < leading::entries
                    ? field::bracketed(3 + 10 * (e % leading::fields_per_line),
                                       kFirstEntryRow[h] + e / leading::fields_per_line,
                                       leading::code_width, charset::toll_digits, prompt::numeric,
                                       ars_help(screen_number::ars_leading_digit, 1))
                    : field::placeholder();
    return f;
}();

constexpr std::array kLeadingItems = {
    item::text(1, 1, "ARS Leading Digit"),
    item::text(1, leading::first_plan_row, "Routing Plan No. "),
    item::text(1, leading::second_plan_row, "Routing Plan No. "),
    item::fields(),
};

}  // namespace

// The cells start empty: the screens are filled before they are shown.
constexpr ScreenDef ars_mode_time_modify_screen =
    field::screen(ars_mode_shape, kModeItems, kModeFields);

constexpr ScreenDef ars_routing_plan_screen =
    field::screen(ars_routing_shape, kRoutingItems, kRoutingFields);

constexpr ScreenDef ars_leading_digit_screen =
    field::screen(ars_leading_shape, kLeadingItems, kLeadingFields);

}  // namespace e7700
