// SPDX-License-Identifier: MIT
// Music & Paging, Administration & SMDR & MODEM and DISA through their modules' steps: what each
// field stores and shows, and the checks with the field they name, on the AUX_CALLER.DBD site.
#include <gtest/gtest.h>

#include "files/database_file.h"
#include "forms/tables/administration.h"
#include "forms/tables/disa.h"
#include "forms/tables/music_paging.h"
#include "screens/system/administration.h"
#include "screens/system/disa.h"
#include "screens/system/music_paging.h"
#include "system_steps_fixture.h"

namespace e7700::testing {
namespace {

// Two option words share their bits among several settings. In the music word, bits 13-15 hold the
// hold music number, bits 10-12 the BGM number and bits 7 down to 4 the BGM switches of pagers 1
// to 4. So 0x40A3 means hold music 2, no BGM, and pagers 1 and 3 on.
constexpr std::size_t kOptionWord = 0x2ABA, kMusicWord = 0x2ABC;
// In a port's first word, bits 0-2 are the parity, bits 4-5 the word length and bits 8-10 the baud
// rate. Line end and stop bits share bits 3 and 6. The word after it, at +2, must survive a store.
constexpr std::size_t kPort1 = 0xBA3E, kPort2 = 0xBA42;
constexpr std::size_t kLogByte = 0xBA1A, kPageLength = 0xBA1C, kSkip = 0xBA1D;
// Each user takes four bytes, the code word first and then the class word, so user 2's are at +4
// and +6.
constexpr std::size_t kUser1 = 0x8360, kRecordingTimes = 0x4444;

// Each test gets a fresh image loaded from the fixture. The derived classes only choose the module
// and turn names into field numbers, with pagers, ports and users counted from 0.
class AuxSteps : public ::testing::Test {
  protected:
    explicit AuxSteps(const ScreenModule& module) : s(module) {
        // A gtest ASSERT cannot be used in a constructor, so a failed load is recorded here and
        // the test body still runs. The load must come before fill(), which takes the page's
        // fields from the image.
        EXPECT_TRUE(succeeded(load_database_file(s.image(), E7700_FIXTURES "/AUX_CALLER.DBD")));
        s.fill();
    }
    // The field the check names, or -1 when the page passes.
    int fault() { return s.check().value_or(-1); }

    SystemModuleSteps s;
};

// --- Music & Paging ---------------------------------------------------------------------------

class MusicPagingSteps : public AuxSteps {
  protected:
    MusicPagingSteps() : AuxSteps(music_paging_module) {}
    static int number(int pager) { return pager_field(pager, PagerColumn::number); }
};

TEST_F(MusicPagingSteps, ShowsTheFixture) {
    EXPECT_EQ(s.text(music_field(MusicField::hold_music)), "2");
    EXPECT_EQ(s.text(music_field(MusicField::bgm)), "-");
    EXPECT_EQ(s.index(music_field(MusicField::pager_tone)), 1);
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE(p);
        // Numbers are shown padded to the four columns of the field, so pager 1 reads "91  " and a
        // comparison with "91" would fail.
        EXPECT_EQ(s.text(number(p)), "9" + std::to_string(p + 1) + "  ");
        EXPECT_EQ(s.index(pager_field(p, PagerColumn::bgm)), p % 2 == 0 ? 1 : 0);
    }
}

// Each case changes one field, stores the whole page and compares both words, so a store that
// disturbs a neighbouring setting fails. For example, BGM 3 adds 3 << 10 = 0x0C00 to 0x40A3, which
// gives 0x4CA3.
TEST_F(MusicPagingSteps, EachSettingIsItsBitsAlone) {
    struct Case {
        int field;
        std::string text;  // typed, or the option index
        bool option;
        std::size_t offset;
        std::uint16_t word;
    };
    const Case cases[] = {
        {music_field(MusicField::hold_music), "-", false, kMusicWord, 0x00A3},
        {music_field(MusicField::hold_music), "4", false, kMusicWord, 0x80A3},
        {music_field(MusicField::bgm), "3", false, kMusicWord, 0x4CA3},
        {music_field(MusicField::bgm), " ", false, kMusicWord, 0x40A3},  // blank is none
        {music_field(MusicField::pager_tone), "0", true, kOptionWord, 0x3440},
        {pager_field(0, PagerColumn::bgm), "0", true, kMusicWord, 0x4023},  // pager 1: bit 7
        {pager_field(3, PagerColumn::bgm), "1", true, kMusicWord, 0x40B3},  // pager 4: bit 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.field << " " << c.text);
        // The store of the case before has changed the image, so both words are put back, and
        // fill() then drops the old field values too.
        s.set_word(kOptionWord, 0x3444);
        s.set_word(kMusicWord, 0x40A3);
        s.fill();
        if (c.option)
            s.set_index(c.field, std::stoi(c.text));
        else
            s.set(c.field, c.text);
        s.store();
        EXPECT_EQ(s.word(c.offset), c.word);
        // The word the setting does not live in must come back from the store unchanged.
        EXPECT_EQ(s.word(c.offset == kMusicWord ? kOptionWord : kMusicWord),
                  c.offset == kMusicWord ? 0x3444 : 0x40A3);
    }
}

// Source bits 5-7 name no source: blank, kept by a store (they showed their digit and were
// stored as none), replaced by a source typed there.
TEST_F(MusicPagingSteps, AMusicSourceOfNoOptionShowsBlankAndStays) {
    s.set_word(kMusicWord, 0xBCA3);  // hold music 5, BGM 7
    s.fill();
    EXPECT_EQ(s.text(music_field(MusicField::hold_music)), " ");
    EXPECT_EQ(s.text(music_field(MusicField::bgm)), " ");
    s.store();
    EXPECT_EQ(s.word(kMusicWord), 0xBCA3);
    s.set(music_field(MusicField::bgm), "1");
    s.store();
    EXPECT_EQ(s.word(kMusicWord), 0xA4A3);
}

TEST_F(MusicPagingSteps, APagerNumberStoredWithItsBlock) {
    s.set(number(1), "9 8");
    // The check also tidies the field it reads, so it has to run before the store for "9 8" to go
    // in as 98.
    EXPECT_EQ(fault(), -1);
    EXPECT_EQ(s.text(number(1)), "98  ");  // the check squeezed the blank out
    s.store();
    EXPECT_EQ(s.word(0x9012), 0x218F);  // block index 2 ("9"), one digit 8
}

TEST_F(MusicPagingSteps, CheckRefusesOnTheFieldAtFault) {
    struct Case {
        int pager;
        std::string text;
        int pager_at_fault;
    };
    // Two pagers with equal numbers are blamed on the earlier one, whichever was typed. A number
    // already used elsewhere is blamed on the pager that has it.
    const Case cases[] = {
        {2, "91", 0},    // equal to pager 1: the earlier is at fault
        {3, "091", 0},   // equal as numbers
        {1, "101", 1},   // the telephone of jack 2
        {1, "99", 1},    // the modem's number
        {2, "95", 2},    // OGM1's number as it is stored
        {0, "9", 0},     // one digit
        {0, "", 0},      // none
        {3, "9123", 3},  // three digits after "9"
        {3, "81", 3},    // no extension block begins with 8
        {0, "911", -1},  // "9" and two digits more
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pager " << c.pager + 1 << " " << c.text);
        // Nothing is stored in this loop, so refilling from the image is enough to start each case
        // from the fixture.
        s.fill();
        s.set(number(c.pager), c.text);
        EXPECT_EQ(fault(), c.pager_at_fault < 0 ? -1 : number(c.pager_at_fault));
    }
}

TEST_F(MusicPagingSteps, PagersOneAndThreeEqualAreRefusedOnOne) {
    s.set(number(0), "196");
    s.set(number(2), "196");
    EXPECT_EQ(fault(), number(0));
    // A pager may keep its own stored number.
    s.fill();
    EXPECT_EQ(fault(), -1);
}

// --- Administration & SMDR & MODEM ------------------------------------------------------------

class AdministrationSteps : public AuxSteps {
  protected:
    AdministrationSteps() : AuxSteps(administration_module) {}
    static int field(AdminField f) { return admin_field(f); }
    // The arguments are option positions, not stored bits. Parity runs None, Mark, Space, Even,
    // Odd from 0; length 0 is 7bits and 1 is 8bits; stop 0 is 1bit and 1 is 2bits. Line end and
    // baud rate keep what fill() gave them.
    void set_port(int port, int parity, int length, int stop) {
        s.set_index(port_field(PortSetting::parity, port), parity);
        s.set_index(port_field(PortSetting::word_length, port), length);
        s.set_index(port_field(PortSetting::stop_bits, port), stop);
    }
};

TEST_F(AdministrationSteps, ShowsTheFixture) {
    EXPECT_EQ(s.text(field(AdminField::modem_number)), "99  ");
    EXPECT_EQ(s.index(field(AdminField::modem_type)), 1);
    const int port1[] = {3, 0, 1, 0, 6}, port2[] = {0, 1, 0, 1, 3};
    for (int k = 0; k < 5; ++k) {
        // The cast makes k the PortSetting value, so the two arrays must stay in the order of that
        // enum.
        SCOPED_TRACE(k);
        EXPECT_EQ(s.index(port_field(static_cast<PortSetting>(k), 0)), port1[k]);
        EXPECT_EQ(s.index(port_field(static_cast<PortSetting>(k), 1)), port2[k]);
    }
    EXPECT_EQ(s.index(field(AdminField::duration_out)), 1);  // Toll
    EXPECT_EQ(s.index(field(AdminField::duration_in)), 1);
    EXPECT_EQ(s.text(field(AdminField::page_length)), "66");
    EXPECT_EQ(s.text(field(AdminField::skip_perforation)), "06");
}

TEST_F(AdministrationSteps, PortWordsBothWays) {
    // Port-2: Odd, CR+LF, 8bits, 1bit, 300 baud; bits 7 and 11-15 stay.
    s.set_word(kPort2, 0xF8D8);
    s.fill();
    EXPECT_EQ(s.index(port_field(PortSetting::baud_rate, 1)), 0);
    EXPECT_EQ(s.index(port_field(PortSetting::word_length, 1)), 0);
    s.set_index(port_field(PortSetting::parity, 1), 4);
    s.set_index(port_field(PortSetting::line_end, 1), 0);
    s.set_index(port_field(PortSetting::word_length, 1), 1);
    s.set_index(port_field(PortSetting::stop_bits, 1), 0);
    s.set_index(port_field(PortSetting::baud_rate, 1), 1);
    s.store();
    EXPECT_EQ(s.word(kPort2), 0xF9A4);
    EXPECT_EQ(s.word(kPort1), 0x0623);
    EXPECT_EQ(s.word(kPort1 + 2), 0x1234);
    EXPECT_EQ(s.word(kPort2 + 2), 0x1234);
    // A stored word length of 0 or 3 has no option: it shows blank and an untouched store keeps
    // it (it showed 7bits and was stored as 1); an option chosen there is stored.
    for (const std::uint16_t word : {0x0030, 0x0003}) {
        SCOPED_TRACE(word);
        s.set_word(kPort1, word);
        s.fill();
        EXPECT_EQ(s.index(port_field(PortSetting::word_length, 0)), kNoOption);
        EXPECT_EQ(fault(), -1);
        s.store();
        EXPECT_EQ(s.word(kPort1), word);
        s.set_index(port_field(PortSetting::word_length, 0), 1);
        s.store();
        EXPECT_EQ(s.word(kPort1), (word & ~0x0030) | 0x0020);
    }
}

TEST_F(AdministrationSteps, OutgoingLogOffClearsBitOneAlone) {
    s.set_byte(kLogByte + 1, 0x5A);
    s.set_index(field(AdminField::duration_out), 2);  // " Off"
    s.store();
    // Off clears bit 1 and leaves bits 0 and 2 as they were, hence 0x05. With both durations at
    // All, bit 1 is set again and the other two are clear, hence 0x02 below.
    EXPECT_EQ(s.byte(kLogByte), 0x05);
    EXPECT_EQ(s.byte(kLogByte + 1), 0x5A);
    s.fill();
    EXPECT_EQ(s.index(field(AdminField::duration_out)), 2);
    s.set_index(field(AdminField::duration_out), 0);  // " All"
    s.set_index(field(AdminField::duration_in), 0);
    s.store();
    EXPECT_EQ(s.byte(kLogByte), 0x02);
}

TEST_F(AdministrationSteps, PageFormatBytes) {
    s.set(field(AdminField::page_length), "72");
    s.set(field(AdminField::skip_perforation), "5 ");
    s.store();
    // The value is stored as a plain binary number, 72 being 0x48, not as one digit per nibble.
    EXPECT_EQ(s.byte(kPageLength), 72);
    EXPECT_EQ(s.byte(kSkip), 5);
    s.fill();
    EXPECT_EQ(s.text(field(AdminField::skip_perforation)), "05");
}

TEST_F(AdministrationSteps, PortFormatsRefusedOnTheirParity) {
    struct Case {
        int port, parity, length, stop;
        bool passes;
    };
    const Case cases[] = {
        {0, 2, 1, 0, false},  // 8bits and Space
        {0, 1, 1, 0, true},   // 8bits, Mark and 1bit
        {0, 1, 1, 1, false},  // 8bits, Mark and 2bits
        {0, 2, 0, 1, true},   // 7bits with any parity
        {1, 2, 1, 1, false}, {1, 3, 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.port << c.parity << c.length << c.stop);
        s.fill();
        // The fixture's Port-1 format (8bits, Even, 1bit) passes, so a bad Port-2 is not hidden
        // behind a fault on Port-1.
        set_port(c.port, c.parity, c.length, c.stop);
        EXPECT_EQ(fault(), c.passes ? -1 : port_field(PortSetting::parity, c.port));
    }
    // Port-1 before Port-2.
    s.fill();
    // Port-2 is spoiled first, yet Port-1 is named: the order is the check's, not that of the
    // edits.
    set_port(1, 2, 1, 0);
    set_port(0, 2, 1, 0);
    EXPECT_EQ(fault(), port_field(PortSetting::parity, 0));
}

TEST_F(AdministrationSteps, APortTheConfigurationDashesIsNotChecked) {
    s.image().set_system_configuration(SystemConfiguration::master_only);
    s.fill();
    set_port(1, 2, 1, 0);
    EXPECT_EQ(fault(), -1);
    s.image().set_system_configuration(SystemConfiguration::slave_only);
    s.fill();
    set_port(0, 2, 1, 0);
    EXPECT_EQ(fault(), -1);
    // Port-1 is still bad here, as there was no refill, but it is dashed, so the fault falls on
    // Port-2.
    set_port(1, 2, 1, 0);
    EXPECT_EQ(fault(), port_field(PortSetting::parity, 1));
}

TEST_F(AdministrationSteps, PageFormatRules) {
    struct Case {
        std::string length, skip;
        int at_fault;
    };
    const int page = field(AdminField::page_length), skip = field(AdminField::skip_perforation);
    // The page length must be at least 4 and at least 3 more than the skip: 66 - 63 = 3 passes, 66
    // - 64 = 2 does not. A skip of 95 is still in range, so 10/95 is blamed on the page length,
    // while 96 is blamed on the skip itself. Read as 6, "6 6" fails against 04 because 6 - 4 = 2;
    // as 66 it would pass.
    const Case cases[] = {
        {"66", "63", -1},   {"66", "64", page},  {"99", "96", skip},
        {"3", "0", page},   {"4", "00", -1},     {"", "", page},
        {"10", "95", page}, {"6 6", "04", page},  // read as the binding stores it: 6, not 66
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length + "/" + c.skip);
        s.fill();
        s.set(page, c.length);
        s.set(skip, c.skip);
        EXPECT_EQ(fault(), c.at_fault);
    }
}

TEST_F(AdministrationSteps, ModemNumberComesFirst) {
    s.set(field(AdminField::modem_number), "91");  // pager 1's
    // Both faults are present at once, and the check names just the first it meets.
    set_port(0, 2, 1, 0);
    EXPECT_EQ(fault(), field(AdminField::modem_number));
}

// --- DISA -------------------------------------------------------------------------------------

class DisaSteps : public AuxSteps {
  protected:
    DisaSteps() : AuxSteps(disa_module) {}
    static int code(int user) { return user_field(user, UserColumn::code); }
    static int cos(int user) { return user_field(user, UserColumn::cos); }
    void set_times(int a, int b, int c, int d) {
        const int times[] = {a, b, c, d};
        for (int m = 0; m < 4; ++m) s.set_index(recording_time_field(m), times[m]);
    }
};

TEST_F(DisaSteps, ShowsTheFixture) {
    EXPECT_EQ(s.text(disa_field(DisaField::ogm1_number)), "95  ");
    EXPECT_EQ(s.text(disa_field(DisaField::ogm2_number)), "96  ");
    EXPECT_EQ(s.index(disa_field(DisaField::security_mode)), 1);
    EXPECT_EQ(s.index(disa_field(DisaField::tone_detect)), 0);
    EXPECT_EQ(s.index(disa_field(DisaField::dialing_mode)), 1);
    EXPECT_EQ(s.index(disa_field(DisaField::talking_mode)), 0);
    const char* codes[] = {"1234", "0123", "5555", "9870"};
    const char* classes[] = {"3", "8", "1", "5"};
    for (int u = 0; u < 4; ++u) {
        EXPECT_EQ(s.text(code(u)), codes[u]);
        EXPECT_EQ(s.text(cos(u)), classes[u]);
    }
    const int times[] = {1, 2, 0, 1};
    for (int m = 0; m < 4; ++m) EXPECT_EQ(s.index(recording_time_field(m)), times[m]);
    EXPECT_EQ(fault(), -1);
}

TEST_F(DisaSteps, UserCodesClassesAndTimesStored) {
    s.set_word(kUser1 + 6, 0xFFF4);  // user 2's class word: bits 4-15 stay
    s.set(code(1), "0607");
    s.set(cos(1), "2");
    set_times(3, 1, 0, 0);
    s.set_index(disa_field(DisaField::tone_detect), 1);
    s.store();
    // Each digit takes a nibble and 0 is stored as A, so "0607" becomes A6A7.
    EXPECT_EQ(s.word(kUser1 + 4), 0xA6A7);
    // A class is stored as one less than shown, so class 2 is 1 in the low nibble.
    EXPECT_EQ(s.word(kUser1 + 6), 0xFFF1);
    // The first recording time is in the lowest nibble and the second in the next: 3 and 1 give
    // 0x0013.
    EXPECT_EQ(s.word(kRecordingTimes), 0x0013);
    // This is 0x3444 with bit 14 set for tone detect. The pager tone of Music & Paging is bit 2 of
    // the same word.
    EXPECT_EQ(s.word(kOptionWord), 0x7444);
}

// A class word out of the range 0-7 shows no class of service; its blank passes the check and
// stores nothing, a class typed there is stored, and a class cleared is refused.
TEST_F(DisaSteps, AStoredClassAboveEightShowsBlankAndStays) {
    s.set_word(kUser1 + 2, 0xA00F);
    s.fill();
    EXPECT_EQ(s.text(cos(0)), " ");
    EXPECT_EQ(fault(), -1);
    s.store();
    EXPECT_EQ(s.word(kUser1 + 2), 0xA00F);
    s.set(cos(0), "2");
    s.store();
    EXPECT_EQ(s.word(kUser1 + 2), 0xA001);
    s.fill();
    s.set(cos(0), " ");
    EXPECT_EQ(fault(), cos(0));
}

TEST_F(DisaSteps, CheckRefusesOnTheFieldAtFault) {
    const int ogm1 = disa_field(DisaField::ogm1_number), ogm2 = disa_field(DisaField::ogm2_number);
    struct Case {
        int field;
        std::string text;
        int at_fault;
    };
    // Equal message numbers or equal user codes are blamed on the earlier field, even when the
    // later one was typed. A clash with a number from another screen is blamed on the message that
    // has it.
    const Case cases[] = {
        {ogm2, "95", ogm1},          // the two messages' numbers equal
        {ogm1, "096", ogm1},         // equal as numbers
        {ogm1, "91", ogm1},          // pager 1's
        {ogm2, "100", ogm2},         // the telephone of jack 1
        {ogm2, "97", -1},            // free
        {code(0), "123 ", code(0)},  // a blank in the code
        {code(3), "", code(3)},      // no code
        {code(2), "0123", code(1)},  // user 2's code equal to a later one
        {code(3), "123", code(1)},   // 0123 and 123 are equal numbers (user 4 is refused later)
        {cos(2), " ", cos(2)},      {cos(3), "9", cos(3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.field << " '" << c.text << "'");
        s.fill();
        s.set(c.field, c.text);
        EXPECT_EQ(fault(), c.at_fault);
    }
}

TEST_F(DisaSteps, RecordingTimesAddUpToLessThanFive) {
    struct Case {
        int a, b, c, d;
        bool passes;
    };
    // The sum is taken over the option positions, not the seconds. 3+1 = 4 passes and 2+1+1+1 = 5
    // is refused, though both come to 80 seconds.
    const Case cases[] = {
        {1, 1, 1, 1, true},   // 16, 16, 16, 16 seconds
        {3, 1, 0, 0, true},   // 64, 16
        {2, 1, 1, 1, false},  // 32, 16, 16, 16
        {0, 0, 0, 3, true},  {3, 3, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << c.b << c.c << c.d);
        s.fill();
        set_times(c.a, c.b, c.c, c.d);
        // No single time is at fault when the sum is too high, so the check names the first field.
        EXPECT_EQ(fault(), c.passes ? -1 : recording_time_field(0));
    }
}

}  // namespace
}  // namespace e7700::testing
