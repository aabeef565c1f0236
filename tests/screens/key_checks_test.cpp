// SPDX-License-Identifier: MIT
// The checks of the key screens: one key by its kind, keys that may not repeat on a page, and
// dial numbers that found no pool record.
#include <gtest/gtest.h>

#include "line_station_fixture.h"
#include "screens/line_station/key_checks.h"

namespace e7700::testing {
namespace {

TEST(KeyCheck, ByKind) {
    const SystemDataImage image = station_fixture_image();
    struct Case {
        const char* cell;
        bool passes;
    };
    const Case cases[] = {
        {"00/3/05", true},  // S-CO: CO line 5, tone 3
        {"00/8/24", true},
        {"00/3/ 5", true},
        {"00/9/05", false},  // tone 9
        {"00/0/05", false},
        {"00/ /05", false},
        {"00/3/  ", false},  // no CO line
        {"00/3/00", false},
        {"00/3/25", false},
        {"01/ /101             ", true},  // DSS: jack 2's telephone
        {"10/ /201             ", true},  // VTR: jack 2's extra device port
        {"01/ /                ", false},
        {"01/ /777             ", false},  // nobody's
        {"10/ /0101            ", false},
        {"02/ /                ", true},  // one-touch, no number
        {"02/ /12S34S          ", true},
        {"02/ /s1S             ", true},
        {"02/ /12S34           ", false},  // one secret mark
        {"07/1/8", true},                  // G-CO: group 8, tone 1
        {"07/1/9", false},
        {"07/0/1", false},
        {"07/1/ ", false},
        {"08/8/", true},  // L-CO
        {"08/9/", false},
        {"08/ /", false},
        {"03/ /", true},  // MSG WAIT, FWD/DND, SAVE, ACCOUNT, CONF
        {"04/ /", true},
        {"05/ /", true},
        {"06/ /", true},
        {"09/ /", true},
        {"11/ /", false},  // no such kind
        {"15/ /", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(key_passes(image, c.cell), c.passes);
    }
}

class RepeatedKeys : public ::testing::Test {
  protected:
    void set(int field, std::string_view text) { cells.set(static_cast<std::size_t>(field), text); }
    TextCells cells{6, 22};
};

TEST_F(RepeatedKeys, TwoSCoKeysOfOneLineFailAtTheFirst) {
    set(0, "01/ /100             ");
    set(1, "00/1/05");
    set(2, "00/1/06");
    set(3, "00/2/05");  // another tone, the same CO line
    const int order[] = {0, 1, 2, 3};
    EXPECT_EQ(first_repeated_key(cells, order, UniqueKeys::s_co_and_dss), 1);
    // On the DSS console S-CO keys may repeat.
    EXPECT_EQ(first_repeated_key(cells, order, UniqueKeys::dss), std::nullopt);
}

TEST_F(RepeatedKeys, DssKeysOfOneExtensionNumberRepeat) {
    set(0, "10/ /101             ");  // VTR keys may repeat
    set(1, "10/ /101             ");
    set(2, "01/ /0101            ");
    set(3, "01/ /102             ");
    set(4, "01/ /101             ");  // 101 and 0101 are the same number
    const int order[] = {0, 1, 2, 3, 4};
    EXPECT_EQ(first_repeated_key(cells, order, UniqueKeys::dss), 2);
    // The order given decides which of the two is the earlier.
    const int reversed[] = {4, 3, 2, 1, 0};
    EXPECT_EQ(first_repeated_key(cells, reversed, UniqueKeys::s_co_and_dss), 4);
    set(4, "01/ /103             ");
    EXPECT_EQ(first_repeated_key(cells, order, UniqueKeys::dss), std::nullopt);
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
