// SPDX-License-Identifier: MIT
// Flexible Keys 1, Flexible Keys 2 and DSS layouts. The object's number (the jack's "%02d" at
// column 10, the console's "%01d" at column 9, on row 3) is written by the screen modules.
//
// Flexible Keys 1: the CO keys at columns 25 (CO01-CO12) and 50 (CO13-CO24) of rows 8-19, all
// kinds (type 6), help page 9 item 1.
// Flexible Keys 2: PF keys (type 8) at column 12 of rows 4-15, names "[..........]" at column 43
// of rows 4-13 (help page 10, items 1 and 2); the one-touch numbers "[................]" at
// columns 13, 38 and 63 of rows 18-21 (help item 1).
// DSS: the DSS jack and the pair jack ("Disable " / "Jack[nn]", type 9) at column 20 of rows 5
// and 6; DSS keys (type 7) at columns 10 and 36 and PF keys (type 8) at column 61 of rows 8-23;
// help page 11 item 1.
#include "forms/tables/flexible_keys.h"

#include <array>
#include <string_view>

#include "forms/tables/charsets.h"
#include "forms/tables/field_builders.h"
#include "forms/tables/option_lists.h"

namespace e7700 {
namespace {

using std::string_view_literals::operator""sv;

// A key cell before any data is loaded: a one-touch key without a number.
constexpr std::string_view kNoKey = "02/ /                ";
// An option number, a slash and two blanks where the jack number goes. Option 0 is the "Disable "
// form, so a jack starts out disabled.
constexpr std::string_view kNoJack = "0/  ";
// As wide as the entry made by one_touch_number; the two widths must change together.
constexpr std::string_view kNoNumber = "                ";

// Every key field on the three screens offers the same list of kinds. Only the field type passed
// in tells an unrestricted key from the two restricted sorts, so that argument is what to check
// when a key accepts the wrong kinds.
constexpr FieldDef key(FieldType type, int column, int row, field::Help help) {
    return field::with_options(type, column, row, options::flexible_key_kinds, help);
}

// --- Flexible Keys 1 ---

namespace fk1 {

namespace layout = flexible_keys_1_layout;

constexpr field::Help kHelp{screen_number::flexible_keys_1, 1};

// The longest labels have 10 characters and, drawn from column 14, end at column 23. The key
// fields start at column 25, so there is no room for a longer text.
constexpr std::array kLeftLabels = {
    "CO01"sv,       "CO02"sv,       "CO03"sv,       "CO04"sv,       "CO05(DSS1)"sv, "CO06(DSS2)"sv,
    "CO07(DSS3)"sv, "CO08(DSS4)"sv, "CO09(DSS5)"sv, "CO10(DSS6)"sv, "CO11(DSS7)"sv, "CO12(DSS8)"sv,
};
constexpr std::array kRightLabels = {
    "CO13"sv, "CO14"sv, "CO15"sv, "CO16"sv, "CO17"sv, "CO18"sv,
    "CO19"sv, "CO20"sv, "CO21"sv, "CO22"sv, "CO23"sv, "CO24"sv,
};

// The size is two headings, two labels for each of the 12 lines and the fields item, 27 in all. It
// must match what the body writes: an array too small stops the build, while one too large leaves
// an empty item at the end without any error.
constexpr auto kItems = [] {
    std::array<ScreenItem, 2 + 2 * layout::lines + 1> items{};
    std::size_t next = 0;
    items[next++] = item::text(1, 1, "Flexible Keys 1");
    items[next++] = item::text(1, kObjectNumberRow, "Jack No.   ");
    for (int r = 0; r < layout::lines; ++r) {
        items[next++] = item::text(14, layout::first_row + r, kLeftLabels[std::size_t(r)]);
        items[next++] = item::text(45, layout::first_row + r, kRightLabels[std::size_t(r)]);
    }
    // next is not advanced because this is the last slot.
    items[next] = item::fields();
    return items;
}();

// Fields run across the rows, not down the CO numbers: field 2r is CO key r + 1 and field 2r + 1
// is key r + 13. With r = 4, fields 8 and 9 are CO05 and CO17, both on row 12.
constexpr auto kFields = [] {
    std::array<FieldDef, layout::lines * layout::fields_per_line> fields{};
    for (int r = 0; r < layout::lines; ++r) {
        const int row = layout::first_row + r;
        // The index 2 * r holds only while the layout has two fields a line.
        fields[std::size_t(2 * r)] = key(FieldType::flexible_key, 25, row, kHelp);
        fields[std::size_t(2 * r + 1)] = key(FieldType::flexible_key, 50, row, kHelp);
    }
    return fields;
}();

// The size is taken from kFields, so there is one starting text for each field whatever the layout
// becomes.
constexpr auto kInitialCells = [] {
    std::array<std::string_view, kFields.size()> cells{};
    cells.fill(kNoKey);
    return cells;
}();

}  // namespace fk1

// --- Flexible Keys 2 ---

namespace fk2 {

namespace layout = flexible_keys_2_layout;

constexpr field::Help help(int item) {
    return {screen_number::flexible_keys_2, item};
}

// The blank in "(F1 )" keeps every label at 9 characters, so the closing brackets line up at
// column 10, just short of the key fields at column 12.
constexpr std::array kPfLabels = {
    "PF01(F1 )"sv, "PF02(F2 )"sv, "PF03(F3 )"sv, "PF04(F4 )"sv, "PF05(F5 )"sv, "PF06(F6 )"sv,
    "PF07(F7 )"sv, "PF08(F8 )"sv, "PF09(F9 )"sv, "PF10(F10)"sv, "PF11(F11)"sv, "PF12(F12)"sv,
};
constexpr std::array kNameLabels = {
    "Name(F1 )"sv, "Name(F2 )"sv, "Name(F3 )"sv, "Name(F4 )"sv, "Name(F5 )"sv,
    "Name(F6 )"sv, "Name(F7 )"sv, "Name(F8 )"sv, "Name(F9 )"sv, "Name(F10)"sv,
};
// By column: SPD0-SPD3 at column 7, SPD4-SPD7 at 32, SPD8, SPD9, P-DL at 57.
constexpr std::array kNumberLabels = {
    "SPD0"sv, "SPD1"sv, "SPD2"sv, "SPD3"sv, "SPD4"sv, "SPD5"sv,
    "SPD6"sv, "SPD7"sv, "SPD8"sv, "SPD9"sv, "P-DL"sv,
};
constexpr std::array kNumberColumns = {13, 38, 63};  // entries; labels stand 6 to the left

// The three single texts counted in the size are the title and the two jack headings. The "-1"
// heading stands above the PF keys and names, the "-2" heading above the one-touch numbers.
constexpr auto kItems = [] {
    std::array<ScreenItem, 3 + layout::pf_keys + layout::names + layout::one_touch_numbers + 1>
        items{};
    std::size_t next = 0;
    items[next++] = item::text(1, 1, "Flexible Keys 2");
    items[next++] = item::text(1, kObjectNumberRow, "Jack No.   -1");
    for (int k = 0; k < layout::pf_keys; ++k)
        items[next++] = item::text(2, layout::first_key_row + k, kPfLabels[std::size_t(k)]);
    for (int n = 0; n < layout::names; ++n)
        items[next++] = item::text(32, layout::first_key_row + n, kNameLabels[std::size_t(n)]);
    items[next++] = item::text(1, layout::second_port_row, "Jack No.   -2");
    for (int n = 0; n < layout::one_touch_numbers; ++n) {
        const int column = n < 8 ? n / 4 : 2;
        const int line = n < 8 ? n % 4 : n - 8;
        items[next++] = item::text(kNumberColumns[std::size_t(column)] - 6,
                                   layout::first_number_row + line, kNumberLabels[std::size_t(n)]);
    }
    items[next] = item::fields();
    return items;
}();

// The charset allows the marks for pause, flash and secret as well as digits, and each mark uses
// one of the 16 characters.
constexpr FieldDef one_touch_number(int column, int row) {
    return field::bracketed(column, row, 16, charset::dial_with_marks, prompt::numeric, help(1));
}

// The whole grid is first filled with placeholders and then overwritten where a key, name or
// number stands. That order matters, since filling last would erase the real fields. PF11 and PF12
// have no name beside them, so their lines depend on placeholders to stay complete.
constexpr auto kFields = [] {
    std::array<FieldDef, layout::lines * layout::fields_per_line> fields{};
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = field::placeholder();
    // PF keys and names count from 1, hence the k - 1 in the row: PF12 is on row 4 + 11 = 15. The
    // one-touch numbers below count from 0.
    for (int k = 1; k <= layout::pf_keys; ++k)
        fields[std::size_t(pf_key_field(k))] = key(FieldType::flexible_key_more_restricted, 12,
                                                   layout::first_key_row + k - 1, help(1));
    for (int n = 1; n <= layout::names; ++n)
        fields[std::size_t(key_name_field(n))] = field::bracketed(
            43, layout::first_key_row + n - 1, 10, charset::comment, prompt::alphanumeric, help(2));
    for (int n = 0; n < layout::one_touch_numbers; ++n) {
        const int field = one_touch_field(n);
        const int column = field % layout::fields_per_line;
        const int line = field / layout::fields_per_line - layout::pf_keys;
        fields[std::size_t(field)] =
            one_touch_number(kNumberColumns[std::size_t(column)], layout::first_number_row + line);
    }
    return fields;
}();

// Only the PF keys and the one-touch numbers get a starting text. The cells of the names and
// placeholders keep an empty view.
constexpr auto kInitialCells = [] {
    std::array<std::string_view, kFields.size()> cells{};
    for (int k = 1; k <= layout::pf_keys; ++k) cells[std::size_t(pf_key_field(k))] = kNoKey;
    for (int n = 0; n < layout::one_touch_numbers; ++n)
        cells[std::size_t(one_touch_field(n))] = kNoNumber;
    return cells;
}();

}  // namespace fk2

// --- DSS ---

namespace dss {

namespace layout = dss_layout;

constexpr field::Help kHelp{screen_number::dss, 1};

// The first 16 labels go to the left column and the other 16 to the middle one, so the order here
// decides which key each label stands beside.
constexpr std::array kDssLabels = {
    "DSS01"sv, "DSS02"sv, "DSS03"sv, "DSS04"sv, "DSS05"sv, "DSS06"sv, "DSS07"sv, "DSS08"sv,
    "DSS09"sv, "DSS10"sv, "DSS11"sv, "DSS12"sv, "DSS13"sv, "DSS14"sv, "DSS15"sv, "DSS16"sv,
    "DSS17"sv, "DSS18"sv, "DSS19"sv, "DSS20"sv, "DSS21"sv, "DSS22"sv, "DSS23"sv, "DSS24"sv,
    "DSS25"sv, "DSS26"sv, "DSS27"sv, "DSS28"sv, "DSS29"sv, "DSS30"sv, "DSS31"sv, "DSS32"sv,
};
constexpr std::array kPfLabels = {
    "PF01"sv, "PF02"sv, "PF03"sv, "PF04"sv, "PF05"sv, "PF06"sv, "PF07"sv, "PF08"sv,
    "PF09"sv, "PF10"sv, "PF11"sv, "PF12"sv, "PF13"sv, "PF14"sv, "PF15"sv, "PF16"sv,
};

constexpr auto kItems = [] {
    std::array<ScreenItem, 4 + layout::dss_keys + layout::pf_keys + 1> items{};
    std::size_t next = 0;
    items[next++] = item::text(1, 1, "DSS");
    items[next++] = item::text(1, kObjectNumberRow, "DSS No.");
    items[next++] = item::text(3, layout::first_jack_row, "DSS  Jack No.=>");
    items[next++] = item::text(3, layout::first_jack_row + 1, "Pair Jack No.=>");
    // Each pass writes one row with two DSS labels and one PF label, so the number of DSS keys
    // must be twice the number of PF keys. Otherwise the item count would no longer match the
    // array size.
    for (int k = 0; k < layout::pf_keys; ++k) {
        const int row = layout::first_key_row + k;
        items[next++] = item::text(4, row, kDssLabels[std::size_t(k)]);
        // The right half starts 16 labels further on: row 8 shows DSS01 and DSS17, row 23 shows
        // DSS16 and DSS32.
        items[next++] = item::text(30, row, kDssLabels[std::size_t(layout::pf_keys + k)]);
        items[next++] = item::text(56, row, kPfLabels[std::size_t(k)]);
    }
    items[next] = item::fields();
    return items;
}();

// Placeholders go in first here too; they fill out the two jack lines, which have a real field
// only in their first position.
constexpr auto kFields = [] {
    std::array<FieldDef, layout::lines * layout::fields_per_line> fields{};
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = field::placeholder();
    for (int j = 0; j < 2; ++j)
        fields[std::size_t(j * layout::fields_per_line)] = field::with_options(
            FieldType::option_jack, 20, layout::first_jack_row + j, options::disable_jack, kHelp);
    // k counts from 1, as dss_key_field and dss_pf_key_field are called throughout. k = 1 places
    // DSS01, DSS17 and PF01 on row 8; k = 16 places DSS16, DSS32 and PF16 on row 23.
    for (int k = 1; k <= layout::pf_keys; ++k) {
        const int row = layout::first_key_row + k - 1;
        fields[std::size_t(dss_key_field(k))] =
            key(FieldType::flexible_key_restricted, 10, row, kHelp);
        fields[std::size_t(dss_key_field(layout::pf_keys + k))] =
            key(FieldType::flexible_key_restricted, 36, row, kHelp);
        // PF keys take the more restricted type, unlike the DSS keys on the same row.
        fields[std::size_t(dss_pf_key_field(k))] =
            key(FieldType::flexible_key_more_restricted, 61, row, kHelp);
    }
    return fields;
}();

// A jack cell and a key cell hold differently built texts, so each field must start with the one
// that suits its type.
constexpr auto kInitialCells = [] {
    std::array<std::string_view, kFields.size()> cells{};
    cells[kDssJackField] = kNoJack;
    cells[kPairJackField] = kNoJack;
    for (int k = 1; k <= layout::dss_keys; ++k) cells[std::size_t(dss_key_field(k))] = kNoKey;
    for (int k = 1; k <= layout::pf_keys; ++k) cells[std::size_t(dss_pf_key_field(k))] = kNoKey;
    return cells;
}();

}  // namespace dss

}  // namespace

// field::screen stops the build if the number of fields differs from the shape's grid. It compares
// only the count, so fields in the wrong order still compile.
constexpr ScreenDef flexible_keys_1_screen =
    field::screen(flexible_keys_1_shape, fk1::kItems, fk1::kFields, fk1::kInitialCells);
constexpr ScreenDef flexible_keys_2_screen =
    field::screen(flexible_keys_2_shape, fk2::kItems, fk2::kFields, fk2::kInitialCells);
// The three namespaces use the same table names. A kItems taken from the wrong one would still
// compile, because the items are not checked against the shape.
constexpr ScreenDef dss_screen =
    field::screen(dss_shape, dss::kItems, dss::kFields, dss::kInitialCells);

}  // namespace e7700
