// SPDX-License-Identifier: MIT
// DSS: the console's jacks both ways and their rules, DSS keys of one extension, the key check
// row by row, and COPY of the keys without the jacks.
#include <gtest/gtest.h>

#include "forms/tables/dss_consoles.h"
#include "forms/tables/flexible_keys_1.h"
#include "forms/tables/flexible_keys_2.h"
#include "keys_fixture.h"
#include "screens/line_station/dss_consoles.h"

namespace e7700::testing {
namespace {

// The first three are indexed by console from 0 and then by word; in the jacks, word 0 is the DSS
// jack and word 1 the pair jack. Word 2 of the operators is the Manager.
constexpr int kJacks = 0x49, kDssKeys = 0x4E, kPfKeys = 0x4F, kOperators = 0x06;

// Jack word of jack n (1-64).
constexpr std::uint16_t jack_word(int n) {
    // Bit 8 is set in each jack word, bit 11 is the unit and bits 3-7 are the jack within the unit
    // from 0. Jack 5 gives 0x0120, jack 33 gives 0x0900 and jack 40 gives 0x0938.
    return static_cast<std::uint16_t>(0x0100 | ((n - 1) / 32) << 11 | ((n - 1) % 32) << 3);
}

class DssSteps : public KeySteps {
  protected:
    DssSteps() : KeySteps(dss_consoles_module) {
        // A DSS jack may not be the Manager's, so the Manager is cleared here and only the test of
        // that rule sets one.
        set_word_of(image, kOperators, 0, 2, kNoNumber);  // no Manager
    }
    // This changes the page's cells only; the image keeps its words until a store or a copy.
    void set_jacks(std::string_view dss, std::string_view pair) {
        set(kDssJackField, dss);
        set(kPairJackField, pair);
    }
    // Consoles and keys count from 1 here, as on the page, while fill, check, store and the copy's
    // source take the console from 0.
    std::uint16_t dss_key(int console, int k) {
        return word_of(image, kDssKeys, console - 1, k - 1);
    }
    std::uint16_t pf_key(int console, int k) { return word_of(image, kPfKeys, console - 1, k - 1); }
};

TEST_F(DssSteps, JacksBothWays) {
    // Index 2 is console 3. Jack 32 is the last of the first unit, so its word, 0x01F8, has all
    // five jack bits set and the unit bit clear.
    set_word_of(image, kJacks, 2, 0, jack_word(5));
    set_word_of(image, kJacks, 2, 1, jack_word(32));
    fill(2);
    EXPECT_EQ(text(kDssJackField), "1/05");
    EXPECT_EQ(text(kPairJackField), "1/32");
    // The leading 0 puts the jack out of use. Unlike a Day/Night time, the 05 behind it is not
    // kept: the word stored is kNoNumber.
    set_jacks("0/05", "1/07");
    store(2);
    EXPECT_EQ(word_of(image, kJacks, 2, 0), kNoNumber);
    EXPECT_EQ(word_of(image, kJacks, 2, 1), jack_word(7));
    fill(3);
    EXPECT_EQ(text(kDssJackField), "0/  ");
}

TEST_F(DssSteps, JackRules) {
    set_word_of(image, kOperators, 0, 2, jack_word(9));  // the Manager's jack
    set_word_of(image, kJacks, 1, 0, jack_word(12));     // console 2's DSS jack
    set_word_of(image, kJacks, 6, 0, jack_word(40));     // console 7's
    struct Case {
        const char* name;
        int console;
        const char* dss;
        const char* pair;
        bool passes;
    };
    // Both jacks are in use or neither is, and both belong to the console's own unit: 1-32 for
    // console 4, 33-64 for console 5. The DSS jack may not be jack 1, the pair jack, the Manager's
    // or another console's DSS jack. The pair jack is free of those last two rules, as jacks 9 and
    // 12 show.
    const Case cases[] = {
        {"both disabled", 1, "0/  ", "0/  ", true},
        {"jacks 2 and 1", 1, "1/02", "1/01", true},
        {"the DSS jack disabled only", 1, "0/  ", "1/03", false},
        {"the pair jack disabled only", 1, "1/03", "0/  ", false},
        {"DSS jack 1", 1, "1/01", "1/03", false},
        {"DSS jack equal to the pair jack", 1, "1/04", "1/04", false},
        {"no number", 1, "1/  ", "1/03", false},
        {"console 5 with master jacks", 5, "1/03", "1/04", false},
        {"console 5 with a master pair jack", 5, "1/35", "1/04", false},
        {"console 5 with its unit's jacks", 5, "1/33", "1/34", true},
        {"console 4 with a slave jack", 4, "1/33", "1/03", false},
        {"the Manager's jack", 1, "1/09", "1/03", false},
        {"the Manager's jack as pair jack", 1, "1/03", "1/09", true},
        {"console 2's DSS jack", 1, "1/12", "1/03", false},
        {"its own DSS jack", 2, "1/12", "1/03", true},
        {"console 7's DSS jack", 5, "1/40", "1/33", false},
        {"another console's pair jack", 3, "1/13", "1/12", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Filling again drops the cells of the case before, and check stores nothing, so the cases
        // do not affect each other.
        fill(c.console - 1);
        set_jacks(c.dss, c.pair);
        // A failure names the DSS jack field even when the pair jack is the one at fault.
        EXPECT_EQ(check(c.console - 1), c.passes ? std::nullopt : std::optional(kDssJackField));
    }
}

// Keys 1-16 come before 17-32, whatever the field order (DSS17 stands on the row of DSS01).
TEST_F(DssSteps, DssKeysOfOneExtensionFailAtTheLowerKey) {
    fill();
    set(dss_key_field(17), key_cell("01/ /", "0101"));
    set(dss_key_field(2), key_cell("01/ /", "101"));
    // Both cells mean one extension, though one is written 0101 and the other 101. Key 2 is named
    // although key 17 stands on an earlier row.
    EXPECT_EQ(check(), dss_key_field(2));
    set(dss_key_field(17), key_cell("10/ /", "101"));  // VTR keys may repeat
    set(dss_key_field(2), key_cell("10/ /", "101"));
    EXPECT_EQ(check(), std::nullopt);
}

TEST_F(DssSteps, KeysAreCheckedRowByRow) {
    // Three faults are set at once and mended one by one. The expected order is DSS17, then the
    // first PF key, both on row one, then DSS02 on row two.
    fill();
    set(dss_key_field(2), key_cell("01/ /", "777"));   // second row
    set(dss_key_field(17), key_cell("01/ /", "778"));  // first row, second key
    set(dss_pf_key_field(1), key_cell("02/ /", "S"));
    EXPECT_EQ(check(), dss_key_field(17));
    set(dss_key_field(17), key_cell("01/ /", "100"));
    EXPECT_EQ(check(), dss_pf_key_field(1));
    set(dss_pf_key_field(1), key_cell("02/ /", "SS"));
    EXPECT_EQ(check(), dss_key_field(2));
}

TEST_F(DssSteps, AFullPoolRefusesANewNumber) {
    // Each unit has its own pool of number records, and only the second unit's is used up. Index 4
    // is console 5, which draws on that pool.
    use_all_records(1);
    fill(4);
    set(dss_pf_key_field(16), key_cell("02/ /", "55"));
    EXPECT_EQ(check(4), dss_pf_key_field(16));
    fill(3);  // console 4 is the master unit's
    set(dss_pf_key_field(16), key_cell("02/ /", "55"));
    EXPECT_EQ(check(3), std::nullopt);
}

// Against its targets the COPY checks the keys row by row, as the page check does.
TEST_F(DssSteps, ACopyIsRefusedAtTheFirstKeyATargetHasNoRecordFor) {
    use_all_records(1);
    fill(0);
    set(dss_key_field(18), key_cell("02/ /", "18"));
    set(dss_pf_key_field(1), key_cell("02/ /", "1"));  // the first row, after its DSS keys
    set(dss_key_field(2), key_cell("02/ /", "2"));     // the second row
    // Targets 1-4 all draw on the first unit's pool, which still has records. Adding console 5 as
    // a target makes the same keys fail.
    EXPECT_EQ(check_copy(0, 1, 4), std::nullopt);
    EXPECT_EQ(check_copy(0, 4, 5), dss_pf_key_field(1));
    // The check alone has written nothing to the target.
    EXPECT_EQ(pf_key(4, 1), kOneTouchNoNumber);
}

TEST_F(DssSteps, CopyTakesTheKeysNotTheJacks) {
    set_word_of(image, kJacks, 4, 0, jack_word(33));
    set_word_of(image, kJacks, 4, 1, jack_word(34));
    fill(0);
    set_jacks("1/02", "1/03");
    set(dss_key_field(32), key_cell("01/ /", "105"));
    set(dss_pf_key_field(4), key_cell("02/ /", "4711"));
    // Console 1 is the source and consoles 4 and 5 are the targets, one in each unit, so both
    // pools are drawn on.
    copy_to(0, 4, 5);
    for (int console : {1, 4, 5}) {
        SCOPED_TRACE(console);
        EXPECT_EQ(dss_key(console, 32) & 0x7F, 10);  // jack 6's telephone
        // The top four bits hold the key's code, here the 01 typed in the cell.
        EXPECT_EQ(dss_key(console, 32) >> 12, 1);
        // The second argument picks the pool to read the number from: consoles above 4 use the
        // second unit's.
        EXPECT_EQ(number_of(pf_key(console, 4), console > 4), "4711");
    }
    // The copy also stores the source page, so the jacks typed there reach console 1's words and
    // no others.
    EXPECT_EQ(word_of(image, kJacks, 0, 0), jack_word(2));  // the source's own, stored
    EXPECT_EQ(word_of(image, kJacks, 3, 0), kNoNumber);
    EXPECT_EQ(word_of(image, kJacks, 4, 0), jack_word(33));
    // Each console gets a record of its own for 4711: consoles 1 and 4 take two from the first
    // pool, console 5 one from the second. The extension key takes none.
    EXPECT_EQ(free_pool_records(image, 0), kPoolRecordsPerUnit - 2);
    EXPECT_EQ(free_pool_records(image, 1), kPoolRecordsPerUnit - 1);
    // Console 2 lies outside the target range and stays empty.
    EXPECT_EQ(dss_key(2, 32), kOneTouchNoNumber);
}

}  // namespace
}  // namespace e7700::testing
