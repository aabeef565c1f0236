// SPDX-License-Identifier: MIT
// The tables of the System, Toll Restriction, ARS and Aux. Ports menus' screens, Additional
// Function and Caller ID: each screen's number, key set, field count and cell stride as the
// screen list gives them, and help that opens on a page holding the field's item. Over every
// table of the tool: fields that stand apart from each other and from the static texts.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "forms/help.h"
#include "forms/help_book.h"
#include "forms/key_sets.h"
#include "forms/tables/additional_function.h"
#include "forms/tables/administration.h"
#include "forms/tables/ars_leading_digit.h"
#include "forms/tables/ars_mode_time_modify.h"
#include "forms/tables/ars_routing_plan.h"
#include "forms/tables/caller_id.h"
#include "forms/tables/disa.h"
#include "forms/tables/flexible_numbering.h"
#include "forms/tables/miscellaneous.h"
#include "forms/tables/music_paging.h"
#include "support/screen_tables.h"

namespace e7700 {
namespace {

// Checks screen tables as plain data, without running an editor. Each Listed row gives the
// expected values for one screen, and testing::find_table fetches the table to hold against it by
// screen number. One test goes further and walks all numbers from 0 to 65, using field_cells to
// lay out the places a field covers and cell_length to size its stored text. The remaining tests
// pin the functions that turn a line, column or setting into a field index, by looking up the
// field at that index and checking its place, type or help item.
struct Listed {
    int number;
    std::uint8_t key_set;
    std::size_t fields;
    std::uint16_t stride;
    std::string_view title;
};

// The field counts include placeholders: screen 17 has 60 fields of which 7 are hidden, and screen
// 21 has 88 of which 61 are. A setting added to or taken from a table changes its row here only if
// the grid itself grows or shrinks.
constexpr Listed kSystemScreens[] = {
    {13, key_set_id::form, 16, 10, "Day/Night"},
    {14, key_set_id::copy_form, 72, 2, "Class of Service"},
    {15, key_set_id::paged_form_no_copy, 40, 25, "Speed Dial"},
    {16, key_set_id::form, 9, 17, "Absent Message"},
    {17, key_set_id::form, 60, 4, "Flexible Numbering"},
    {18, key_set_id::form, 40, 11, "Account Code/Special Carrier"},
    {19, key_set_id::form, 15, 4, "Timer"},
    {20, key_set_id::form, 14, 17, "Voice Mail"},
    {21, key_set_id::form, 88, 8, "Miscellaneous"},
    {22, key_set_id::form, 7, 3, "System Time"},
    {23, key_set_id::menu, 2, 17, "Version"},
    {25, key_set_id::form, 100, 8, "TRS Deny"},
    {26, key_set_id::form, 25, 8, "TRS Exception"},
    {28, key_set_id::form, 26, 21, "ARS Mode/Time/Modify Data"},
    {29, key_set_id::form, 192, 2, "ARS Routing Plan"},
    {30, key_set_id::paged_form_no_copy, 112, 8, "ARS Leading Digit"},
    {32, key_set_id::form, 14, 5, "Music & Paging"},
    {33, key_set_id::form, 22, 5, "Administration & SMDR & MODEM"},
    {34, key_set_id::form, 28, 5, "DISA"},
    {35, key_set_id::form, 320, 2, "Additional Function"},
    {36, key_set_id::paged_form, 20, 16, "Caller ID"},
};

TEST(SystemTables, NumbersKeySetsFieldsAndStrides) {
    for (const Listed& s : kSystemScreens) {
        SCOPED_TRACE(s.number);
        const ScreenDef* def = testing::find_table(s.number);
        // A fatal check, since the lines below read through the pointer. It ends the whole test,
        // so the screens after this one are not looked at.
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(def->number, s.number);
        EXPECT_EQ(def->key_set, s.key_set);
        // The table holds its own strip, which has to agree with the one its key set names;
        // changing the key set alone fails here.
        EXPECT_EQ(def->strip, key_sets[s.key_set].strip);
        EXPECT_EQ(def->fields.size(), s.fields);
        EXPECT_EQ(def->cell_stride, s.stride);
        ASSERT_FALSE(def->items.empty());
        EXPECT_EQ(def->items[0].text, s.title);
        EXPECT_EQ(def->items[0].column, 1);
        EXPECT_EQ(def->items[0].row, 1);
    }
}

// The cells a field's text occupies, by its type; empty for a hidden field.
std::vector<std::pair<int, int>> field_cells(const FieldDef& f) {
    // Cells are pairs of column and row, both counted from 1 as the field definitions count them.
    // A type that falls to the default gives no cells, and so can neither collide nor break the
    // screen bounds.
    std::vector<std::pair<int, int>> cells;
    switch (f.type) {
        case FieldType::bracketed_entry:
            // The brackets take one cell on either side of the text. An entry at column 20 of
            // width 3 covers columns 19 to 23, the loop's upper end being inclusive.
            for (int c = f.entry_column - 1; c <= f.entry_column + f.width; ++c)
                cells.emplace_back(c, f.entry_row);
            break;
        case FieldType::plain_entry:
        case FieldType::static_list:  // a menu's number entry
            for (int c = f.entry_column; c < f.entry_column + f.width; ++c)
                cells.emplace_back(c, f.entry_row);
            break;
        case FieldType::selecting:
        case FieldType::selecting_unless_slave_only:
        case FieldType::selecting_unless_master_only:
        case FieldType::option_jack:
        case FieldType::time_of_day:
        case FieldType::hour:
        case FieldType::option_number:
        case FieldType::option_number_per_unit:
        case FieldType::flexible_key:
        case FieldType::flexible_key_restricted:
        case FieldType::flexible_key_more_restricted:
            // One less than the stride is the room for the option text: a stride of 12 at column
            // 30 covers columns 30 to 40, eleven cells.
            for (int c = f.option_column; c < f.option_column + f.option_stride - 1; ++c)
                cells.emplace_back(c, f.option_row);
            break;
        default:
            break;
    }
    return cells;
}

// The characters of a field's cell text.
int cell_length(const FieldDef& f) {
    // This is the length of the value as stored, not as shown. A type without a case of its own
    // gives 0, which passes the stride check for every stride above 0, so a new type with a longer
    // cell text needs its case here.
    switch (f.type) {
        case FieldType::bracketed_entry:
        case FieldType::plain_entry:
            return f.width;
        case FieldType::selecting:
        case FieldType::selecting_unless_slave_only:
        case FieldType::selecting_unless_master_only:
            // A selector stores the index of its option in digits. Ten options need only 0 to 9,
            // while an eleventh brings index 10 and a second digit.
            return f.options.size() > 10 ? 2 : 1;
        case FieldType::option_jack:
            return 4;  // "1/nn"
        case FieldType::time_of_day:
            return 9;  // "1/hh:mm/p"
        case FieldType::hour:
            return 6;  // "1/hh/p"
        default:
            return 0;
    }
}

// Every table of every screen, the menus' and the engineering tools' too.
TEST(ScreenTables, FieldsStandApartFromEachOtherAndFromTheTexts) {
    int tables = 0;
    // A number without a table is passed over here so that the others are still checked; the count
    // after the loop, 66 for 0 to 65, then reports it.
    for (int number = 0; number <= 65; ++number) {
        const ScreenDef* table = testing::find_table(number);
        if (table == nullptr) continue;
        ++tables;
        SCOPED_TRACE(number);
        const ScreenDef& def = *table;
        // Maps each occupied cell to what occupies it. The texts go in first, so a field laid over
        // a label is reported with that label's text.
        std::map<std::pair<int, int>, std::string> taken;
        for (const ScreenItem& it : def.items) {
            if (it.kind != ItemKind::text) continue;
            // Only the characters other than blanks claim a cell, so a field may lie in a gap left
            // inside a longer text.
            for (std::size_t i = 0; i < it.text.size(); ++i)
                if (it.text[i] != ' ')
                    taken[{it.column + static_cast<int>(i), it.row}] = std::string(it.text);
        }
        for (std::size_t i = 0; i < def.fields.size(); ++i) {
            const FieldDef& f = def.fields[i];
            for (const auto& at : field_cells(f)) {
                EXPECT_GE(at.first, 1);
                EXPECT_LE(at.first, 80);
                // Fields keep to rows 3 to 23, which leaves the two top rows and row 24 free of
                // them.
                EXPECT_GE(at.second, 3);
                EXPECT_LE(at.second, 23);
                // When the cell is already taken, emplace keeps the first owner and returns it,
                // which is how the message can name both sides of the collision.
                const auto [it, fresh] = taken.emplace(at, "field " + std::to_string(i));
                EXPECT_TRUE(fresh) << "field " << i << " at " << at.first << "," << at.second
                                   << " covers " << it->second;
            }
            // The text and its terminator fit the cell.
            if (def.cell_stride > 0) {
                // Strictly less, because the terminator needs a byte too: a width of 3 fits a
                // stride of 4, and a width of 4 does not.
                EXPECT_LT(cell_length(f), def.cell_stride) << "field " << i;
            }
        }
    }
    EXPECT_EQ(tables, 66) << "every number has its table";
}

TEST(SystemTables, EveryFieldsHelpOpensOnItsItem) {
    const auto book = help_book();
    for (const Listed& s : kSystemScreens) {
        SCOPED_TRACE(s.number);
        const ScreenDef& def = *testing::find_table(s.number);
        for (std::size_t i = 0; i < def.fields.size(); ++i) {
            const FieldDef& f = def.fields[i];
            if (f.type == FieldType::placeholder) continue;
            EXPECT_EQ(f.help_page, s.number) << "field " << i;
            // A screen's help may run over several pages, so the lookup takes the item as well as
            // the page number. It gives a position in the book, not a page number, hence the
            // separate check of the page's id.
            const HelpPage& page =
                book[static_cast<std::size_t>(find_help_page(f.help_page, f.help_item))];
            EXPECT_EQ(page.id, s.number) << "field " << i;
            EXPECT_TRUE(page.holds(f.help_item)) << "field " << i;
        }
    }
}

TEST(SystemTables, FlexibleNumberingReadsItsGridRowByRow) {
    struct Case {
        int field;
        std::optional<int> feature;
    };
    // The grid is three columns of 20 features, while fields count along the rows. Field 28 is row
    // 9, column 1, both from 0, so its feature is 1 * 20 + 9 + 1 = 30. Field 41 is row 13, column
    // 2, which would be 54, past the last feature, 53.
    const Case cases[] = {{0, 1},
                          {1, 21},
                          {2, 41},
                          {28, 30},
                          {48, 17},
                          {38, 53},
                          {41, std::nullopt},
                          {59, std::nullopt},
                          {57, 20}};
    const ScreenDef& def = *testing::find_table(17);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(flexible_numbering_feature(c.field), c.feature);
        const FieldDef& f = def.fields[static_cast<std::size_t>(c.field)];
        if (c.feature) {
            // The two functions must be inverses wherever a feature exists.
            EXPECT_EQ(flexible_numbering_field(*c.feature), c.field);
            // Features 1 to 16 take two characters, digits only; from 17 on they take three, with
            // * and # allowed as well.
            EXPECT_EQ(f.width, *c.feature <= 16 ? 2 : 3);
            EXPECT_EQ(f.charset, *c.feature <= 16 ? "0123456789" : "0123456789*#");
        } else {
            EXPECT_EQ(f.type, FieldType::placeholder);
        }
    }
    int hidden = 0;
    // The comparison adds 1 or 0. Features 54 to 60 would fill the rest of the grid, which makes
    // seven placeholders.
    for (const FieldDef& f : def.fields) hidden += f.type == FieldType::placeholder;
    EXPECT_EQ(hidden, 7);
}

// Where the grids of the screens with rows of different settings put a field: the column and
// row of its text (entry or option place) and its type.
TEST(SystemTables, GridsWithMixedLinesPlaceEachSetting) {
    struct Case {
        int screen;
        int field;
        int column;
        int row;
        FieldType type;
    };
    using T = FieldType;
    // The indexes come from the same functions that other code can call, not from bare numbers, so
    // a wrong index and a wrongly placed field both show up here.
    const Case cases[] = {
        {21, misc_field(MiscLine::master_card), 33, 3, T::selecting_unless_slave_only},
        {21, misc_field(MiscLine::slave_card), 33, 4, T::selecting_unless_master_only},
        {21, misc_field(MiscLine::password), 14, 5, T::bracketed_entry},
        {21, misc_field(MiscLine::manager), 15, 9, T::option_jack},
        {21, misc_field(MiscLine::local_access, 7), 71, 12, T::bracketed_entry},
        {21, misc_field(MiscLine::call_hunting, 1), 35, 15, T::selecting},
        {21, misc_field(MiscLine::auto_hold), 33, 18, T::selecting},
        {21, misc_field(AdjustTimePart::minute), 37, 19, T::plain_entry},
        {21, misc_field(AdjustTimePart::am_pm), 41, 19, T::selecting},
        {28, ars_time_field(3), 36, 9, T::hour},
        {28, ars_rule_field(1, RuleColumn::add), 48, 12, T::bracketed_entry},
        {29, ars_route_field(0, 0, 0, RouteColumn::trunk_group), 19, 9, T::plain_entry},
        {29, ars_route_field(1, 7, 2, RouteColumn::modification), 79, 13, T::plain_entry},
        {29, ars_route_field(3, 2, 1, RouteColumn::trunk_group), 37, 18, T::plain_entry},
        {30, ars_leading_field(0, 9), 13, 6, T::bracketed_entry},
        {30, ars_leading_field(1, 49), 13, 21, T::bracketed_entry},
        {32, music_field(MusicField::bgm), 48, 7, T::bracketed_entry},
        {32, pager_field(3, PagerColumn::number), 42, 15, T::bracketed_entry},
        {32, pager_field(0, PagerColumn::bgm), 52, 12, T::selecting},
        {33, admin_field(AdminField::modem_number), 26, 4, T::bracketed_entry},
        {33, port_field(PortSetting::parity, 0), 38, 9, T::selecting_unless_slave_only},
        {33, port_field(PortSetting::baud_rate, 1), 50, 13, T::selecting_unless_master_only},
        {33, admin_field(AdminField::duration_out), 50, 16, T::selecting},
        {33, admin_field(AdminField::skip_perforation), 51, 19, T::bracketed_entry},
        {34, disa_field(DisaField::ogm2_number), 46, 5, T::bracketed_entry},
        {34, user_field(3, UserColumn::cos), 54, 13, T::bracketed_entry},
        {34, recording_time_field(2), 50, 17, T::selecting},
        {34, disa_field(DisaField::talking_mode), 49, 21, T::selecting},
        {35, fnc_field(0, 16), 22, 4, T::selecting},
        {35, fnc_field(6, 16), 22, 10, T::selecting},  // COS3
        {35, fnc_field(19, 1), 67, 23, T::selecting},
        {36, caller_field(9, CallerColumn::name), 43, 17, T::bracketed_entry},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.screen << " field " << c.field);
        const FieldDef& f =
            testing::find_table(c.screen)->fields[static_cast<std::size_t>(c.field)];
        EXPECT_EQ(f.type, c.type);
        // Entries and selectors keep their place in different members, so the type decides which
        // pair is compared. The expected type is used for this, and a table with another type has
        // already failed the check above.
        const bool entry = c.type == T::bracketed_entry || c.type == T::plain_entry;
        EXPECT_EQ(entry ? f.entry_column : f.option_column, c.column);
        EXPECT_EQ(entry ? f.entry_row : f.option_row, c.row);
    }
}

// FNC 16 is the leftmost switch of a line; each switch's help is the item of its FNC number.
TEST(SystemTables, AdditionalFunctionSwitchesFollowTheFncHeading) {
    const ScreenDef& def = *testing::find_table(35);
    for (int line : {0, 7, 19}) {
        for (int fnc = 1; fnc <= 16; ++fnc) {
            SCOPED_TRACE(::testing::Message() << "line " << line << " FNC " << fnc);
            const FieldDef& f = def.fields[static_cast<std::size_t>(fnc_field(line, fnc))];
            // Columns run against the FNC numbers, three apart: FNC 16 stands at 22, FNC 15 at 25
            // and FNC 1 at 22 + 3 * 15 = 67. An index that counted upwards would pass the row
            // check and fail this one.
            EXPECT_EQ(f.option_column, 22 + 3 * (16 - fnc));
            EXPECT_EQ(f.option_row, 4 + line);
            EXPECT_EQ(f.help_item, fnc);
        }
    }
}

TEST(SystemTables, HiddenFieldsFillTheShortLines) {
    const auto hidden = [](int screen) {
        int n = 0;
        for (const FieldDef& f : testing::find_table(screen)->fields)
            n += f.type == FieldType::placeholder;
        return n;
    };
    // Eleven lines of 8 make 88 fields. The sum in parentheses is the 27 that are shown, which
    // leaves 61 hidden.
    EXPECT_EQ(hidden(21), 11 * 8 - (6 + 8 + 8 + 2 + 3));
    EXPECT_EQ(hidden(28), 5);
    // Of the 112 fields, 12 are hidden and 100 are left for entries. The last check takes index 50
    // of the first group, just past 49, and expects a placeholder there.
    EXPECT_EQ(hidden(30), 12);
    EXPECT_EQ(hidden(32), 3);
    EXPECT_EQ(hidden(33), 6);
    EXPECT_EQ(hidden(34), 10);
    EXPECT_EQ(
        testing::find_table(30)->fields[static_cast<std::size_t>(ars_leading_field(0, 50))].type,
        FieldType::placeholder);
}

}  // namespace
}  // namespace e7700
