// SPDX-License-Identifier: MIT
// CO Line Groups layout: three heading rows over columns 8-71, the trunk group numbers "%3d" at
// column 6 of rows 8-15 (written by the screen module), and per row the intercept destinations
// day (10) and night (20), the flash (31), pause (40) and DSC (48) times and the four host-PBX
// access codes (55, 60, 65, 70). Help page 4: item 1 both intercepts, 2-4 the times, 5 the
// access codes.
#include "forms/tables/co_line_groups.h"

#include <array>
#include <string_view>

#include "forms/grid.h"
#include "forms/key_sets.h"
#include "forms/tables/field_builders.h"
#include "forms/tables/option_lists.h"

namespace e7700 {
namespace {

namespace layout = co_line_groups_layout;

constexpr int kRow = layout::first_row;

constexpr field::Help help(int item) {
    return {screen_number::co_line_groups, item};
}

// " Disable " or "EXT[nnnn]": an extension or floating number, on every row.
constexpr FieldDef intercept(int column) {
    FieldDef f = field::selecting(column, kRow, options::disable_ext, help(1));
    f.type = FieldType::option_number;
    return f;
}

constexpr FieldDef access_code(int column) {
    return field::bracketed(column, kRow, 2, charset::toll_digits, prompt::numeric, help(5));
}

constexpr std::array<FieldDef, layout::fields_per_line> kLine = {
    intercept(10),                                                     // Intercept EXT No, Day
    intercept(20),                                                     // Intercept EXT No, Night
    field::selecting(31, kRow, options::flash_times, help(2)),         // Flash Time (msec)
    field::selecting(40, kRow, options::seconds_1_5_to_4_5, help(3)),  // Pause Time (sec)
    field::selecting(48, kRow, options::seconds_1_5_4_0, help(4)),     // DSC Time (sec)
    access_code(55),                                                   // PBX Access 1
    access_code(60),                                                   // PBX Access 2
    access_code(65),                                                   // PBX Access 3
    access_code(70),                                                   // PBX Access 4
};

constexpr auto kFields = grid_fields<layout::lines, layout::fields_per_line>(kLine, 1);
static_assert(kFields.size() == 72);

// Before any data is loaded: destinations disabled, the first option of every time, no access
// codes.
constexpr auto kInitialCells = [] {
    std::array<std::string_view, kFields.size()> cells{};
    for (int row = 0; row < layout::lines; ++row) {
        const auto at = [row](TrgColumn c) { return static_cast<std::size_t>(trg_field(row, c)); };
        cells[at(TrgColumn::intercept_day)] = "0/    ";
        cells[at(TrgColumn::intercept_night)] = "0/    ";
        for (TrgColumn c : {TrgColumn::flash_time, TrgColumn::pause_time, TrgColumn::dsc_time})
            cells[at(c)] = "0";
        for (TrgColumn c :
             {TrgColumn::access_1, TrgColumn::access_2, TrgColumn::access_3, TrgColumn::access_4})
            cells[at(c)] = "  ";
    }
    return cells;
}();

constexpr std::array kItems = {
    item::text(1, 1, "CO Line Groups (TRG)"),
    item::text(8, 4, "T"),
    item::text(16, 4, "Intercept"),
    item::text(31, 4, "Flash"),
    item::text(39, 4, "Pause"),
    item::text(48, 4, "DSC"),
    item::text(59, 4, "PBX Access"),
    item::text(8, 5, "R"),
    item::text(17, 5, "EXT No"),
    item::text(31, 5, "Time"),
    item::text(39, 5, "Time"),
    item::text(47, 5, "Time"),
    item::text(8, 6, "G"),
    item::text(13, 6, "Day"),
    item::text(22, 6, "Night"),
    item::text(31, 6, "(msec)"),
    item::text(39, 6, "(sec)"),
    item::text(47, 6, "(sec)"),
    item::text(56, 6, "1"),
    item::text(61, 6, "2"),
    item::text(66, 6, "3"),
    item::text(71, 6, "4"),
    item::fields(),
};

}  // namespace

constexpr ScreenDef co_line_groups_screen =
    field::screen(co_line_groups_shape, kItems, kFields, kInitialCells);

}  // namespace e7700
