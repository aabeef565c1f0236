// SPDX-License-Identifier: MIT
// The checks of the key screens: one key by its kind, keys that may not repeat on a page, and
// dial numbers that found no pool record.
#include <gtest/gtest.h>

#include "line_station_fixture.h"
#include "screens/line_station/key_checks.h"

namespace e7700::testing {
namespace {

TEST(KeyCheck, ByKindWithTheReason) {
    const SystemDataImage image = station_fixture_image();
    constexpr std::optional<Reason> passes;
    struct Case {
        const char* cell;
        std::optional<Reason> refused;
    };
    const Case cases[] = {
        {"00/3/05", passes},  // S-CO: CO line 5, tone 3
        {"00/8/24", passes},
        {"00/3/ 5", passes},
        {"00/9/05", Reason::key_tone_range},  // tone 9
        {"00/0/05", Reason::key_tone_range},
        {"00/ /05", Reason::key_tone_range},
        {"00/3/  ", Reason::key_co_line_range},  // no CO line
        {"00/3/00", Reason::key_co_line_range},
        {"00/3/25", Reason::key_co_line_range},
        {"01/ /101             ", passes},  // DSS: jack 2's telephone
        {"10/ /201             ", passes},  // VTR: jack 2's extra device port
        {"01/ /                ", Reason::key_needs_extension},
        {"01/ /777             ", Reason::key_extension_unknown},  // nobody's
        {"10/ /0101            ", Reason::key_extension_unknown},
        {"02/ /                ", passes},  // one-touch, no number
        {"02/ /12S34S          ", passes},
        {"02/ /s1S             ", passes},
        {"02/ /12S34           ", Reason::secret_marks_odd},  // one secret mark
        {"07/1/8", passes},                                   // G-CO: group 8, tone 1
        {"07/1/9", Reason::trunk_group_range},
        {"07/0/1", Reason::key_tone_range},
        {"07/1/ ", Reason::trunk_group_range},
        {"08/8/", passes},  // L-CO
        {"08/9/", Reason::key_tone_range},
        {"08/ /", Reason::key_tone_range},
        {"03/ /", passes},  // MSG WAIT, FWD/DND, SAVE, ACCOUNT, CONF
        {"04/ /", passes},
        {"05/ /", passes},
        {"06/ /", passes},
        {"09/ /", passes},
        {"11/ /", Reason::key_kind_undefined},  // no such kind
        {"15/ /", Reason::key_kind_undefined},
        {"", passes},  // a key of no kind the screens know, shown blank: stored as it was
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        const auto fault = key_fault(image, c.cell);
        EXPECT_EQ(fault ? std::optional(fault->reason) : std::nullopt, c.refused);
    }
    // The unknown number is named as typed, without its blanks.
    EXPECT_EQ(reason_text(Reason::key_extension_unknown, key_fault(image, "01/ /777 ")->args),
              "no station has extension number 777");
}

class RepeatedKeys : public ::testing::Test {
  protected:
    void set(int field, std::string_view text) { cells.set(static_cast<std::size_t>(field), text); }
    static std::string label(int field) { return "K" + std::to_string(field); }
    std::optional<int> first(std::span<const int> order, UniqueKeys unique) {
        const auto repeated = first_repeated_key(cells, order, unique, label);
        if (!repeated) return std::nullopt;
        return repeated->field;
    }
    TextCells cells{6, 22};
};

TEST_F(RepeatedKeys, TwoSCoKeysOfOneLineFailAtTheFirstNamingTheOther) {
    set(0, "01/ /100             ");
    set(1, "00/1/05");
    set(2, "00/1/06");
    set(3, "00/2/05");  // another tone, the same CO line
    const int order[] = {0, 1, 2, 3};
    const auto repeated = first_repeated_key(cells, order, UniqueKeys::s_co_and_dss, label);
    ASSERT_TRUE(repeated);
    EXPECT_EQ(repeated->field, 1);
    EXPECT_EQ(repeated->other, 3);
    EXPECT_EQ(reason_text(repeated->fault.reason, repeated->fault.args),
              "CO line 5 already has an S-CO key (K3)");
    // On the DSS console S-CO keys may repeat.
    EXPECT_EQ(first(order, UniqueKeys::dss), std::nullopt);
}

TEST_F(RepeatedKeys, DssKeysOfOneExtensionNumberRepeat) {
    set(0, "10/ /101             ");  // VTR keys may repeat
    set(1, "10/ /101             ");
    set(2, "01/ /0101            ");
    set(3, "01/ /102             ");
    set(4, "01/ /101             ");  // 101 and 0101 are the same number
    const int order[] = {0, 1, 2, 3, 4};
    const auto repeated = first_repeated_key(cells, order, UniqueKeys::dss, label);
    ASSERT_TRUE(repeated);
    EXPECT_EQ(repeated->field, 2);
    EXPECT_EQ(reason_text(repeated->fault.reason, repeated->fault.args),
              "extension 0101 already has a DSS key (K4)");
    // The order given decides which of the two is the earlier.
    const int reversed[] = {4, 3, 2, 1, 0};
    EXPECT_EQ(first(reversed, UniqueKeys::s_co_and_dss), 4);
    set(4, "01/ /103             ");
    EXPECT_EQ(first(order, UniqueKeys::dss), std::nullopt);
}

TEST(DialNumbers, SecretMarksAndPoolRecords) {
    EXPECT_EQ(secret_marks("S12s34S         "), 3);
    EXPECT_EQ(secret_marks("1234567890123456S"), 0);  // the 17th character is not the number's
    EXPECT_TRUE(number_found_record("                ", kOneTouchNoNumber));
    EXPECT_TRUE(number_found_record("", kOneTouchNoNumber));
    EXPECT_FALSE(number_found_record("911             ", kOneTouchNoNumber));
    EXPECT_TRUE(number_found_record("911             ", 0x2C05));
    EXPECT_FALSE(key_found_record("02/ /911             ", kOneTouchNoNumber));
    EXPECT_TRUE(key_found_record("02/ /                ", kOneTouchNoNumber));
    EXPECT_TRUE(key_found_record("00/1/05", 0x0004));  // other kinds hold no number
}

}  // namespace
}  // namespace e7700::testing
