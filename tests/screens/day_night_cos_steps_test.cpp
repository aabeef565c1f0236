// SPDX-License-Identifier: MIT
// Day/Night and Class of Service through their modules' steps: what each field stores and
// shows, the checks with the field they name, and COPY of a class of service.
#include <gtest/gtest.h>

#include "forms/tables/class_of_service.h"
#include "forms/tables/day_night.h"
#include "screens/system/class_of_service.h"
#include "screens/system/day_night.h"
#include "system_steps_fixture.h"

namespace e7700::testing {
namespace {

constexpr std::size_t kModeByte = 0x2ABA;
constexpr std::size_t kSundayDay = 0xBA48;

// Field of the i-th time (0 SUN day, 1 SUN night, ... 13 SAT night), and its word.
int time_field(int i) {
    return day_night_layout::first_time_field + i;
}
std::size_t time_word(int i) {
    return kSundayDay + 2 * static_cast<std::size_t>(i);
}

class DayNightSteps : public ::testing::Test {
  protected:
    SystemModuleSteps s{day_night_module};
};

TEST_F(DayNightSteps, ModeIsBitSixOfItsByteAlone) {
    s.set_byte(kModeByte, 0x81);
    s.fill();
    EXPECT_EQ(s.index(day_night_layout::mode_field), 0);
    s.set_index(day_night_layout::mode_field, 1);
    s.store();
    EXPECT_EQ(s.byte(kModeByte), 0xC1);
    s.set_index(day_night_layout::mode_field, 0);
    s.store();
    EXPECT_EQ(s.byte(kModeByte), 0x81);
}

TEST_F(DayNightSteps, TimesBothWays) {
    struct Case {
        int time;
        std::uint16_t word;
        const char* shown;
    };
    const Case cases[] = {
        {0, 0x8900, "1/09:00/0"},   // SUN day 9:00 AM
        {1, 0xC530, "1/05:30/1"},   // SUN night 5:30 PM
        {2, 0x0815, "0/08:15/0"},   // MON day out of use, keeping 8:15
        {13, 0xD259, "1/12:59/1"},  // SAT night, the last word
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        s.set_word(time_word(c.time), c.word);
        s.fill();
        EXPECT_EQ(s.text(time_field(c.time)), c.shown);
        s.set_word(time_word(c.time), 0);
        s.store();
        EXPECT_EQ(s.word(time_word(c.time)), c.word & 0x8000 ? c.word : 0);
    }
}

TEST_F(DayNightSteps, DisablingKeepsTheTimeForLater) {
    s.set_word(time_word(4), 0x8930);
    s.fill();
    s.set(time_field(4), "0/09:30/0");
    s.store();
    EXPECT_EQ(s.word(time_word(4)), 0x0930);
    s.fill();
    std::span<char> cell = s.cells()[static_cast<std::size_t>(time_field(4))];
    cell[0] = '1';  // Space in the time editor enables it again
    s.store();
    EXPECT_EQ(s.word(time_word(4)), 0x8930);
}

// A part typed with one digit (the time editor pads it with a blank) is that number of hours
// or minutes.
TEST_F(DayNightSteps, PartsTypedWithOneDigitStoreTheirValue) {
    struct Case {
        const char* cell;
        std::uint16_t word;
    };
    const Case cases[] = {
        {"1/9 :00/0", 0x8900},
        {"1/ 9:00/0", 0x8900},
        {"1/11:5 /1", 0xD105},
        {"1/07:3 /0", 0x8703},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        s.fill();
        s.set(time_field(0), c.cell);
        EXPECT_EQ(s.check(), std::nullopt);
        s.set_word(time_word(0), 0);
        s.store();
        EXPECT_EQ(s.word(time_word(0)), c.word);
    }
}

TEST_F(DayNightSteps, TimesInUseNeedAnHourAndMinutes) {
    struct Case {
        const char* cell;
        bool passes;
    };
    const Case cases[] = {
        {"1/00:30/0", false}, {"1/13:00/0", false}, {"1/07:60/0", false},
        {"1/  :30/0", false}, {"1/07:  /0", false}, {"1/12:59/1", true},
        {"1/01:00/0", true},  {"0/00:99/0", true},  // a time out of use passes whatever it holds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        s.fill();
        s.set(time_field(9), c.cell);  // THU night
        EXPECT_EQ(s.check(), c.passes ? std::nullopt : std::optional<int>(time_field(9)));
    }
    // The first time at fault, in field order.
    s.fill();
    s.set(time_field(11), "1/13:00/0");
    s.set(time_field(3), "1/00:00/0");
    EXPECT_EQ(s.check(), time_field(3));
}

using Column = CosColumn;
constexpr std::size_t kCos1 = 0xCEF6;

std::size_t cos_word(int cos) {
    return kCos1 + 2 * static_cast<std::size_t>(cos - 1);
}

class CosSteps : public ::testing::Test {
  protected:
    SystemModuleSteps s{class_of_service_module};
    int field(int cos, Column c) { return cos_field(cos - 1, c); }
};

TEST_F(CosSteps, EveryColumnBothWays) {
    struct Case {
        Column column;
        const char* shown;  // the level, or the option index
        std::uint16_t bits;
    };
    const Case cases[] = {
        {Column::trs_day, "3", 0x0002},
        {Column::trs_day, "8", 0x0007},
        {Column::trs_night, "5", 0x0020},
        {Column::trs_night, "8", 0x0038},
        {Column::duration_limit, "1", 0x0100},
        {Column::transfer_to_co, "1", 0x0200},
        {Column::call_forward_to_co, "1", 0x0400},
        {Column::busy_override, "1", 0x0800},
        {Column::busy_override_deny, "1", 0x1000},
        {Column::dnd_override, "1", 0x2000},
        {Column::account_code, "1", 0x0040},
        {Column::account_code, "2", 0x0080},
        // A rule without an option of its own is kept as it is.
        {Column::account_code, "3", 0x00C0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        for (int cos : {1, 8}) {
            s.set_word(cos_word(cos), static_cast<std::uint16_t>(0xC000 | c.bits));
            s.fill();
            EXPECT_EQ(s.text(field(cos, c.column)), c.shown);
            s.set_word(cos_word(cos), 0xC000);
            s.store();
            EXPECT_EQ(s.word(cos_word(cos)), 0xC000 | c.bits);  // bits 14-15 kept
        }
    }
    s.set_word(cos_word(4), 0);
    s.fill();
    EXPECT_EQ(s.text(field(4, Column::trs_day)), "1");
    EXPECT_EQ(s.text(field(4, Column::account_code)), "0");
}

TEST_F(CosSteps, BlankTrsLevelsFailInRowOrder) {
    s.fill();
    EXPECT_EQ(s.check(), std::nullopt);
    s.set(field(5, Column::trs_day), " ");
    s.set(field(2, Column::trs_night), "");
    EXPECT_EQ(s.check(), field(2, Column::trs_night));
    s.set(field(2, Column::trs_night), "4");
    EXPECT_EQ(s.check(), field(5, Column::trs_day));
}

TEST_F(CosSteps, CopyCarriesFourteenBitsOntoTheRangeAndKeepsTheTopTwo) {
    for (int cos = 1; cos <= 8; ++cos) s.set_word(cos_word(cos), 0x3FFF);
    s.set_word(cos_word(3), 0xE1A2);
    s.set_word(cos_word(5), 0x8000);
    s.copy(3, 1, 8);
    for (int cos = 1; cos <= 8; ++cos) {
        SCOPED_TRACE(cos);
        const std::uint16_t top = cos == 3 ? 0xC000 : cos == 5 ? 0x8000 : 0x0000;
        EXPECT_EQ(s.word(cos_word(cos)), top | 0x21A2);
    }
    // A part of the range.
    s.set_word(cos_word(8), 0x0001);
    s.copy(8, 6, 7);
    EXPECT_EQ(s.word(cos_word(6)), 0x0001);
    EXPECT_EQ(s.word(cos_word(7)), 0x0001);
    EXPECT_EQ(s.word(cos_word(5)), 0xA1A2);
}

}  // namespace
}  // namespace e7700::testing
