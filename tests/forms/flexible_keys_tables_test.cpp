// SPDX-License-Identifier: MIT
// The tables of Flexible Keys 1, Flexible Keys 2 and DSS: grids, key sets and strides, where
// the fields stand with their types and help items, and the screens drawn from cells as the
// layouts give them.
#include <gtest/gtest.h>

#include <string>

#include "forms/draw_screen.h"
#include "forms/key_sets.h"
#include "forms/tables/charsets.h"
#include "forms/tables/dss_consoles.h"
#include "forms/tables/flexible_keys_1.h"
#include "forms/tables/flexible_keys_2.h"
#include "forms/text_cells.h"
#include "forms_fixture.h"
#include "support/screen_tables.h"
#include "support/screen_text.h"

namespace e7700 {
namespace {

using testing::FormsTest;
using testing::trimmed_row;

// Checks the screen tables in two ways: first by reading the field definitions, then by filling
// cells with stored values, drawing the screen and comparing whole rows. The index functions turn
// a key number into a field number, so the expectations are written in key numbers and also test
// that mapping. In the drawing tests a key's value is an option number, a one-place setting and a
// number, parted by slashes, and the rows show how each is put into words.
TEST(FlexibleKeyTables, GridsKeySetsAndStrides) {
    struct Case {
        int screen;
        std::uint8_t key_set;
        std::size_t fields;
    };
    // The field counts are rows times columns: 12 by 2 for screen 9, 16 by 3 for screen 10 and 18
    // by 3 for screen 11, with places that hold no value counted too.
    const Case cases[] = {
        {9, key_set_id::jack_form, 24},
        {10, key_set_id::jack_form, 48},
        {11, key_set_id::dss_form, 54},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        const ScreenDef* def = testing::find_table(c.screen);
        // An assertion that stops the test, since the next lines read through the pointer.
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(def->key_set, c.key_set);
        EXPECT_EQ(def->fields.size(), c.fields);
        // The longest value is 21 characters, five for "01/ /" and sixteen for the number, and the
        // closing zero makes 22.
        EXPECT_EQ(def->cell_stride, 22);
        // One initial cell for each field, placeholders included, or cells and fields would no
        // longer share an index.
        EXPECT_EQ(def->initial_cells.size(), c.fields);
    }
    // Labels are padded to seven characters, so that a short one covers a longer one drawn before
    // it.
    EXPECT_EQ(key_sets[key_set_id::jack_form].strip[0], "JACK   ");
    EXPECT_EQ(key_sets[key_set_id::dss_form].strip[0], "DSS    ");
}

TEST(FlexibleKeyTables, FieldsStandWhereTheLayoutsPutThem) {
    struct Case {
        const ScreenDef& screen;
        int field;
        FieldType type;
        int column;  // entry column of typed fields, option column of the others
        int row;
        int help_item;
        std::string_view prompt;
    };
    const auto all = FieldType::flexible_key, restricted = FieldType::flexible_key_restricted,
               more = FieldType::flexible_key_more_restricted, t = FieldType::bracketed_entry,
               jack = FieldType::option_jack;
    // The cases take the first and last key of most columns, where a wrong step or offset shows.
    // CO keys fill a column downwards, so key 12 is in row 19 and key 13 is back in row 8 at
    // column 50. One-touch numbers run four to a column: 3 is in row 21, 4 is in row 18 at column
    // 38, and the kPdl field follows 9 in row 20.
    const Case cases[] = {
        {flexible_keys_1_screen, co_key_field(1), all, 25, 8, 1, prompt::select},
        {flexible_keys_1_screen, co_key_field(13), all, 50, 8, 1, prompt::select},
        {flexible_keys_1_screen, co_key_field(2), all, 25, 9, 1, prompt::select},
        {flexible_keys_1_screen, co_key_field(12), all, 25, 19, 1, prompt::select},
        {flexible_keys_1_screen, co_key_field(24), all, 50, 19, 1, prompt::select},
        {flexible_keys_2_screen, pf_key_field(1), more, 12, 4, 1, prompt::select},
        {flexible_keys_2_screen, pf_key_field(12), more, 12, 15, 1, prompt::select},
        {flexible_keys_2_screen, key_name_field(1), t, 43, 4, 2, prompt::alphanumeric},
        {flexible_keys_2_screen, key_name_field(10), t, 43, 13, 2, prompt::alphanumeric},
        {flexible_keys_2_screen, one_touch_field(0), t, 13, 18, 1, prompt::numeric},
        {flexible_keys_2_screen, one_touch_field(3), t, 13, 21, 1, prompt::numeric},
        {flexible_keys_2_screen, one_touch_field(4), t, 38, 18, 1, prompt::numeric},
        {flexible_keys_2_screen, one_touch_field(7), t, 38, 21, 1, prompt::numeric},
        {flexible_keys_2_screen, one_touch_field(8), t, 63, 18, 1, prompt::numeric},
        {flexible_keys_2_screen, one_touch_field(9), t, 63, 19, 1, prompt::numeric},
        {flexible_keys_2_screen, one_touch_field(kPdl), t, 63, 20, 1, prompt::numeric},
        {dss_screen, kDssJackField, jack, 20, 5, 1, prompt::select},
        {dss_screen, kPairJackField, jack, 20, 6, 1, prompt::select},
        {dss_screen, dss_key_field(1), restricted, 10, 8, 1, prompt::select},
        {dss_screen, dss_key_field(16), restricted, 10, 23, 1, prompt::select},
        {dss_screen, dss_key_field(17), restricted, 36, 8, 1, prompt::select},
        {dss_screen, dss_key_field(32), restricted, 36, 23, 1, prompt::select},
        {dss_screen, dss_pf_key_field(1), more, 61, 8, 1, prompt::select},
        {dss_screen, dss_pf_key_field(16), more, 61, 23, 1, prompt::select},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.screen.number) << " field " << c.field);
        const FieldDef& f = field_def(c.screen, static_cast<std::size_t>(c.field));
        EXPECT_EQ(f.type, c.type);
        // A bracketed entry is placed by its entry column and row, the option types by their
        // option column and row, so the check has to pick the pair that fits the type.
        const bool typed = c.type == FieldType::bracketed_entry;
        EXPECT_EQ(typed ? f.entry_column : f.option_column, c.column);
        EXPECT_EQ(typed ? f.entry_row : f.option_row, c.row);
        // The help page has the same number as the screen; the item chooses the place within it.
        EXPECT_EQ(f.help_page, c.screen.number);
        EXPECT_EQ(f.help_item, c.help_item);
        EXPECT_EQ(f.prompt, c.prompt);
    }
    EXPECT_EQ(field_def(flexible_keys_2_screen, key_name_field(1)).charset, charset::comment);
    // One-touch numbers take more than digits, as the value "0123456789*#-PFS" in the drawing test
    // shows; key names use the wider comment set.
    EXPECT_EQ(field_def(flexible_keys_2_screen, one_touch_field(0)).charset,
              charset::dial_with_marks);
}

// The cursor passes over everything that is not a value: the names of PF keys 11 and 12, the
// third column of the PF rows, the fourth place of the last one-touch row and the places beside
// the DSS jacks.
TEST(FlexibleKeyTables, PlacesWithoutAValueArePlaceholders) {
    const auto is_placeholder = [](const ScreenDef& s, int field) {
        return field_def(s, static_cast<std::size_t>(field)).type == FieldType::placeholder;
    };
    int placeholders = 0;
    // The boolean adds 1 for each placeholder among the 48 places.
    for (int f = 0; f < 48; ++f) placeholders += is_placeholder(flexible_keys_2_screen, f);
    // What remains after 12 PF keys, 10 names and 11 numbers is 15: two names, twelve places in
    // the third column and one in the last row. The total would also catch a placeholder put where
    // a value belongs.
    EXPECT_EQ(placeholders, 48 - 12 - 10 - 11);
    EXPECT_TRUE(is_placeholder(flexible_keys_2_screen, key_name_field(11)));
    EXPECT_TRUE(is_placeholder(flexible_keys_2_screen, 47));
    // In the two jack rows the value is the first of three places, fields 0 and 3, which leaves
    // these four empty.
    for (int f : {1, 2, 4, 5}) EXPECT_TRUE(is_placeholder(dss_screen, f));
}

class FlexibleKeyScreens : public FormsTest {
  protected:
    // Draws directly from the cells without any editing, so a row depends on the stored text and
    // the table alone.
    void draw(const ScreenDef& def, TextCells& cells) {
        draw_screen(console, state, def, cells.buffer(), {});
    }
};

TEST_F(FlexibleKeyScreens, FlexibleKeys1ShowsItsKeys) {
    // Keys that are not set below are drawn from their starting cells; CO17 shows as a pair of
    // empty brackets.
    TextCells cells(flexible_keys_1_screen);
    // "00/3/05" is drawn as S-CO[05]:TONE[3], so the last part goes into the first brackets and
    // the middle part into the tone.
    cells.set(static_cast<std::size_t>(co_key_field(1)), "00/3/05");
    // A blank middle part means that the option has no tone; the number 101 fills a four-place
    // extension field and shows as [101 ].
    cells.set(static_cast<std::size_t>(co_key_field(13)), "01/ /101             ");
    // A one-digit group still takes the space of two, "G-CO[4] ", so the colons line up with those
    // of S-CO.
    cells.set(static_cast<std::size_t>(co_key_field(5)), "07/2/4");
    // Option 02 shows its number in brackets with no word before it, at the full sixteen places.
    cells.set(static_cast<std::size_t>(co_key_field(12)), "02/ /9*123S45S       ");
    // Both later parts are empty, and this option is drawn as its word alone.
    cells.set(static_cast<std::size_t>(co_key_field(24)), "09/ /");
    draw(flexible_keys_1_screen, cells);
    EXPECT_EQ(trimmed_row(screen, 1).substr(0, 15), "Flexible Keys 1");
    EXPECT_EQ(trimmed_row(screen, 3), "Jack No.");
    EXPECT_EQ(trimmed_row(screen, 8),
              "             CO01       S-CO[05]:TONE[3]    CO13 DSS     :EXT[101 ]");
    EXPECT_EQ(trimmed_row(screen, 12),
              "             CO05(DSS1) G-CO[4] :TONE[2]    CO17 [                ]");
    EXPECT_EQ(trimmed_row(screen, 19), "             CO12(DSS8) [9*123S45S       ]  CO24 CONF");
    EXPECT_EQ(state.current_key_set, key_set_id::jack_form);
    // The strip puts the key's number before its label, so key 1 of this key set reads "1 JACK".
    EXPECT_EQ(trimmed_row(screen, 25).substr(0, 8), "1 JACK  ");
}

TEST_F(FlexibleKeyScreens, FlexibleKeys2ShowsKeysNamesAndNumbers) {
    TextCells cells(flexible_keys_2_screen);
    cells.set(static_cast<std::size_t>(pf_key_field(1)), "08/1/");
    cells.set(static_cast<std::size_t>(key_name_field(1)), "LINE ONE");
    // Sixteen characters fill the entry completely, which shows that the last one is not cut off.
    cells.set(static_cast<std::size_t>(one_touch_field(0)), "0123456789*#-PFS");
    cells.set(static_cast<std::size_t>(one_touch_field(kPdl)), "911             ");
    draw(flexible_keys_2_screen, cells);
    EXPECT_EQ(trimmed_row(screen, 3), "Jack No.   -1");
    EXPECT_EQ(trimmed_row(screen, 4), " PF01(F1 ) L-CO    :TONE[1]    Name(F1 ) [LINE ONE  ]");
    // Rows 14 and 15 end after the key itself, because keys 11 and 12 have placeholders where the
    // name would be.
    EXPECT_EQ(trimmed_row(screen, 14), " PF11(F11) [                ]");
    EXPECT_EQ(trimmed_row(screen, 15), " PF12(F12) [                ]");
    EXPECT_EQ(trimmed_row(screen, 17), "Jack No.   -2");
    EXPECT_EQ(trimmed_row(screen, 18),
              "      SPD0 [0123456789*#-PFS]  SPD4 [                ]  SPD8 [                ]");
    EXPECT_EQ(trimmed_row(screen, 20),
              "      SPD2 [                ]  SPD6 [                ]  P-DL [911             ]");
    // The last one-touch row stops after two numbers; its third place holds no value.
    EXPECT_EQ(trimmed_row(screen, 21), "      SPD3 [                ]  SPD7 [                ]");
}

TEST_F(FlexibleKeyScreens, DssShowsItsJacksAndKeys) {
    TextCells cells(dss_screen);
    // A jack cell has two parts instead of three: the option 1 and the number 05 are drawn as
    // Jack[05].
    cells.set(kDssJackField, "1/05");
    cells.set(static_cast<std::size_t>(dss_key_field(1)), "01/ /100             ");
    // Options 01 and 10 share the extension form and differ in the word, DSS or VTR.
    cells.set(static_cast<std::size_t>(dss_key_field(32)), "10/ /131             ");
    cells.set(static_cast<std::size_t>(dss_pf_key_field(16)), "04/ /");
    draw(dss_screen, cells);
    EXPECT_EQ(trimmed_row(screen, 1).substr(0, 4), "DSS ");
    EXPECT_EQ(trimmed_row(screen, 3), "DSS No.");
    EXPECT_EQ(trimmed_row(screen, 5), "  DSS  Jack No.=>  Jack[05]");
    // The pair jack was not set, and its starting cell is drawn as Disable.
    EXPECT_EQ(trimmed_row(screen, 6), "  Pair Jack No.=>  Disable");
    EXPECT_EQ(trimmed_row(screen, 8),
              "   DSS01 DSS     :EXT[100 ]  DSS17 [                ]  PF01 [                ]");
    EXPECT_EQ(trimmed_row(screen, 23),
              "   DSS16 [                ]  DSS32 VTR     :EXT[131 ]  PF16 FWD/DND");
    EXPECT_EQ(trimmed_row(screen, 25).substr(0, 8), "1 DSS   ");
}

}  // namespace
}  // namespace e7700
