// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "forms/dialogs.h"
#include "forms/draw_screen.h"
#include "forms/key_sets.h"
#include "forms/page_loop.h"
#include "forms/tables/charsets.h"
#include "forms/tables/co_line_setting.h"
#include "forms/tables/option_lists.h"
#include "forms_fixture.h"

namespace e7700 {
namespace {

using testing::FormsTest;

// Checks how the cursor moves between the fields of a page and which keys end it, on small
// generated grids and once on the CO line screen. Grid builds a ScreenDef over its own vector of
// fields; the Navigate tests hand that to navigate directly, without a console. The PageLoopTest
// cases queue their keys with type() first and then call edit_screen, which consumes them, so the
// queue has to end with a key that leaves the page. They then compare the returned key, the
// updated field index, the cell texts and the drawn characters.
constexpr ScreenItem kFieldsOnly[] = {item::fields()};

// A grid of lines x per_line two-digit entry fields; `types` overrides some fields' types.
struct Grid {
    Grid(int lines, int per_line, std::uint8_t key_set = key_set_id::paged_form)
        : lines(lines), per_line(per_line) {
        for (int i = 0; i < lines * per_line; ++i) {
            FieldDef f{};
            f.type = FieldType::bracketed_entry;
            // Fields stand six columns apart and lines one row apart. Index 13 with ten per line
            // gives column 5 + 6 * 3 = 23 and row 3 + 1 = 4.
            f.entry_column = static_cast<std::uint8_t>(5 + 6 * (i % per_line));
            f.entry_row = static_cast<std::uint8_t>(3 + i / per_line);
            // Entry and option positions coincide, so a field whose type is changed later stays in
            // its place.
            f.option_column = f.entry_column;
            f.option_row = f.entry_row;
            f.width = 2;
            f.option_stride = 8;
            f.options = options::disable_enable;
            f.charset = charset::digits;
            fields.push_back(f);
        }
        def.items = kFieldsOnly;
        // Assigned only once the vector is full, since push_back can move the elements. The def
        // looks at this vector, which is how later set_type calls reach navigate and edit_screen.
        def.fields = fields;
        def.key_set = key_set;
        def.strip = key_sets[key_set].strip;
        // Room for seven characters and the terminator.
        def.cell_stride = 8;
    }
    void set_type(int i, FieldType type) {
        fields[static_cast<std::size_t>(i)].type = type;
        // For a selecting field the width counts choices, not characters; 2 matches Disable and
        // Enable.
        if (type != FieldType::bracketed_entry) fields[static_cast<std::size_t>(i)].width = 2;
    }
    int lines, per_line;
    std::vector<FieldDef> fields;
    ScreenDef def{};
};

struct Move {
    const char* name;
    int from;
    KeyCode key;
    int to;
};

TEST(Navigate, MovesOnATwelveByTenGrid) {
    Grid grid(12, 10);
    // Expected indices wrap at 120 fields: down from 113 gives 123, which comes round to 3, and
    // right from 9 simply enters the next line at 10.
    const Move moves[] = {
        {"down from line 12 to line 1", 113, KEY_DOWN, 3},
        {"up from line 1 to line 12", 3, KEY_UP, 113},
        {"down within", 3, KEY_DOWN, 13},
        {"enter on the last goes to the first", 119, KEY_ENTER, 0},
        {"tab", 5, KEY_TAB, 6},
        {"right", 9, KEY_RIGHT, 10},
        {"left from the first goes to the last", 0, KEY_LEFT, 119},
        {"shift+tab", 10, KEY_SHIFT_TAB, 9},
        {"other keys stay", 42, KEY_F5, 42},
    };
    for (const Move& m : moves) {
        int current = m.from;
        // The key comes back unchanged even when it moves nothing; the result of the move is in
        // current.
        EXPECT_EQ(navigate(grid.def, m.key, current, 12, 10, {}), m.key) << m.name;
        EXPECT_EQ(current, m.to) << m.name;
    }
}

TEST(Navigate, PassesOverPlaceholdersAndDashedSelectingFields) {
    Grid grid(3, 4);
    grid.set_type(1, FieldType::placeholder);
    grid.set_type(2, FieldType::selecting_unless_slave_only);
    grid.set_type(6, FieldType::selecting_unless_master_only);
    grid.set_type(10, FieldType::selecting_unless_master_only);
    struct Case {
        const char* name;
        UnitRules units;
        int from;
        KeyCode key;
        int to;
    };
    // The conditional fields 2, 6 and 10 share one position on the three lines. In a master-only
    // system, down from 2 finds 6 and 10 dashed and comes round to 2 itself; with both units it
    // stops at 6.
    const Case cases[] = {
        {"tab over a placeholder and a dashed type 13",
         {SystemConfiguration::slave_only, Unit::slave},
         0,
         KEY_TAB,
         3},
        {"type 13 shown on both units", {SystemConfiguration::both, Unit::master}, 0, KEY_TAB, 2},
        {"left back over them", {SystemConfiguration::slave_only, Unit::slave}, 3, KEY_LEFT, 0},
        {"down over two dashed type 14 wraps",
         {SystemConfiguration::master_only, Unit::master},
         2,
         KEY_DOWN,
         2},
        {"down onto a type 14 of both units",
         {SystemConfiguration::both, Unit::master},
         2,
         KEY_DOWN,
         6},
    };
    for (const Case& c : cases) {
        int current = c.from;
        navigate(grid.def, c.key, current, 3, 4, c.units);
        EXPECT_EQ(current, c.to) << c.name;
    }
}

// The search for the next field has to give up when none can take the cursor. Just the range of
// the index is checked, so the field it stops on is left open.
TEST(Navigate, APageOfOnlySkippedFieldsEnds) {
    Grid grid(2, 2);
    for (int i = 0; i < 4; ++i) grid.set_type(i, FieldType::placeholder);
    int current = 0;
    navigate(grid.def, KEY_ENTER, current, 2, 2, {});
    EXPECT_GE(current, 0);
    EXPECT_LT(current, 4);
}

class PageLoopTest : public FormsTest {
  protected:
    // The cells live only for this call. Tests that look at cell texts afterwards make their own
    // TextCells and call edit_screen themselves.
    KeyCode run(Grid& grid, int& current, UnitRules units = {}) {
        TextCells cells(grid.def);
        return edit_screen(console, state, grid.def, cells.buffer(), grid.lines, grid.per_line,
                           current, units);
    }
};

TEST_F(PageLoopTest, ReturnsOnAKeyOfTheKeySetWithTheCurrentField) {
    Grid grid(3, 3);
    int current = 0;
    // Field 0 takes 12, Enter moves to field 1, which takes 34, and down adds three to reach field
    // 4, where F7 ends the page. Field 1 is drawn at column 5 + 6 = 11.
    type("12\r34");
    type(KEY_DOWN);
    type(KEY_F7);
    EXPECT_EQ(run(grid, current), KEY_F7);
    EXPECT_EQ(current, 4);
    EXPECT_EQ(text(11, 3, 2), "34");
}

TEST_F(PageLoopTest, AKeyOutsideTheKeySetEditsTheSameFieldAgain) {
    Grid grid(2, 2, key_set_id::copy_form);  // no F5
    int current = 1;
    type(KEY_F5);
    type("7");
    type(KEY_F8);
    TextCells cells(grid.def);
    EXPECT_EQ(edit_screen(console, state, grid.def, cells.buffer(), 2, 2, current, {}), KEY_F8);
    EXPECT_EQ(current, 1);
    EXPECT_EQ(cells.text(1), "7 ");  // F5 stored the empty field as blanks
}

TEST_F(PageLoopTest, F1EndsOnlyWhereTheKeySetHasIt) {
    Grid jack(1, 2, key_set_id::jack_form);
    int current = 0;
    type(KEY_F1);
    EXPECT_EQ(run(jack, current), KEY_F1);
    Grid plain(1, 2, key_set_id::paged_form);
    // The same key now has no effect on the loop, so F8 is needed to end it; returning F1 here
    // would fail the test.
    type(KEY_F1);
    type(KEY_F8);
    EXPECT_EQ(run(plain, current), KEY_F8);
}

TEST_F(PageLoopTest, TabCrossesDashedFieldsOfASlaveOnlySystem) {
    Grid grid(1, 4);
    grid.set_type(1, FieldType::selecting_unless_slave_only);
    grid.set_type(2, FieldType::option_number_per_unit);
    int current = 0;
    type(KEY_TAB);  // over the dashed type 13 and the dashed type 15
    type("5");
    type(KEY_F7);
    TextCells cells(grid.def);
    EXPECT_EQ(edit_screen(console, state, grid.def, cells.buffer(), 1, 4, current,
                          {SystemConfiguration::slave_only, Unit::master}),
              KEY_F7);
    EXPECT_EQ(current, 3);
    EXPECT_EQ(cells.text(3), "5");
    // Field 1 starts at column 11 and its stride of 8 gives seven dashes.
    EXPECT_EQ(text(11, 3, 7), "-------");
    EXPECT_EQ(text(17, 3, 5), "-----");  // the next field's bracket overlaps the rest
}

// COPY marks and reports the row the cursor stands on, so a field waiting on a choice (a
// disabled DIL destination) must hold the cursor on its own row, not on the row of the field
// edited before it.
TEST_F(PageLoopTest, CopyFromADisabledDestinationTakesItsOwnRow) {
    TextCells cells(co_line_screen);
    int current = co_line_field(3, CoLineColumn::cpc_out);
    type(KEY_RIGHT);  // to the DIL Day field of line 4, showing " Disable "
    type(KEY_DOWN);   // to the one of line 5
    type(KEY_F2);
    EXPECT_EQ(edit_screen(console, state, co_line_screen, cells.buffer(), 12, 10, current, {}),
              KEY_F2);
    EXPECT_EQ(current, co_line_field(4, CoLineColumn::dil_day));
    type("1\r");
    type("2\r");
    int first = 0, last = 0;
    EXPECT_EQ(
        copy_range_dialog(console, state, first, last, CopyMark::cursor_row, range_record::co_start,
                          range_record::co_end, SystemConfiguration::both),
        co_line_layout::first_row + 4);
}

TEST_F(PageLoopTest, SelectorIndexIsWrittenBackIntoTheCell) {
    Grid grid(1, 2);
    grid.set_type(0, FieldType::selecting);
    int current = 0;
    TextCells cells(grid.def);
    cells.set(0, "0");
    // Space steps from choice 0 to choice 1, and the new index must be in the cell as text when F7
    // returns.
    type(KEY_SPACE);
    type(KEY_F7);
    EXPECT_EQ(edit_screen(console, state, grid.def, cells.buffer(), 1, 2, current, {}), KEY_F7);
    EXPECT_EQ(cells.text(0), "1");
}

TEST_F(PageLoopTest, APageWithoutEditableFieldsStillEndsOnItsKeys) {
    Grid grid(1, 2, key_set_id::menu);
    grid.set_type(0, FieldType::placeholder);
    grid.set_type(1, FieldType::static_list);
    int current = 0;
    // Enter is not in this key set, so the loop must go on reading keys although there is no field
    // to edit, until F8 ends it.
    type(KEY_ENTER);
    type(KEY_F8);
    EXPECT_EQ(run(grid, current), KEY_F8);
}

}  // namespace
}  // namespace e7700
