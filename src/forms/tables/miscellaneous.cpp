// SPDX-License-Identifier: MIT
// Miscellaneous layout: the labels at column 1 (the slave's card type label at 21), each
// setting right of its "=>": the card types at column 33 of rows 3 and 4, the password at 14
// of row 5, the operator and manager jacks at 15 of rows 7-9, the local access priorities and
// the call hunting types under the numbers 1-8 of rows 11 and 14 (columns 29, 35, ... 71 of
// rows 12 and 15), the two switches at 33 of rows 17 and 18 and the Adjust Time inside its
// "[  :  ]" with AM/PM beside it on row 19. Help page 21: item 1 the card types, 2 the
// password, 3 the operators, 4 the manager, 5 local access, 6 call hunting, 7 SPD TRS
// Override, 8 CO Auto-Hold, 9 Adjust Time.
#include "forms/tables/miscellaneous.h"

#include <array>
#include <string_view>

#include "forms/tables/field_builders.h"
#include "forms/tables/option_lists.h"

namespace e7700 {
namespace {

namespace layout = miscellaneous_layout;

constexpr field::Help help(int item) {
    return {screen_number::miscellaneous, item};
}

constexpr int kFirstNumberColumn = 29;  // under the numbers 1-8
constexpr int kNumberStep = 6;

constexpr FieldDef card_type(FieldType type, int row) {
    return field::with_options(type, 33, row, options::expansion_slots, help(1));
}

constexpr FieldDef jack(int row, int help_item) {
    return field::with_options(FieldType::option_jack, 15, row, options::disable_jack,
                               help(help_item));
}

constexpr FieldDef priority(int k) {
    return field::bracketed(kFirstNumberColumn + kNumberStep * k, 12, 1, charset::one_to_eight,
                            prompt::numeric, help(5));
}

constexpr FieldDef hunting(int k) {
    return field::selecting(kFirstNumberColumn + kNumberStep * k, 15, options::dtcva, help(6));
}

constexpr auto kFields = [] {
    std::array<FieldDef, layout::lines * layout::fields_per_line> f{};
    for (FieldDef& d : f) d = field::placeholder();
    const auto at = [&f](MiscLine line, int place = 0) -> FieldDef& {
        return f[static_cast<std::size_t>(misc_field(line, place))];
    };
    at(MiscLine::master_card) = card_type(FieldType::selecting_unless_slave_only, 3);
    at(MiscLine::slave_card) = card_type(FieldType::selecting_unless_master_only, 4);
    at(MiscLine::password) =
        field::bracketed(14, 5, layout::password_width, charset::digits, prompt::numeric, help(2));
    at(MiscLine::operator_1) = jack(7, 3);
    at(MiscLine::operator_2) = jack(8, 3);
    at(MiscLine::manager) = jack(9, 4);
    for (int k = 0; k < layout::priorities; ++k) at(MiscLine::local_access, k) = priority(k);
    for (int k = 0; k < layout::groups; ++k) at(MiscLine::call_hunting, k) = hunting(k);
    at(MiscLine::spd_trs_override) = field::selecting(33, 17, options::disable_enable, help(7));
    at(MiscLine::auto_hold) = field::selecting(33, 18, options::disable_enable, help(8));
    f[misc_field(AdjustTimePart::hour)] =
        field::plain(34, 19, 2, charset::digits, prompt::numeric, help(9));
    f[misc_field(AdjustTimePart::minute)] =
        field::plain(37, 19, 2, charset::digits, prompt::numeric, help(9));
    f[misc_field(AdjustTimePart::am_pm)] = field::selecting(41, 19, options::am_pm, help(9));
    return f;
}();

// A card code that matches no option keeps the text its cell has: the first option until
// then.
constexpr auto kInitialCells = [] {
    std::array<std::string_view, kFields.size()> cells{};
    cells[misc_field(MiscLine::master_card)] = "0";
    cells[misc_field(MiscLine::slave_card)] = "0";
    return cells;
}();

constexpr std::array kItems = {
    item::text(1, 1, "Miscellaneous"),
    item::text(1, 3, "Expansion Card Type (Master) =>"),
    item::text(21, 4, "(Slave ) =>"),
    item::text(1, 5, "Password =>"),
    item::text(1, 7, "Operator-1 =>"),
    item::text(1, 8, "Operator-2 =>"),
    item::text(1, 9, "Manager    =>"),
    item::text(1, 11, "Local Access => Priority =  1     2     3     4     5     6     7     8"),
    item::text(17, 12, "TRG No.  ="),
    item::text(1, 14, "Call Hunting => EXG No.  =  1     2     3     4     5     6     7     8"),
    item::text(1, 17, "SPD TRS Override             =>"),
    item::text(1, 18, "CO Auto-Hold by Push DSS-Key =>"),
    item::text(1, 19, "Adjust Time                  => [  :  ]"),
    item::fields(),
};

}  // namespace

constexpr ScreenDef miscellaneous_screen =
    field::screen(miscellaneous_shape, kItems, kFields, kInitialCells);

}  // namespace e7700
