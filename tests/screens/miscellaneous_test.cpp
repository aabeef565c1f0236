// SPDX-License-Identifier: MIT
// Miscellaneous through its own steps on the MISC_TOLL_ARS.DBD site: each setting both ways
// with the bits the screen does not show kept, the check in its order, the local access
// priorities filled forward, and the card types by configuration.
#include <gtest/gtest.h>

#include "forms/tables/miscellaneous.h"
#include "listing_fixture.h"
#include "module_steps_fixture.h"
#include "screens/system/miscellaneous.h"

namespace e7700::testing {
namespace {

using L = MiscLine;
using A = AdjustTimePart;

// GoogleTest builds a new object of this class for each test, so every test starts from an
// unchanged copy of the site with its one page already filled into the cells. A test that then
// changes `image` directly has to call fill() again before it reads cells or stores, or the cells
// still hold the old values.
class Miscellaneous : public ModuleSteps {
  protected:
    Miscellaneous() : ModuleSteps(miscellaneous_module, fixture_image("MISC_TOLL_ARS.DBD")) {
        fill();
    }
    // `k` counts from 0 while the case names and comments count from 1, so priority 2 is
    // priority(1).
    int priority(int k) { return misc_field(L::local_access, k); }
};

TEST_F(Miscellaneous, CardTypesAreTheCodesOfTheirOptions) {
    // A code's place in this array is the option index the cell must show; the codes take bits
    // 0-11 of the word.
    constexpr std::uint16_t kCodes[] = {0x321, 0x231, 0x132, 0x312, 0x123, 0x213};
    for (int option = 0; option < 6; ++option) {
        SCOPED_TRACE(option);
        image.set_word(0xBA80, static_cast<std::uint16_t>(0xA000 | kCodes[option]));
        fill();
        EXPECT_EQ(index(misc_field(L::master_card)), option);
        // Moving on to the next option (5 wraps to 0) makes the store change the word, so a store
        // that wrote nothing would fail here.
        set_index(misc_field(L::master_card), (option + 1) % 6);
        store();
        EXPECT_EQ(image.word(0xBA80), 0xA000 | kCodes[(option + 1) % 6]) << "bits 12-15 stay";
    }
    // A code of no option shows no option, never the text the field had, and stays stored.
    set_index(misc_field(L::slave_card), 3);
    image.set_word(0xBA82, 0x0444);
    // The cell was just set to option 3, so this fill has to replace an index that is already
    // there, not merely leave a fresh cell alone.
    fill();
    EXPECT_EQ(index(misc_field(L::slave_card)), kNoOption);
    store();
    EXPECT_EQ(image.word(0xBA82), 0x0444);
}

TEST_F(Miscellaneous, TheCardTypeOfAnAbsentUnitIsNotStored) {
    // The configuration changes before the fill, because fill() and store() each prepare their
    // page from the image as it stands then.
    image.set_system_configuration(static_cast<std::uint16_t>(SystemConfiguration::master_only));
    image.set_word(0xBA82, 0x0444);  // no option
    fill();
    store();
    EXPECT_EQ(image.word(0xBA82), 0x0444);
    // The present unit's word comes through the store unchanged: option 2 (0x132) under its top
    // nibble 5.
    EXPECT_EQ(image.word(0xBA80), 0x5132);
}

TEST_F(Miscellaneous, SettingsBothWays) {
    EXPECT_EQ(text(misc_field(L::password)), "4711   ");
    EXPECT_EQ(text(misc_field(L::operator_1)), "1/01");
    EXPECT_EQ(text(misc_field(L::operator_2)), "0/  ");
    EXPECT_EQ(text(misc_field(L::manager)), "1/34");
    EXPECT_EQ(text(misc_field(A::hour)), "10");
    EXPECT_EQ(text(misc_field(A::minute)), "05");
    EXPECT_EQ(index(misc_field(A::am_pm)), 1);
    // Character g of the string is the option expected for entry g.
    for (int g = 0; g < 8; ++g)
        EXPECT_EQ(index(misc_field(L::call_hunting, g)), "01234021"[g] - '0');
    EXPECT_EQ(index(misc_field(L::spd_trs_override)), 1);
    EXPECT_EQ(index(misc_field(L::auto_hold)), 0);

    set(misc_field(L::password), "1234567");
    set(misc_field(L::operator_2), "1/64");
    set_index(misc_field(L::call_hunting, 0), 4);
    set_index(misc_field(L::call_hunting, 7), 3);
    set_index(misc_field(L::spd_trs_override), 0);
    set_index(misc_field(L::auto_hold), 1);
    set(misc_field(A::hour), "12");
    set(misc_field(A::minute), "59");
    set_index(misc_field(A::am_pm), 0);
    ASSERT_EQ(check(), std::nullopt);
    store();
    // The top nibble is the count of digits and the digits follow from the left: 7, then 123 here
    // and 4567 in the next word.
    EXPECT_EQ(image.word(0xBA16), 0x7123);
    EXPECT_EQ(image.word(0xBA18), 0x4567);
    // The jack is kept less one and split: 64 gives 63 = 32 + 31, with 31 from bit 3 up and the 32
    // as bit 11.
    EXPECT_EQ(image.word(0x4430), 0x0900 | 31 << 3);
    // Entry 0 is the lowest nibble: entries 0-3 are now 4, 1, 2, 3, which reads 0x3214.
    EXPECT_EQ(image.word(0xCF06), 0x3214);
    EXPECT_EQ(image.word(0xCF08), 0x3204);
    EXPECT_EQ(image.byte(0x2ABA), 0x60) << "bit 6 and the other bits stay";
    EXPECT_EQ(image.byte(0x2ABB), 0x80);
    // Hour and minute are stored as decimal digits, 0x1259, and the kept bit 15 makes that 0x9259.
    EXPECT_EQ(image.word(0xBA46), 0x9259) << "bit 15 stays";
}

// Priorities run from the highest nibble down, each as its number less one, with 0xF for none. "1
// 3  678" is filled to 13366678 and so stored as 0x0225, 0x5567.
TEST_F(Miscellaneous, BlankPrioritiesTakeTheNextOneSet) {
    const struct {
        const char* typed;
        const char* stored_as;
        std::uint16_t first, second;
    } cases[] = {
        {"1 3  678", "13366678", 0x0225, 0x5567},
        {"12345678", "12345678", 0x0123, 0x4567},
        // Nothing after the last ones set: they stay none.
        {"1 3     ", "133     ", 0x022F, 0xFFFF},
        {"       8", "88888888", 0x7777, 0x7777},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case sets all eight cells, so nothing left by the case before it can reach the
        // result.
        for (int k = 0; k < 8; ++k) set(priority(k), std::string(1, c.typed[k]));
        ASSERT_EQ(check(), std::nullopt);
        store();
        // Read before the next fill, this shows that the store itself writes the filled-forward
        // numbers back into the cells.
        for (int k = 0; k < 8; ++k) EXPECT_EQ(text(priority(k)), std::string(1, c.stored_as[k]));
        EXPECT_EQ(image.word(0x0004), c.first);
        EXPECT_EQ(image.word(0x0006), c.second);
        // Now the cells come from the stored words, which proves that the nibbles read back as the
        // same numbers.
        fill();
        for (int k = 0; k < 8; ++k) EXPECT_EQ(text(priority(k)), std::string(1, c.stored_as[k]));
    }
}

// A nibble of 8-14 names no trunk group: it shows blank as none does, but an untouched F7
// keeps it, and the forward fill passes over it; a number typed there is stored.
TEST_F(Miscellaneous, APriorityOfNoTrunkGroupShowsBlankAndStaysUntilOneIsTyped) {
    // In the second case 0xF9F2 holds none, 9, none, 2. Priorities 1 and 3 both take the 2 (TRG 3)
    // from priority 4, while the 9 between them stays, giving 0x2922.
    const struct {
        const char* name;
        std::uint16_t first, second;
        const char* shown;
        const char* typed;  // into priority 2, or nothing
        const char* stored_as;
        std::uint16_t stored_first, stored_second;
    } cases[] = {
        {"untouched", 0x0C93, 0x456F, "1  4567 ", nullptr, "1  4567 ", 0x0C93, 0x456F},
        {"nones around one kept take the next number past it", 0xF9F2, 0xFFFF, "   3    ", nullptr,
         "3 33    ", 0x2922, 0xFFFF},
        {"typed over", 0x0C93, 0x456F, "1  4567 ", "2", "12 4567 ", 0x0193, 0x456F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A kept nibble and a none both show a blank, so the expected words, not the cell texts,
        // tell whether the nibble survived.
        image.set_word(0x0004, c.first);
        image.set_word(0x0006, c.second);
        fill();
        for (int k = 0; k < 8; ++k) EXPECT_EQ(text(priority(k)), std::string(1, c.shown[k])) << k;
        // With nothing typed the cell is not even set, which stands for an F7 on an untouched
        // page.
        if (c.typed) set(priority(1), c.typed);
        ASSERT_EQ(check(), std::nullopt);
        store();
        for (int k = 0; k < 8; ++k) EXPECT_EQ(text(priority(k)), std::string(1, c.stored_as[k]));
        EXPECT_EQ(image.word(0x0004), c.stored_first);
        EXPECT_EQ(image.word(0x0006), c.stored_second);
    }
}

TEST_F(Miscellaneous, CheckRefusesTheFirstFieldAtFault) {
    const struct {
        const char* name;
        int field;
        const char* typed;
        // The field the check must name, or nullopt where the page has to pass.
        std::optional<int> fault;
    } cases[] = {
        {"three digits", misc_field(L::password), "123    ", misc_field(L::password)},
        {"blank password", misc_field(L::password), "       ", misc_field(L::password)},
        {"digits after a blank do not count", misc_field(L::password), "12 3456",
         misc_field(L::password)},
        {"four digits", misc_field(L::password), "0000   ", std::nullopt},
        {"seven digits", misc_field(L::password), "9876543", std::nullopt},
        {"operator without a jack", misc_field(L::operator_1), "1/  ", misc_field(L::operator_1)},
        {"jack 65", misc_field(L::operator_2), "1/65", misc_field(L::operator_2)},
        {"jack 00", misc_field(L::manager), "1/00", misc_field(L::manager)},
        {"disabled, whatever it holds", misc_field(L::operator_2), "0/99", std::nullopt},
        {"manager on DSS console 2", misc_field(L::manager), "1/05", misc_field(L::manager)},
        {"operator on DSS console 2", misc_field(L::operator_1), "1/05", std::nullopt},
        {"12 o'clock", misc_field(A::hour), "12", std::nullopt},
        {"hour 00", misc_field(A::hour), "00", misc_field(A::hour)},
        {"hour 13", misc_field(A::hour), "13", misc_field(A::hour)},
        {"blank hour", misc_field(A::hour), "  ", misc_field(A::hour)},
        {"minute 60", misc_field(A::minute), "60", misc_field(A::minute)},
        {"blank minutes", misc_field(A::minute), "  ", misc_field(A::minute)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Filling again undoes the text of the case before, so each case has one changed field;
        // nothing is stored, so the image stays as it was.
        fill();
        set(c.field, c.typed);
        EXPECT_EQ(check(), c.fault);
    }
}

// The faults are set from the last one checked to the first and are left standing, so each answer
// shows which of several wins.
TEST_F(Miscellaneous, CheckGoesPasswordJacksThenTime) {
    set(misc_field(A::minute), "60");
    set(misc_field(L::manager), "1/70");
    EXPECT_EQ(check(), misc_field(L::manager));
    set(misc_field(L::password), "1");
    // The manager and the minutes are still wrong here, yet the password is named.
    EXPECT_EQ(check(), misc_field(L::password));
}

// The forward fill belongs to the store: had the check done it, the emptied priority 2 would now
// show 4, the next number set.
TEST_F(Miscellaneous, ARefusedPageKeepsWhatWasTyped) {
    set(priority(1), " ");
    set(misc_field(A::minute), "60");
    ASSERT_EQ(check(), misc_field(A::minute));
    EXPECT_EQ(text(priority(1)), " ");
}

}  // namespace
}  // namespace e7700::testing
