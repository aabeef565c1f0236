// SPDX-License-Identifier: MIT
// Station Setting 2: each column's encoding both ways, mailbox IDs as pool records of the
// port's unit, the check of the class of service and of the room in the pool, and COPY (class
// of service and ringing; mailbox IDs stay each port's own).
#include <gtest/gtest.h>

#include "line_station_fixture.h"
#include "screens/line_station/station_setting_2.h"

namespace e7700::testing {
namespace {

using Column = Station2Column;

constexpr int kCos = 0x45, kDilDay = 0x46, kDilNight = 0x47, kMailbox = 0x50;

int field(int row, Column c) {
    return station_2_field(row, c);
}

class Station2Steps : public ModuleSteps {
  protected:
    Station2Steps() : ModuleSteps(station_setting_2_module) {}

    // The pool record of a unit (0, 1), index 0-799.
    std::span<std::uint8_t> record(int unit, std::size_t index) {
        return image.block_bytes(blk(kDialPoolBlock))
            .subspan(
                (static_cast<std::size_t>(unit) * kPoolRecordsPerUnit + index) * kPoolRecordBytes,
                kPoolRecordBytes);
    }
    void use_all_records(int unit) {
        for (std::size_t i = 0; i < kPoolRecordsPerUnit; ++i) record(unit, i)[0] = 0x80;
    }
    std::uint16_t mailbox(std::size_t port) const { return word_of(image, kMailbox, port); }
};

TEST_F(Station2Steps, ClassOfServiceKeepsTheOtherBits) {
    set_word_of(image, kCos, port_of(2, 1), 0, 0xFF02);
    fill();
    EXPECT_EQ(text(field(3, Column::cos)), "3");
    EXPECT_EQ(text(field(0, Column::cos)), "1");
    set(field(3, Column::cos), "8");
    store();
    EXPECT_EQ(word_of(image, kCos, port_of(2, 1)), 0xFF07);
    EXPECT_EQ(word_of(image, kCos, port_of(1)), 0x0000);
}

// A nibble of no ringing option shows blank and an untouched page keeps it; an option chosen
// there stores its code.
TEST_F(Station2Steps, RingNibblesBothWays) {
    constexpr int kNone = kNoOption;
    const int nibbles_shown[16] = {0, kNone, kNone, kNone, kNone, kNone, kNone, kNone,
                                   1, 2,     kNone, 3,     kNone, kNone, 4,     5};
    for (unsigned nibble = 0; nibble < 16; ++nibble) {
        SCOPED_TRACE(nibble);
        // Trunk group 6 by day sits in bits 8-11 of the second word.
        set_word_of(image, kDilDay, port_of(3), 1,
                    static_cast<std::uint16_t>(0x1002 | nibble << 8));
        fill();
        EXPECT_EQ(index(field(4, Column::dil_day_1 + 5)), nibbles_shown[nibble]);
        store();
        EXPECT_EQ(word_of(image, kDilDay, port_of(3), 1), 0x1002 | nibble << 8);
    }
    set_word_of(image, kDilNight, port_of(1), 0, 0x089B);
    set_word_of(image, kDilNight, port_of(1), 1, 0xEF50);
    fill();
    const int shown[8] = {0, 1, 2, 3, 4, 5, kNone, 0};  // D 0 1 3 6 N, 5 blank, D
    for (int t = 0; t < 8; ++t) EXPECT_EQ(index(field(0, Column::dil_night_1 + t)), shown[t]) << t;
    set(field(0, Column::dil_night_1 + 5), "3");  // N chosen over as three rings
    set(field(0, Column::dil_night_1 + 6), "1");  // the 5 chosen over as at once
    store();
    EXPECT_EQ(word_of(image, kDilNight, port_of(1), 1), 0xEB80);
}

TEST_F(Station2Steps, MailboxIdsArePoolRecordsOfThePortsUnit) {
    fill(4);  // jacks 33-40: the slave unit's
    set(field(1, Column::mailbox), "1234*#P");
    set(field(2, Column::mailbox), "p9");
    store(4);
    EXPECT_EQ(mailbox(port_of(33, 1)), 0x2C00);  // the slave half's first record
    EXPECT_EQ(mailbox(port_of(34)), 0x2C01);
    EXPECT_EQ(record(1, 0)[0], 0xE7);  // in use, 7 digits; bits 5-6 as they were
    EXPECT_EQ(record(1, 0)[2], 0x12);
    EXPECT_EQ(record(0, 0)[0], 0x60);  // the master half untouched
    fill(4);
    EXPECT_EQ(text(field(1, Column::mailbox)), "1234*#P         ");
    EXPECT_EQ(text(field(2, Column::mailbox)), "P9              ");

    // Each old record is given back before its cell is stored; a blank cell leaves none, and
    // the next ID takes the first record free.
    set(field(1, Column::mailbox), "                ");
    store(4);
    EXPECT_EQ(mailbox(port_of(33, 1)), kOneTouchNoNumber);
    EXPECT_EQ(mailbox(port_of(34)), 0x2C00);
    EXPECT_EQ(record(1, 1)[0], 0x60);
    EXPECT_EQ(free_pool_records(image, 1), kPoolRecordsPerUnit - 1);
}

TEST_F(Station2Steps, ClassOfServiceMayNotBeBlank) {
    fill();
    set(field(7, Column::cos), " ");
    EXPECT_EQ(check(), field(7, Column::cos));
}

TEST_F(Station2Steps, AFullPoolRefusesANewMailboxId) {
    use_all_records(0);
    fill();
    set(field(5, Column::mailbox), "77");
    EXPECT_EQ(check(), field(5, Column::mailbox));
    set(field(5, Column::mailbox), "                ");
    EXPECT_EQ(check(), std::nullopt);
    // The other unit's pool does not help, and a port that holds a record may change it.
    set_word_of(image, kMailbox, port_of(1), 0, 0x2000 | 12);
    fill();
    set(field(0, Column::mailbox), "55");
    EXPECT_EQ(check(), std::nullopt);
    store();
    EXPECT_EQ(mailbox(port_of(1)) & 0xF3FF, 0x2000 | 12);  // its own record again
}

TEST_F(Station2Steps, NewMailboxIdsOfOnePageShareWhatThePoolHasLeft) {
    use_all_records(0);
    record(0, 700)[0] = 0x60;  // one record free
    fill();
    set(field(2, Column::mailbox), "21");
    set(field(6, Column::mailbox), "41");
    EXPECT_EQ(check(), field(6, Column::mailbox));
    EXPECT_EQ(record(0, 700)[0], 0x60);  // the check stored nothing
    EXPECT_EQ(mailbox(port_of(2)), kOneTouchNoNumber);
}

// A nibble of no ringing option (the 5 of the day ringing) is copied as the source holds it.
TEST_F(Station2Steps, CopyTakesClassOfServiceAndRingingButNoMailboxId) {
    set_word_of(image, kCos, port_of(1), 0, 0x0004);
    set_word_of(image, kCos, port_of(1, 1), 0, 0x0006);
    set_word_of(image, kDilDay, port_of(1), 0, 0x8950);
    set_word_of(image, kDilDay, port_of(30), 0, 0xEEEE);
    set_word_of(image, kDilNight, port_of(1, 1), 1, 0x000F);
    set_word_of(image, kMailbox, port_of(1, 1), 0, 0x2000);
    record(0, 0)[0] = 0x82;
    set_word_of(image, kMailbox, port_of(31), 0, 0x2001);  // a target's own
    record(0, 1)[0] = 0x81;
    fill();
    copy(0, 0, 30, 31);
    for (int jack : {30, 31}) {
        SCOPED_TRACE(jack);
        EXPECT_EQ(word_of(image, kCos, port_of(jack)), 0x0004);
        EXPECT_EQ(word_of(image, kCos, port_of(jack, 1)), 0x0006);
        EXPECT_EQ(word_of(image, kDilDay, port_of(jack), 0), 0x8950);
        EXPECT_EQ(word_of(image, kDilNight, port_of(jack, 1), 1), 0x000F);
        EXPECT_EQ(word_of(image, kDilNight, port_of(jack), 1), 0x0000);
        EXPECT_EQ(mailbox(port_of(jack, 1)), kOneTouchNoNumber);
    }
    EXPECT_EQ(mailbox(port_of(31)), 0x2001);
    EXPECT_EQ(free_pool_records(image, 0), kPoolRecordsPerUnit - 2);
}

}  // namespace
}  // namespace e7700::testing

namespace e7700::testing {
namespace {

class Station2Screen : public LineStationScreenTest {
  protected:
    std::string first_label() const { return text_at(screen, 15, 7, 4); }
};

TEST_F(Station2Screen, PagesFollowTheConfiguration) {
    struct Case {
        SystemConfiguration configuration;
        KeyCode key;
        const char* first_label;  // of the page shown after the key
    };
    const Case cases[] = {
        {SystemConfiguration::master_only, KEY_F5, "25-1"},  // from jacks 1-8 to 25-32
        {SystemConfiguration::master_only, KEY_PGDN, "09-1"},
        {SystemConfiguration::slave_only, KEY_F6, "41-1"},  // starts on jacks 33-40
        {SystemConfiguration::slave_only, KEY_PGUP, "57-1"},
        {SystemConfiguration::both, KEY_F5, "57-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first_label);
        image = station_fixture_image(c.configuration);
        terminal.type(c.key);
        ASSERT_TRUE(run_until_script_ends(station_setting_2_module));
        EXPECT_EQ(first_label(), c.first_label);
    }
}

TEST_F(Station2Screen, MasterOnlyCopiesWithinJacks1To32) {
    image = station_fixture_image(SystemConfiguration::master_only);
    set_word_of(image, 0x45, port_of(1), 0, 0x0003);
    // 33 beeps and is asked again; 32 is the last jack of the master unit.
    terminal.type(KEY_F2).type_text("33\r31\r32\r").type(KEY_F8);
    EXPECT_EQ(run(station_setting_2_module), ScreenResult::left);
    EXPECT_EQ(terminal.beeps(), 1);
    EXPECT_EQ(word_of(image, 0x45, port_of(31)), 0x0003);
    EXPECT_EQ(word_of(image, 0x45, port_of(32)), 0x0003);
    EXPECT_EQ(word_of(image, 0x45, port_of(33)), 0x0000);
    EXPECT_TRUE(terminal.showed(24, "Save completed"));
}

// Jack 1's day ringing D 0 1 3 6 N, then the nibble 5 of no option: blank on the screen,
// and an F7 for a class of service typed on the same row leaves it (it was stored as D, 0).
TEST_F(Station2Screen, ARingNibbleOfNoOptionShowsBlankAndAnF7KeepsIt) {
    set_word_of(image, kDilDay, port_of(1), 0, 0x089B);
    set_word_of(image, kDilDay, port_of(1), 1, 0xEF50);
    terminal.type_text("4").type(KEY_F7).type(KEY_F8);
    EXPECT_EQ(run(station_setting_2_module), ScreenResult::left);
    EXPECT_TRUE(terminal.showed(24, "Save completed"));
    EXPECT_TRUE(terminal.showed(7, "01-1  [4]  D 0 1 3 6 N   D"));
    EXPECT_EQ(word_of(image, kCos, port_of(1)) & 0x7, 3);
    EXPECT_EQ(word_of(image, kDilDay, port_of(1), 1), 0xEF50);
}

TEST_F(Station2Screen, AFullPoolFailsAtTheMailboxId) {
    const auto pool = image.block_bytes(blk(kDialPoolBlock));
    for (std::size_t r = 0; r < kPoolRecordsPerUnit; ++r) pool[r * kPoolRecordBytes] = 0x80;
    terminal.type(KEY_LEFT).type_text("123").type(KEY_F7);  // the last field: jack 8's XDP
    ASSERT_TRUE(run_until_script_ends(station_setting_2_module));
    EXPECT_TRUE(terminal.showed(24, "Input error"));
    EXPECT_EQ(terminal.shown_cursor().row, 22);
    EXPECT_EQ(terminal.shown_cursor().column, 61);
    EXPECT_EQ(word_of(image, 0x50, port_of(8, 1)), kOneTouchNoNumber);
}

}  // namespace
}  // namespace e7700::testing
