// SPDX-License-Identifier: MIT
// Flexible Keys 1 and 2: the keys of every kind both ways, one-touch numbers as pool records of
// the jack's unit, names, the checks and their order, and COPY giving every target its own
// pool records.
#include <gtest/gtest.h>

#include "forms/tables/dss_consoles.h"
#include "forms/tables/flexible_keys_1.h"
#include "forms/tables/flexible_keys_2.h"
#include "keys_fixture.h"
#include "screens/line_station/flexible_keys_1.h"
#include "screens/line_station/flexible_keys_2.h"

namespace e7700::testing {
namespace {

constexpr int kCoKeys = 0x4C, kPfKeys = 0x4D, kNames = 0xA7;
constexpr int kJack33 = 32;  // the page of the slave unit's first jack

class Keys1Steps : public KeySteps {
  protected:
    Keys1Steps() : KeySteps(flexible_keys_1_module) {}
    std::uint16_t key(int jack, int k) { return word_of(image, kCoKeys, jack - 1, k - 1); }
    void set_key(int jack, int k, std::uint16_t w) {
        set_word_of(image, kCoKeys, jack - 1, k - 1, w);
    }
    void set_cell(int k, std::string_view t) { set(co_key_field(k), t); }
    std::string cell(int k) { return text(co_key_field(k)); }
};

TEST_F(Keys1Steps, KeysOfEveryKindBothWays) {
    struct Case {
        const char* name;
        std::uint16_t word;
        std::string shown;
    };
    const Case cases[] = {
        {"S-CO line 5, tone 4", 0x00C4, "00/4/05"},
        {"S-CO line 24, tone 8", 0x01D7, "00/8/24"},
        {"DSS jack 2", 0x1002, key_cell("01/ /", "101")},
        {"VTR jack 2's extra port", 0xA003, key_cell("10/ /", "201")},
        {"G-CO group 4, tone 3", 0x7083, "07/3/4"},
        {"L-CO tone 8", 0x81C0, "08/8/"},
        {"MSG WAIT keeps its other bits", 0x3ABC, "03/ /"},
        {"CONF", 0x9001, "09/ /"},
        {"one-touch without a number", kOneTouchNoNumber, key_cell("02/ /", " ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_key(1, 7, c.word);
        fill();
        EXPECT_EQ(cell(7).substr(0, c.shown.size()), c.shown);
        EXPECT_EQ(cell(7).size(), kKeyCellStride - 1u);
        store();
        EXPECT_EQ(key(1, 7), c.word);
    }
}

// A key of a kind no screen knows (type 11-15) shows blank, on every page whatever the page
// before showed there, passes the check and is stored as it was; a kind chosen replaces it.
TEST_F(Keys1Steps, AKeyOfAnUndefinedKindShowsBlankAndStaysAsItWas) {
    set_key(1, 7, 0x00C4);  // jack 1: S-CO line 5
    set_key(2, 7, 0xB123);
    fill(0);
    fill(1);
    EXPECT_EQ(cell(7), "");
    EXPECT_EQ(check(1), std::nullopt);
    store(1);
    EXPECT_EQ(key(2, 7), 0xB123);
    set_cell(7, "05/ /");
    store(1);
    EXPECT_EQ(key(2, 7), 0x5123);
}

TEST_F(Keys1Steps, OneTouchNumbersLiveInThePoolOfTheJacksUnit) {
    set_key(33, 24, one_touch("0123", 1));
    fill(kJack33);
    EXPECT_EQ(cell(24), key_cell("02/ /", "0123"));
    set_cell(24, key_cell("02/ /", "9S12S"));
    store(kJack33);
    const std::uint16_t stored = key(33, 24);
    EXPECT_TRUE(holds_pool_record(stored));
    EXPECT_EQ(number_of(stored, 1), "9S12S");
    EXPECT_TRUE(released(0, 0));  // the master unit's half untouched
    EXPECT_EQ(free_pool_records(image, 1), kPoolRecordsPerUnit - 1);  // the old record given back
    // Another kind releases the record.
    set_cell(24, "04/ /");
    store(kJack33);
    EXPECT_EQ(key(33, 24), 0x4FFF);  // the record's index gone with it
    EXPECT_EQ(free_pool_records(image, 1), kPoolRecordsPerUnit);
}

TEST_F(Keys1Steps, KeysOfOneCoLineOrExtensionFailAtTheFirstInFieldOrder) {
    fill();
    set_cell(2, "00/1/05");
    set_cell(13, "00/2/05");  // the right column's first key comes before key 2
    EXPECT_EQ(check(), co_key_field(13));
    set_cell(13, "00/2/06");
    set_cell(20, key_cell("01/ /", "0101"));
    set_cell(4, key_cell("01/ /", "101"));
    EXPECT_EQ(check(), co_key_field(4));
    set_cell(20, key_cell("01/ /", "102"));
    EXPECT_EQ(check(), std::nullopt);
}

TEST_F(Keys1Steps, EachKeyIsCheckedInFieldOrder) {
    fill();
    set_cell(3, "00/9/05");                  // tone 9
    set_cell(14, key_cell("02/ /", "1S2"));  // one secret mark
    EXPECT_EQ(check(), co_key_field(14));
    set_cell(14, key_cell("02/ /", "1S2S"));
    EXPECT_EQ(check(), co_key_field(3));
    set_cell(3, "00/8/05");
    EXPECT_EQ(check(), std::nullopt);
}

// A number that would find no record would be stored without it: the check refuses it, unless
// the key already holds a record (given back first, so it finds room) or its number is blank.
TEST_F(Keys1Steps, AFullPoolRefusesANewNumber) {
    set_key(1, 2, one_touch("777", 0));
    use_all_records(0);
    fill();
    set_cell(1, key_cell("02/ /", "123"));
    EXPECT_EQ(check(), co_key_field(1));
    set_cell(1, key_cell("02/ /"));
    set_cell(2, key_cell("02/ /", "888"));
    EXPECT_EQ(check(), std::nullopt);
    EXPECT_EQ(number_of(key(1, 2), 0), "777");  // the check stored into its copy only
    // The slave unit's pool has room for jack 33.
    fill(kJack33);
    set_cell(1, key_cell("02/ /", "123"));
    EXPECT_EQ(check(kJack33), std::nullopt);
}

TEST_F(Keys1Steps, CopyGivesEveryTargetItsOwnRecordsInItsUnit) {
    set_key(33, 3, one_touch("999", 1));  // a target's old number
    fill();
    set_cell(1, "00/2/05");
    set_cell(3, key_cell("02/ /", "555"));
    set_cell(13, key_cell("01/ /", "102"));
    copy_to(0, 32, 34);
    EXPECT_EQ(cell(3), key_cell("02/ /", "555"));  // the page refilled from the image
    for (int jack : {1, 32, 33, 34}) {
        SCOPED_TRACE(jack);
        fill(jack - 1);
        EXPECT_EQ(cell(1).substr(0, 7), "00/2/05");
        EXPECT_EQ(cell(3), key_cell("02/ /", "555"));
        EXPECT_EQ(cell(13), key_cell("01/ /", "102"));
        EXPECT_TRUE(holds_pool_record(key(jack, 3)));
    }
    EXPECT_NE(key(1, 3), key(32, 3));
    EXPECT_NE(key(33, 3), key(34, 3));
    EXPECT_EQ(free_pool_records(image, 0), kPoolRecordsPerUnit - 2);
    EXPECT_EQ(free_pool_records(image, 1), kPoolRecordsPerUnit - 2);  // 999 given back
    EXPECT_EQ(key(2, 3), kOneTouchNoNumber);                          // outside the range
}

// A COPY is checked against its targets before anything is stored: a one-touch number that a
// target's unit has no record for would be stored as no number. A target that holds a record
// of its own gives it back first.
TEST_F(Keys1Steps, ACopyIsRefusedWhenATargetsPoolHasNoRecordForItsNumber) {
    set_key(1, 3, one_touch("555", 0));
    set_key(33, 3, one_touch("999", 1));
    use_all_records(1);
    use_all_records_but_one(0);
    fill();
    EXPECT_EQ(check_copy(0, 34, 34), co_key_field(3));  // the slave unit's pool is full
    EXPECT_EQ(check_copy(0, 33, 33), std::nullopt);     // 999's record given back first
    EXPECT_EQ(check_copy(0, 2, 2), std::nullopt);       // the master's last record
    EXPECT_EQ(check_copy(0, 1, 3), co_key_field(3));    // jack 3 finds none left after jack 2
    EXPECT_EQ(key(2, 3), kOneTouchNoNumber);            // the checks stored nothing
    EXPECT_EQ(free_pool_records(image, 0), 1);
    // Keys without numbers need no records.
    set_cell(3, "03/ /");
    EXPECT_EQ(check_copy(0, 1, 34), std::nullopt);
}

class Keys2Steps : public KeySteps {
  protected:
    Keys2Steps() : KeySteps(flexible_keys_2_module) {}
    std::uint16_t pf_key(int jack, int k) { return word_of(image, kPfKeys, 2 * (jack - 1), k - 1); }
    // SPD0-SPD9 are numbers 0-9, P-DL number 10 (word 11).
    std::uint16_t number_word(int jack, int n) {
        return word_of(image, kPfKeys, 2 * (jack - 1) + 1, n == kPdl ? 11 : n);
    }
    void set_number_word(int jack, int n, std::uint16_t w) {
        set_word_of(image, kPfKeys, 2 * (jack - 1) + 1, n == kPdl ? 11 : n, w);
    }
    void set_number(int n, std::string_view digits) {
        set(one_touch_field(n), digits.empty()
                                    ? std::string(16, ' ')
                                    : std::string(digits) + std::string(16 - digits.size(), ' '));
    }
};

TEST_F(Keys2Steps, PfKeysNamesAndNumbersBothWays) {
    set_word_of(image, kPfKeys, 2, 0, 0x4000);   // jack 2's PF key 1: FWD/DND
    set_word_of(image, kPfKeys, 2, 11, 0xA002);  // PF key 12: VTR jack 2 (101)
    set_number_word(2, 0, one_touch("0123456789*#-PFS", 0));
    set_number_word(2, kPdl, one_touch("911", 0));
    set_word_of(image, kPfKeys, 3, 10, 0x1234);  // word 10 is not the tool's
    const auto names = image.record_words(blk(kNames), 1);
    names.set(0, 0x4C49);  // "LI"
    names.set(1, 0x4E45);  // "NE"
    fill(1);
    EXPECT_EQ(text(pf_key_field(1)).substr(0, 5), "04/ /");
    EXPECT_EQ(text(pf_key_field(12)), key_cell("10/ /", "101"));
    EXPECT_EQ(text(one_touch_field(0)), "0123456789*#-PFS");
    EXPECT_EQ(text(one_touch_field(kPdl)), "911             ");
    EXPECT_EQ(text(one_touch_field(5)), std::string(16, ' '));
    EXPECT_EQ(text(key_name_field(1)), "LINE");
    set(key_name_field(1), "AB        ");
    set(key_name_field(10), "RECEPTION ");
    set_number(5, "12");
    set_number(kPdl, "");
    store(1);
    EXPECT_EQ(pf_key(2, 1), 0x4000);
    EXPECT_EQ(pf_key(2, 12), 0xA002);
    EXPECT_EQ(number_of(number_word(2, 5), 0), "12");
    EXPECT_EQ(number_word(2, kPdl), kOneTouchNoNumber);
    EXPECT_EQ(number_of(number_word(2, 0), 0), "0123456789*#-PFS");
    EXPECT_EQ(word_of(image, kPfKeys, 3, 10), 0x1234);
    EXPECT_EQ(names[0], 0x4142);
    EXPECT_EQ(names[1], 0x0000);
    EXPECT_EQ(names[4], 0x0000);
    EXPECT_EQ(image.record_words(blk(kNames), 1)[45], 0x5245);        // name 10: "RE"
    EXPECT_EQ(free_pool_records(image, 0), kPoolRecordsPerUnit - 2);  // 911 given back
}

TEST_F(Keys2Steps, TheNumbersOfJack33AreTheSlaveUnits) {
    fill(kJack33);
    set_number(9, "*55");
    store(kJack33);
    EXPECT_EQ(number_of(number_word(33, 9), 1), "*55");
    EXPECT_EQ(free_pool_records(image, 0), kPoolRecordsPerUnit);
}

TEST_F(Keys2Steps, CheckOrderPfKeysThenTheNumbers) {
    fill();
    set_number(1, "1S");                              // SPD1: one secret mark
    set_number(4, "S2");                              // SPD4 is checked before SPD1
    set(pf_key_field(12), key_cell("10/ /", "777"));  // nobody's extension
    EXPECT_EQ(check(), pf_key_field(12));
    set(pf_key_field(12), key_cell("10/ /", "100"));
    EXPECT_EQ(check(), one_touch_field(4));
    set_number(4, "S2S");
    EXPECT_EQ(check(), one_touch_field(1));
    set_number(1, "1SS");
    EXPECT_EQ(check(), std::nullopt);
    // SPD3 comes before SPD6.
    set_number(6, "S");
    set_number(3, "S");
    EXPECT_EQ(check(), one_touch_field(3));
}

TEST_F(Keys2Steps, AFullPoolRefusesANewNumber) {
    set_number_word(1, 2, one_touch("444", 0));
    use_all_records(0);
    fill();
    set_number(0, "5");  // without secret marks: it would be stored without its number
    EXPECT_EQ(check(), one_touch_field(0));
    set_number(0, "");
    set_number(2, "45");  // SPD2 gives its record back first
    EXPECT_EQ(check(), std::nullopt);
    // The first of two numbers finds the record the second gave back only after it: refused.
    set_number(0, "6");
    set_number(2, "");
    EXPECT_EQ(check(), one_touch_field(0));
}

// Against its targets the COPY checks the PF keys, then the numbers in the page check's order.
TEST_F(Keys2Steps, ACopyIsRefusedAtTheFirstNumberATargetHasNoRecordFor) {
    use_all_records(1);
    fill();
    set_number(1, "11");
    set_number(4, "44");  // SPD4 is checked before SPD1
    EXPECT_EQ(check_copy(0, 2, 32), std::nullopt);
    EXPECT_EQ(check_copy(0, 32, 33), one_touch_field(4));
    set(pf_key_field(5), key_cell("02/ /", "55"));
    EXPECT_EQ(check_copy(0, 32, 33), pf_key_field(5));
    EXPECT_EQ(pf_key(32, 5), kOneTouchNoNumber);
}

TEST_F(Keys2Steps, CopyTakesPfKeysNamesAndNumbersIntoEachTargetsUnit) {
    set_number_word(33, 7, one_touch("999", 1));
    fill();
    set(pf_key_field(3), "05/ /");
    set(key_name_field(2), "OPERATOR  ");
    set_number(7, "12S3S");
    copy_to(0, 32, 33);
    for (int jack : {1, 32, 33}) {
        SCOPED_TRACE(jack);
        EXPECT_EQ(pf_key(jack, 3) >> 12, 5);
        EXPECT_EQ(image.record_words(blk(kNames), static_cast<std::size_t>(jack - 1))[5], 0x4F50);
        EXPECT_EQ(number_of(number_word(jack, 7), jack > 32), "12S3S");
    }
    EXPECT_NE(number_word(1, 7), number_word(32, 7));
    EXPECT_EQ(free_pool_records(image, 0), kPoolRecordsPerUnit - 2);
    EXPECT_EQ(free_pool_records(image, 1), kPoolRecordsPerUnit - 1);  // 999 given back
}

}  // namespace
}  // namespace e7700::testing
