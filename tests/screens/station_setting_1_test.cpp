// SPDX-License-Identifier: MIT
// Station Setting 1: each column's encoding both ways, the extension number check, COPY jack by
// jack, and the screen on the fake terminal (the XDP rows, paging over all eight pages).
#include <gtest/gtest.h>

#include "console/messages.h"
#include "line_station_fixture.h"
#include "screens/line_station/station_setting_1.h"

namespace e7700::testing {
namespace {

using Column = Station1Column;

// The XDP block is indexed by jack from 0, so jack 10 is member 9. The names, groups and doorphone
// blocks are indexed by port, two ports to a jack, through port_of.
constexpr int kNames = 0x05, kXdp = 0x16, kGroups = 0x1C, kDoorDay = 0x21, kDoorNight = 0x22;

// Rows count from 0 within a page of eight jacks, two rows a jack. Row 5 of page 0 is therefore
// the second port of jack 3, port_of(3, 1).
int field(int row, Column c) {
    return station_1_field(row, c);
}

// Runs the module's steps without a screen: fill(page) loads the cells from the image, the tests
// edit the cells, and check or store then works on them. Cells keep their contents between steps,
// so an edit must come after the fill that would overwrite it.
class Station1Steps : public ModuleSteps {
  protected:
    Station1Steps() : ModuleSteps(station_setting_1_module) {}
    // A name takes five words of two characters each, so w runs from 0 to 4.
    std::uint16_t name_word(std::size_t port, std::size_t w) const {
        return word_of(image, kNames, port, w);
    }
};

TEST_F(Station1Steps, NumbersAndNamesBothWays) {
    fill(4);  // jacks 33-40
    // Page 4 starts at jack 4 * 8 + 1 = 33. The fixture numbers a jack's first port 99 + jack,
    // here 132, and its second port 100 higher. The cell pads the number to four characters.
    EXPECT_EQ(text(field(0, Column::ext)), "132 ");
    EXPECT_EQ(text(field(1, Column::ext)), "232 ");
    set(field(2, Column::name), "AB");
    set(field(3, Column::name), "          ");
    set(field(4, Column::name), "RECEPTION ");
    // Row 3 of the page is this port. The blanks are planted so that the zeros expected after the
    // store show that it wrote the blank name, and did not just find zeros there.
    set_word_of(image, kNames, port_of(34, 1), 0, 0x2020);  // blanks before
    set(field(5, Column::ext), "29");
    store(4);
    // The first character goes into the high byte: "A" is 0x41 and "B" is 0x42.
    EXPECT_EQ(name_word(port_of(34), 0), 0x4142);
    for (std::size_t w = 1; w < 5; ++w) EXPECT_EQ(name_word(port_of(34), w), 0) << w;
    for (std::size_t w = 0; w < 5; ++w) EXPECT_EQ(name_word(port_of(34, 1), w), 0) << w;
    EXPECT_EQ(name_word(port_of(35), 4), 0x4E00);  // "N" and a zero after the name
    EXPECT_EQ(word_of(image, kExtNumberBlock, port_of(35, 1)), text_to_ext_number(image, "29"));
    fill(4);
    // Names come back without trailing blanks, while a number keeps its padding to four
    // characters.
    EXPECT_EQ(text(field(2, Column::name)), "AB");
    EXPECT_EQ(text(field(4, Column::name)), "RECEPTION");
    EXPECT_EQ(text(field(5, Column::ext)), "29  ");
}

TEST_F(Station1Steps, XdpExtensionGroupAndDoorphones) {
    set_member_of(image, kXdp, 0, 9, true);  // jack 10, page 1 row 2
    // The lowest group a port belongs to is the one shown, so group 0 has to be cleared or the
    // cell would read 1 instead of 6.
    set_member_of(image, kGroups, 0, port_of(10, 1), false);
    set_member_of(image, kGroups, 5, port_of(10, 1), true);
    set_member_of(image, kGroups, 6, port_of(10, 1), true);  // the lowest group shows
    set_member_of(image, kDoorDay, 3, port_of(10), true);
    set_member_of(image, kDoorNight, 0, port_of(10, 1), true);
    fill(1);
    EXPECT_EQ(index(field(2, Column::xdp)), 1);
    // The XDP setting belongs to the jack, so only the jack's first row has a field for it.
    EXPECT_EQ(text(field(3, Column::xdp)), "-");
    EXPECT_EQ(index(field(0, Column::xdp)), 0);
    EXPECT_EQ(text(field(3, Column::exg)), "6");
    // The doorphone columns are consecutive, so door_day_1 + 3 is the column of member row 3, set
    // above for this port.
    EXPECT_EQ(index(field(2, Column::door_day_1 + 3)), 1);
    EXPECT_EQ(index(field(3, Column::door_night_1)), 1);
    EXPECT_EQ(index(field(3, Column::door_day_1)), 0);

    set_cell_index(cells[static_cast<std::size_t>(field(2, Column::xdp))], 0);
    set(field(3, Column::exg), "8");
    set_cell_index(cells[static_cast<std::size_t>(field(2, Column::door_day_1 + 3))], 0);
    set_cell_index(cells[static_cast<std::size_t>(field(3, Column::door_night_1 + 1))], 1);
    store(1);
    EXPECT_FALSE(member(image, kXdp, 0, 9));
    // Storing group 8 leaves the port in member row 7 alone. Both earlier groups go, including row
    // 6, which the cell never showed.
    for (int g = 0; g < 8; ++g) EXPECT_EQ(member(image, kGroups, g, port_of(10, 1)), g == 7);
    EXPECT_FALSE(member(image, kDoorDay, 3, port_of(10)));
    EXPECT_TRUE(member(image, kDoorNight, 0, port_of(10, 1)));
    EXPECT_TRUE(member(image, kDoorNight, 1, port_of(10, 1)));
}

// A port in no group shows a blank group and keeps none through an untouched page; a group
// the user clears on a port that has one is refused.
TEST_F(Station1Steps, APortInNoGroupShowsBlankAndStaysInNone) {
    set(field(5, Column::exg), "7");
    set_member_of(image, kGroups, 0, port_of(3, 1), false);
    // The 7 left in the cell must not survive the fill, or the store below would put the port into
    // group 7.
    fill(0);
    EXPECT_EQ(text(field(5, Column::exg)), "");
    EXPECT_EQ(check(0), std::nullopt);
    store(0);
    for (int g = 0; g < 8; ++g) EXPECT_FALSE(member(image, kGroups, g, port_of(3, 1)));
    set(field(4, Column::exg), "");
    // Row 4 is the first port of jack 3, which still has a group in the image. That is what
    // separates this blank from the accepted one in row 5.
    EXPECT_EQ(check(0), field(4, Column::exg));
    EXPECT_EQ(refusal(0)->reason, Reason::ext_group_range);
}

TEST_F(Station1Steps, ExtensionNumberCheck) {
    set_leading(image, 3, "10");
    struct Case {
        const char* name;
        int row;
        const char* ext;
        std::size_t other_port;  // with other_number, on another page
        const char* other_number;
        std::optional<int> fails_at;
    };
    // Each case edits row 2, the first port of jack 2. Two numbers clash when either is the start
    // of the other, whichever was there first: 101 and 1012 do, 101 and 102 do not.
    const Case cases[] = {
        {"blank", 2, "    ", 0, nullptr, field(2, Column::ext)},
        {"one digit", 2, "1   ", 0, nullptr, field(2, Column::ext)},
        {"no leading digits", 2, "77  ", 0, nullptr, field(2, Column::ext)},
        {"101 against 1012", 2, "101 ", port_of(40), "1012", field(2, Column::ext)},
        {"1012 against 101", 2, "1012", port_of(40), "101", field(2, Column::ext)},
        {"101 against 102 of jack 3", 2, "101 ", 0, nullptr, std::nullopt},
        {"a floating number", 2, "99  ", 0, nullptr, field(2, Column::ext)},
        {"one leading 9 too many", 2, "991 ", 0, nullptr, field(2, Column::ext)},
        {"a free number", 2, "95  ", 0, nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The image is put back after each case, so a number planted on jack 40 cannot clash with
        // the next one.
        SystemDataImage saved = image;
        // Jack 40 lies on page 4, outside the filled cells, so the check can find this number only
        // in the image.
        if (c.other_number)
            set_word_of(image, kExtNumberBlock, c.other_port, 0,
                        text_to_ext_number(image, c.other_number));
        fill(0);
        set(field(2, Column::ext), c.ext);
        EXPECT_EQ(check(), c.fails_at);
        image = saved;
    }
}

TEST_F(Station1Steps, TwoPortsOfThePageWithOneNumber) {
    fill(0);
    set(field(4, Column::ext), "95  ");
    set(field(9, Column::ext), "95  ");
    EXPECT_EQ(check(), field(4, Column::ext));  // the first of the two
    // A number moved within the page: the old holder's new number counts, not its stored one.
    fill(0);
    set(field(0, Column::ext), "101 ");
    set(field(2, Column::ext), "100 ");
    // Jacks 1 and 2 swap 100 and 101. Compared with the stored numbers, each would clash with the
    // other.
    EXPECT_EQ(check(), std::nullopt);
}

TEST_F(Station1Steps, AnInvalidNumberFailsAtItsOwnRow) {
    fill(0);
    set(field(6, Column::ext), "1   ");  // would read as "1", the start of every 1xx
    // If the short number took part in the comparison, row 0 with its 100 would be reported first.
    EXPECT_EQ(check(), field(6, Column::ext));
}

TEST_F(Station1Steps, BlankExtensionGroupFailsAfterTheNumber) {
    fill(0);
    set(field(3, Column::exg), " ");
    set(field(5, Column::ext), "    ");
    // Rows are checked from the top, so the blank group in row 3 is reported before the blank
    // number in row 5.
    EXPECT_EQ(check(), field(3, Column::exg));
    set(field(3, Column::ext), "    ");
    // Within one row the number is checked before the group.
    EXPECT_EQ(check(), field(3, Column::ext));
}

TEST_F(Station1Steps, CopyTakesXdpGroupAndDoorphonesPortByPort) {
    set_member_of(image, kXdp, 0, 0, true);  // jack 1 has an XDP
    set_member_of(image, kGroups, 0, port_of(1), false);
    set_member_of(image, kGroups, 2, port_of(1), true);
    set_member_of(image, kGroups, 0, port_of(1, 1), false);
    set_member_of(image, kGroups, 3, port_of(1, 1), true);
    set_member_of(image, kDoorDay, 1, port_of(1), true);
    set_member_of(image, kDoorNight, 2, port_of(1, 1), true);
    set_member_of(image, kDoorDay, 0, port_of(41), true);  // a target's own, replaced
    fill(0);
    set(field(0, Column::name), "SOURCE");
    // Row 1 is the jack's second row, yet both of its ports are copied, each to the same port of
    // the targets.
    copy(0, 1, 40, 41);  // the cursor on jack 1's XDP row
    for (int jack : {40, 41}) {
        SCOPED_TRACE(jack);
        EXPECT_TRUE(member(image, kXdp, 0, static_cast<std::size_t>(jack - 1)));
        EXPECT_TRUE(member(image, kGroups, 2, port_of(jack)));
        // The copy replaces the target's group instead of adding the source's to it.
        EXPECT_FALSE(member(image, kGroups, 0, port_of(jack)));
        EXPECT_TRUE(member(image, kGroups, 3, port_of(jack, 1)));
        EXPECT_TRUE(member(image, kDoorDay, 1, port_of(jack)));
        EXPECT_FALSE(member(image, kDoorDay, 0, port_of(jack)));
        EXPECT_TRUE(member(image, kDoorNight, 2, port_of(jack, 1)));
        EXPECT_FALSE(member(image, kDoorNight, 2, port_of(jack)));
        // Numbers and names stay each port's own.
        EXPECT_EQ(word_of(image, kExtNumberBlock, port_of(jack)),
                  text_to_ext_number(image, std::to_string(99 + jack)));
        EXPECT_EQ(word_of(image, kNames, port_of(jack)), 0);
    }
    // Member 41 is jack 42, the first one past the range.
    EXPECT_FALSE(member(image, kXdp, 0, 41));
    EXPECT_EQ(text(field(0, Column::name)), "SOURCE");  // the buffer rows as they were
}

class Station1Screen : public LineStationScreenTest {};

TEST_F(Station1Screen, XdpRowsShowADashThatTheCursorPassesOver) {
    // From jack 1's XDP name, Tab goes on to its extension group.
    terminal.type(KEY_DOWN).type(KEY_TAB).type(KEY_TAB).type(KEY_DEL).type(KEY_F7);
    // The script runs out while the screen waits for a key, which leaves the refused page and its
    // cursor in place for the checks below.
    ASSERT_TRUE(run_until_script_ends(station_setting_1_module));
    EXPECT_EQ(text_at(screen, 15, 7, 4), "01-1");
    EXPECT_EQ(text_at(screen, 15, 8, 4), "01-2");
    EXPECT_EQ(text_at(screen, 15, 22, 4), "08-2");
    EXPECT_EQ(text_at(screen, 43, 8, 1), "-");
    EXPECT_TRUE(terminal.showed(24, "Input error"));  // the group was made blank
    // The refusal puts the cursor on the field at fault, the group in the second row of jack 1.
    EXPECT_EQ(terminal.shown_cursor().row, 8);
    EXPECT_EQ(terminal.shown_cursor().column, 47);
}

TEST_F(Station1Screen, PagesWrapOverAllEightWhateverTheConfiguration) {
    image = station_fixture_image(SystemConfiguration::master_only);
    terminal.type(KEY_F5);
    ASSERT_TRUE(run_until_script_ends(station_setting_1_module));
    // F5 on the first page wraps to page 7, which starts at jack 7 * 8 + 1 = 57 with number 99 +
    // 57 = 156.
    EXPECT_EQ(text_at(screen, 15, 7, 4), "57-1");
    EXPECT_EQ(text_at(screen, 21, 7, 6), "[156 ]");
    // The second run opens on the first page again: F5 goes to page 7, the first F6 back to page 0
    // and the second to page 1, which starts at jack 9.
    terminal.type(KEY_F5).type(KEY_F6).type(KEY_F6);
    ASSERT_TRUE(run_until_script_ends(station_setting_1_module));
    EXPECT_EQ(text_at(screen, 15, 7, 4), "09-1");
    EXPECT_FALSE(asked_discard());
}

TEST_F(Station1Screen, CopyMarksBothRowsOfTheJack) {
    // The cursor is moved to the jack's second row first, so the mark has to reach up to row 7 as
    // well and stop before row 9, the next jack.
    terminal.type(KEY_DOWN).type(KEY_F2);
    ASSERT_TRUE(run_until_script_ends(station_setting_1_module));
    EXPECT_TRUE(terminal.showed(24, "Enter start range jack no. = ["));
    EXPECT_EQ(screen.cell(15, 7).attr, attr::reverse);
    EXPECT_EQ(screen.cell(15, 8).attr, attr::reverse);
    EXPECT_EQ(screen.cell(15, 9).attr, attr::normal);
}

}  // namespace
}  // namespace e7700::testing
