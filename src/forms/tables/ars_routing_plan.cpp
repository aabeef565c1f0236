// SPDX-License-Identifier: MIT
// ARS Routing Plan layout: the plan and priority headings on rows 6 and 7, and per period a
// TRG row and a Mod row (9-10, 12-13, 15-16, 18-19) whose fields stand at column
// 19 + 8 (plan - 1) + 2 (priority - 1), under the priority digits. Help page 29, item 1.
#include "forms/tables/ars_routing_plan.h"

#include <array>
#include <string_view>

#include "forms/tables/field_builders.h"
#include "forms/tables/option_lists.h"

namespace e7700 {
namespace {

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
                    f[static_cast<std::size_t>(ars_route_field(t, p, k, c))] = field::plain(
                        19 + 8 * p + 2 * k, route_row(t, c), 1, charset::route_plan,
                        prompt::numeric, field::Help{screen_number::ars_routing_plan, 1});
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

}  // namespace

// The cells start empty: the screen is filled before it is shown.
constexpr ScreenDef ars_routing_plan_screen =
    field::screen(ars_routing_shape, kRoutingItems, kRoutingFields);

}  // namespace e7700
