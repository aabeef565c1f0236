// SPDX-License-Identifier: MIT
// CO Line Setting's steps on the fixture image: each column's encoding both ways, the check,
// and COPY's unit rules, through the module's own fill, store, check and copy steps.
#include <gtest/gtest.h>

#include "co_line_fixture.h"
#include "forms/help.h"

namespace e7700::testing {
namespace {

using Column = CoLineColumn;
const ScreenModule& module = co_line_setting_module;

// Cells are indexed by size_t while the check step reports a plain int, so tests use this for cell
// access and co_line_field itself when comparing a check's result.
std::size_t field(int row, Column column) {
    return static_cast<std::size_t>(co_line_field(row, column));
}

// Page `page` with the unit whose rows it shows.
PageRef page_ref(int page) {
    return {page, unit_of(module, page)};
}

// The COPY of line `source` (1-24, shown on its page) to first..last.
CopyRequest copy_of(int source, int first, int last) {
    const int line = source - 1;
    return {page_ref(line / 12), line % 12, source, first, last};
}

class CoLineCodecs : public ::testing::Test {
  protected:
    void fill(int page) { module.fill_page(image, cells, page_ref(page)); }
    void store(int page) { module.store_page(image, cells, page_ref(page)); }
    std::optional<int> check(int page) {
        return refused_field(module.check_page(image, cells, page_ref(page)));
    }
    std::string text(int row, Column c) { return std::string(cells.text(field(row, c))); }
    void set(int row, Column c, std::string_view t) { cells.set(field(row, c), t); }

    SystemDataImage image = co_fixture_image();
    TextCells cells{co_line_screen};
};

// The selecting columns of the line word (block 0x23). `index` is the option shown for `word`,
// and storing that option over other bits gives `bits`.
struct WordCase {
    const char* name;
    std::uint16_t word;
    Column column;
    int index;
    std::uint16_t bits;
};
constexpr WordCase kWordCases[] = {
    {"dial pulse", 0x0040, Column::dial, 1, 0x0040},
    {"dial call block", 0x0080, Column::dial, 2, 0x0080},
    {"dtmf 160 ms", 0x0100, Column::dtmf, 1, 0x0100},
    {"dtmf value without an option is kept", 0x0300, Column::dtmf, 3, 0x0300},
    {"pulse 20 pps", 0x0400, Column::pps, 1, 0x0400},
    {"caller id", 0x2000, Column::cid, 1, 0x2000},
    {"cpc out enabled", 0x0008, Column::cpc_out, 1, 0x0008},
    {"cpc mode disabled", 0x0000, Column::cpc_mode, 0, 0x0000},
    {"cpc mode stored 1 has no option and is kept", 0x0001, Column::cpc_mode, kNoOption, 0x0001},
    {"cpc mode 100 ms", 0x0002, Column::cpc_mode, 1, 0x0002},
    {"cpc mode 600 ms", 0x0007, Column::cpc_mode, 6, 0x0007},
};
// Every bit a column of this screen owns is 0 here, so after a store the expected word is simply
// these bits ORed with the case's own.
constexpr std::uint16_t kOtherBits = 0xD830;  // bits 4-5, 11-12, 14-15: not this screen's

TEST_F(CoLineCodecs, LineWordColumnsBothWays) {
    for (const WordCase& c : kWordCases) {
        SCOPED_TRACE(c.name);
        for (int line : {4, 16}) {  // page 0 row 4, page 1 row 4
            const int page = line / 12, row = line % 12;
            set_line_word(image, line, c.word);
            fill(page);
            EXPECT_EQ(cell_index(cells[field(row, c.column)]), c.index);
            store(page);
            EXPECT_EQ(line_word(image, line), c.bits);

            // The option chosen on the screen, stored over bits the screen does not show.
            if (c.index == kNoOption) continue;
            set_line_word(image, line, kOtherBits);
            fill(page);
            set_cell_index(cells[field(row, c.column)], c.index);
            store(page);
            EXPECT_EQ(line_word(image, line), kOtherBits | c.bits);
        }
    }
}

TEST_F(CoLineCodecs, CpcModeOptionsShowTheirTexts) {
    TextCells fresh(co_line_screen);
    set_line_word(image, 0, 0x0000);
    set_line_word(image, 1, 0x0004);
    module.fill_page(image, fresh, page_ref(0));
    const FieldDef& f = co_line_screen.fields[field(0, Column::cpc_mode)];
    EXPECT_EQ(f.options[static_cast<std::size_t>(cell_index(fresh[field(0, Column::cpc_mode)]))],
              "Disable");
    EXPECT_EQ(f.options[static_cast<std::size_t>(cell_index(fresh[field(1, Column::cpc_mode)]))],
              " 300ms ");
}

TEST_F(CoLineCodecs, ConnectionBitOfEachLineAlone) {
    set_connected(image, 16, true);
    set_connected(image, 17, true);
    set_connected(image, 18, true);
    fill(1);
    EXPECT_EQ(text(4, Column::con), "1");
    EXPECT_EQ(text(0, Column::con), "0");
    set(5, Column::con, "0");
    set(0, Column::con, "1");
    store(1);
    EXPECT_TRUE(connected(image, 16));
    EXPECT_FALSE(connected(image, 17));
    EXPECT_TRUE(connected(image, 18));
    EXPECT_TRUE(connected(image, 12));
    EXPECT_FALSE(connected(image, 0));  // page 0 untouched
}

TEST_F(CoLineCodecs, TrunkGroupIsTheLowestGroupHoldingTheLine) {
    set_in_group(image, 6, 3, true);
    set_in_group(image, 4, 3, true);
    set_in_group(image, 8, 20, true);
    fill(0);
    EXPECT_EQ(text(3, Column::trg), "4");
    set(3, Column::trg, "2");
    store(0);
    EXPECT_EQ(groups_of(image, 3), 1);
    EXPECT_TRUE(in_group(image, 2, 3));
    EXPECT_TRUE(in_group(image, 8, 20));  // another line's bit in the same words
    fill(1);
    EXPECT_EQ(text(8, Column::trg), "8");
}

// A line in no group shows a blank group, whatever its cell showed before (the start values,
// another page's line), and an untouched page stores no group for it; a line in two groups
// keeps both.
TEST_F(CoLineCodecs, ALineInNoGroupShowsBlankAndAnUntouchedPageKeepsEveryGroup) {
    set_in_group(image, 2, 5, true);
    set_in_group(image, 5, 5, true);
    set(2, Column::trg, "6");
    fill(0);
    EXPECT_EQ(text(2, Column::trg), "");
    EXPECT_EQ(text(10, Column::trg), "");
    EXPECT_EQ(text(5, Column::trg), "2");
    EXPECT_EQ(check(0), std::nullopt);
    store(0);
    EXPECT_EQ(groups_of(image, 2), 0);
    EXPECT_EQ(groups_of(image, 10), 0);
    EXPECT_TRUE(in_group(image, 2, 5));
    EXPECT_TRUE(in_group(image, 5, 5));
    // A group typed into the blank cell files the line; clearing it again takes it out.
    set(2, Column::trg, "6");
    store(0);
    EXPECT_TRUE(in_group(image, 6, 2));
    set(2, Column::trg, " ");
    store(0);
    EXPECT_EQ(groups_of(image, 2), 0);
}

// The text is always six characters: the 0 or 1 choice, a slash, and the number left-aligned in
// four places. Jack 33 has number 100 + 32, so it reads "1/132 ".
struct DestinationCase {
    const char* name;
    std::uint16_t word;
    const char* text;
};
constexpr DestinationCase kDestinationCases[] = {
    {"disabled", kNoNumber, "0/    "},
    {"master telephone", kPortOfJack1, "1/100 "},
    {"slave telephone", kPortOfJack33, "1/132 "},
    {"floating modem", kModem, "1/99  "},
    {"floating pager", 0x2080, "1/91  "},
};

TEST_F(CoLineCodecs, DestinationsBothWays) {
    for (const DestinationCase& c : kDestinationCases) {
        SCOPED_TRACE(c.name);
        set_dil(image, 0x43, 13, c.word);
        set_dil(image, 0x44, 14, c.word);
        fill(1);
        EXPECT_EQ(text(1, Column::dil_day), c.text);
        EXPECT_EQ(text(2, Column::dil_night), c.text);
        // Overwrites both words first, so the comparison after the store can pass only if the
        // store rebuilt them from the cells.
        set_dil(image, 0x43, 13, 0x1234);
        set_dil(image, 0x44, 14, 0x1234);
        store(1);
        EXPECT_EQ(dil(image, 0x43, 13), c.word);
        EXPECT_EQ(dil(image, 0x44, 14), c.word);
    }
    set(1, Column::dil_day, "0/1234");  // disabled whatever follows
    store(1);
    EXPECT_EQ(dil(image, 0x43, 13), kNoNumber);
}

// A word that is neither disabled, a port's code nor a floating number's names nothing the
// field can show: its cell is empty (drawn blank), it passes the check and stays as it is;
// a destination typed there replaces it.
TEST_F(CoLineCodecs, ADestinationOfNoPortShowsEmptyAndStaysUntilOneIsTyped) {
    for (const std::uint16_t word : {0x0000, 0x0102, 0x1108, 0x2241}) {
        SCOPED_TRACE(word);
        set_dil(image, 0x43, 13, word);
        set_dil(image, 0x44, 13, word);
        fill(1);
        EXPECT_EQ(text(1, Column::dil_day), "");
        EXPECT_EQ(check(1), std::nullopt);
        store(1);
        EXPECT_EQ(dil(image, 0x43, 13), word);
        set(1, Column::dil_night, "1/100 ");
        store(1);
        EXPECT_EQ(dil(image, 0x44, 13), kPortOfJack1);
    }
}

struct CheckCase {
    const char* name;
    int row;
    Column column;
    const char* text;
    std::optional<std::size_t> fails_at;
};
const CheckCase kCheckCases[] = {
    {"all as filled", 0, Column::trg, "1", std::nullopt},
    {"blank trunk group", 4, Column::trg, "", field(4, Column::trg)},
    {"trunk group blank character", 4, Column::trg, " ", field(4, Column::trg)},
    {"blank for a line in no group", 5, Column::trg, "", std::nullopt},
    {"trunk group 9", 5, Column::trg, "9", field(5, Column::trg)},
    {"day without a number", 6, Column::dil_day, "1/    ", field(6, Column::dil_day)},
    {"day number nobody has", 6, Column::dil_day, "1/555 ", field(6, Column::dil_day)},
    {"night to a telephone without number", 6, Column::dil_night, "1/104 ",
     field(6, Column::dil_night)},
    {"disabled with any text", 6, Column::dil_day, "0/abcd", std::nullopt},
    {"floating number", 6, Column::dil_night, "1/91  ", std::nullopt},
    {"extension", 6, Column::dil_day, "1/111 ", std::nullopt},
};

TEST_F(CoLineCodecs, CheckNamesTheFirstFieldThatMayNotBeStored) {
    set_in_group(image, 3, 4, true);  // line 5's group may not be cleared; line 6 has none
    for (const CheckCase& c : kCheckCases) {
        SCOPED_TRACE(c.name);
        fill(0);
        set(c.row, c.column, c.text);
        const auto bad = check(0);
        if (c.fails_at) {
            ASSERT_TRUE(bad.has_value());
            EXPECT_EQ(static_cast<std::size_t>(*bad), *c.fails_at);
        } else {
            EXPECT_FALSE(bad.has_value());
        }
    }
}

TEST_F(CoLineCodecs, CheckGoesRowByRowAndTrunkGroupFirst) {
    set_in_group(image, 1, 2, true);
    set_in_group(image, 1, 3, true);
    fill(0);
    set(3, Column::trg, "");
    set(2, Column::dil_night, "1/555 ");
    EXPECT_EQ(check(0), co_line_field(2, Column::dil_night));
    set(2, Column::trg, "");
    set(2, Column::dil_day, "1/555 ");
    EXPECT_EQ(check(0), co_line_field(2, Column::trg));
}

TEST_F(CoLineCodecs, DashedDestinationsDoNotHoldThePageBack) {
    image.set_system_configuration(SystemConfiguration::master_only);
    fill(1);
    set(0, Column::dil_day, "1/555 ");
    // The same cells are checked twice and only the page differs. With the master alone
    // configured, page 1's destinations are dashed and skipped, while on page 0 the same "1/555 "
    // is refused.
    EXPECT_FALSE(check(1).has_value());
    EXPECT_EQ(check(0), co_line_field(0, Column::dil_day));
}

// Line 12 copied to 13-24: everything, and the destinations only where the units allow.
TEST_F(CoLineCodecs, CopyTakesDestinationsOnlyWithinTheConfiguredUnits) {
    struct Case {
        SystemConfiguration configuration;
        int source, first, last;
        bool destinations;
    };
    const Case cases[] = {
        {SystemConfiguration::master_only, 12, 13, 24, false},
        {SystemConfiguration::both, 12, 13, 24, true},
        {SystemConfiguration::master_only, 12, 1, 11, true},
        {SystemConfiguration::slave_only, 13, 14, 24, true},
        {SystemConfiguration::slave_only, 13, 1, 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.configuration) * 1000 + c.source * 10);
        image = co_fixture_image(c.configuration);
        const int src = c.source - 1;
        // Sets caller id, one DTMF bit, dial pulse and CPC mode 2. All of these survive a fill and
        // store unchanged, so the targets can be compared with the exact word.
        set_line_word(image, src, 0x2142);
        set_connected(image, src, true);
        set_in_group(image, 3, src, true);
        set_dil(image, 0x43, src, kPortOfJack1);
        set_dil(image, 0x44, src, kModem);
        for (int line = c.first - 1; line < c.last; ++line) {
            // Gives each target something to keep or lose: bit 15 is not the screen's and must
            // stay, group 5 must be left for group 3, and jack 2's port tells a skipped day
            // destination from a copied one.
            set_line_word(image, line, 0x8000);
            set_in_group(image, 5, line, true);
            set_dil(image, 0x43, line, kPortOfJack2);
        }
        fill(src / 12);
        module.copy.lines(image, cells, copy_of(c.source, c.first, c.last));
        for (int line = c.first - 1; line < c.last; ++line) {
            SCOPED_TRACE(line + 1);
            EXPECT_EQ(line_word(image, line), 0x8000 | 0x2142);
            EXPECT_TRUE(connected(image, line));
            EXPECT_TRUE(in_group(image, 3, line));
            EXPECT_EQ(groups_of(image, line), 1);
            EXPECT_EQ(dil(image, 0x43, line), c.destinations ? kPortOfJack1 : kPortOfJack2);
            EXPECT_EQ(dil(image, 0x44, line), c.destinations ? kModem : kNoNumber);
        }
        EXPECT_EQ(line_word(image, src), 0x2142);
    }
}

TEST_F(CoLineCodecs, CopyOntoARangeHoldingTheSourceKeepsTheSource) {
    set_line_word(image, 5, 0x0046);
    fill(0);
    module.copy.lines(image, cells, copy_of(6, 4, 7));
    for (int line = 3; line < 7; ++line) EXPECT_EQ(line_word(image, line), 0x0046);
}

TEST_F(CoLineCodecs, CopyPassesThroughRowZeroAndLeavesItAsItWas) {
    set_line_word(image, 0, 0x0081);  // line 1: call block
    set_line_word(image, 8, 0x0001);  // line 9: CPC mode 1, in no group
    set_dil(image, 0x43, 8, 0x0102);  // a day destination of no port
    set_in_group(image, 7, 19, true);
    fill(0);
    set(0, Column::trg, "4");  // row 0 as typed, not stored
    set(0, Column::dial, "1");
    module.copy.lines(image, cells, copy_of(9, 20, 21));
    EXPECT_EQ(line_word(image, 19), 0x0001);  // CPC mode 1 copied as it is
    EXPECT_EQ(dil(image, 0x43, 19), 0x0102);  // and the destination of no port
    EXPECT_EQ(groups_of(image, 19), 0);       // in no group, as the source, not row 0's 4
    EXPECT_EQ(text(0, Column::trg), "4");
    EXPECT_EQ(text(0, Column::dial), "1");
    EXPECT_EQ(line_word(image, 0), 0x0081);
}

}  // namespace
}  // namespace e7700::testing

namespace e7700::testing {
namespace {

// F4 on each column opens help page 3 at the column's item; both DIL columns share item 9.
TEST(CoLineTable, HelpItemsFollowTheColumns) {
    ASSERT_EQ(co_line_screen.fields.size(), 120u);
    for (std::size_t i = 0; i < co_line_screen.fields.size(); ++i) {
        const FieldDef& f = co_line_screen.fields[i];
        const int column = static_cast<int>(i % 10);
        SCOPED_TRACE(i);
        EXPECT_EQ(f.help_page, 3);
        EXPECT_EQ(f.help_item, std::min(column + 1, 9));
        // Adding the two works for either kind of field as long as it gives its row in one and
        // leaves the other 0. Field 119 is on the last line, 9 + 11 = 20.
        EXPECT_EQ(f.option_row + f.entry_row, 9 + static_cast<int>(i / 10));
        EXPECT_NE(find_help_page(f.help_page, f.help_item), 0);
    }
    EXPECT_EQ(co_line_screen.fields[field(0, Column::dil_day)].type,
              FieldType::option_number_per_unit);
    EXPECT_EQ(co_line_screen.cell_stride, 7);
}

}  // namespace
}  // namespace e7700::testing
