// SPDX-License-Identifier: MIT
// The file commands of the built e7700ctl, as scripts run them: listing against the tool's own
// ASCII conversion, info, and diff and show in the words of the screens.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "cli/checked_data.h"
#include "cli/ctl_process.h"
#include "files/database_file.h"
#include "files/listing.h"
#include "platform/cp437.h"
#include "screens/registry.h"
#include "support/file_modes.h"
#include "support/temp_dir.h"

namespace e7700 {
namespace {

namespace fs = std::filesystem;
using testing::CtlRun;
using testing::file_text;
using testing::run_ctl;

const fs::path kFixtures = E7700_FIXTURES;

class CtlFiles : public ::testing::Test {
  protected:
    CtlRun ctl(std::vector<std::string> arguments) {
        return run_ctl(dir.path(), std::move(arguments));
    }
    fs::path at(const std::string& name) const { return dir.path() / name; }
    void copy_fixture(const std::string& name) {
        fs::copy_file(kFixtures / name, at(name), fs::copy_options::overwrite_existing);
    }
    // A copy of a fixture with its comment and the changes made to its image.
    void write_changed(const std::string& fixture, const std::string& name,
                       const std::function<void(SystemDataImage&)>& change) {
        SystemDataImage image;
        ASSERT_TRUE(succeeded(load_database_file(image, kFixtures / fixture)));
        std::array<char, kDatabaseCommentLength + 1> comment{};
        read_database_comment(kFixtures / fixture, comment);
        change(image);
        ASSERT_EQ(save_database_file(image, at(name), comment.data()), SaveResult::saved);
    }

    testing::TempDir dir;
};

// The tool's own ASCII conversion of a file, as Disk File Management writes it.
std::string tool_listing(const fs::path& dbd, const fs::path& out, int page_length) {
    SystemDataImage image;
    EXPECT_TRUE(succeeded(load_database_file(image, dbd)));
    EXPECT_TRUE(write_ascii_listing({out, page_length}, image, screen_listing()));
    return file_text(out);
}

TEST_F(CtlFiles, ListingIsTheToolsOwnAsciiConversion) {
    for (const char* fixture : {"SAMPLE.DBD", "CO_LINES.DBD"}) {
        SCOPED_TRACE(fixture);
        copy_fixture(fixture);
        const CtlRun out = ctl({"listing", fixture});
        ASSERT_EQ(out.status, 0) << out.err;
        EXPECT_EQ(out.out, tool_listing(at(fixture), at("TOOL.DBA"), 25));
        EXPECT_NE(out.out.find("CO Line Setting\r\n"), std::string::npos);

        const CtlRun file = ctl({"listing", fixture, "-o", "SITE.DBA", "--page-length", "30"});
        ASSERT_EQ(file.status, 0) << file.err;
        EXPECT_EQ(file.out, "");
        EXPECT_EQ(file_text(at("SITE.DBA")), tool_listing(at(fixture), at("TOOL30.DBA"), 30));
        fs::remove(at("TOOL.DBA"));
        fs::remove(at("TOOL30.DBA"));
    }
}

// A listing holds the system password: a new one is its owner's alone; one it replaces keeps
// its mode.
TEST_F(CtlFiles, AListingFileIsItsOwnersAloneUnlessItReplacesOne) {
    copy_fixture("SAMPLE.DBD");
    testing::ScopedUmask mask(022);
    ASSERT_EQ(ctl({"listing", "SAMPLE.DBD", "-o", "NEW.DBA"}).status, 0);
    EXPECT_EQ(testing::permissions_of(at("NEW.DBA")), 0600);
    std::ofstream(at("OLD.DBA")) << "old";
    fs::permissions(at("OLD.DBA"),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(ctl({"listing", "SAMPLE.DBD", "-o", "OLD.DBA"}).status, 0);
    EXPECT_EQ(testing::permissions_of(at("OLD.DBA")), 0640);
    EXPECT_EQ(file_text(at("OLD.DBA")), file_text(at("NEW.DBA")));
}

TEST_F(CtlFiles, InfoTellsWhetherAFileIsComplete) {
    copy_fixture("CO_LINES.DBD");
    const CtlRun complete = ctl({"info", "CO_LINES.DBD"});
    EXPECT_EQ(complete.status, 0);
    EXPECT_NE(complete.out.find("comment        CO LINES - MASTER ONLY\n"), std::string::npos);
    EXPECT_NE(complete.out.find("configuration  0 (master unit only)\n"), std::string::npos);
    EXPECT_NE(complete.out.find("complete       yes\n"), std::string::npos);

    fs::resize_file(at("CO_LINES.DBD"), 1000);
    const CtlRun cut = ctl({"info", "--json", "CO_LINES.DBD"});
    EXPECT_EQ(cut.status, 9);
    EXPECT_NE(cut.out.find("\"complete\": false"), std::string::npos) << cut.out;
    EXPECT_NE(cut.out.find("\"bytes\": 1000"), std::string::npos) << cut.out;
    EXPECT_EQ(ctl({"listing", "CO_LINES.DBD"}).status, 9);
}

// The word of CO line `line` (1-24) in block 0x23, with `value` put into bits shift.. of mask.
void set_line_word(SystemDataImage& image, int line, std::uint16_t mask, unsigned shift,
                   std::uint16_t value) {
    const WordSpan word =
        image.record_words(SystemDataImage::block(0x23), static_cast<std::size_t>(line - 1));
    word.set(0, static_cast<std::uint16_t>((word[0] & ~(mask << shift)) | (value << shift)));
}

constexpr std::uint16_t kJackOnePort = 0x0100;  // the telephone of jack 1: extension 100

// Three changes on three CO lines of CO Line Setting's two pages.
void three_changes(SystemDataImage& image) {
    set_line_word(image, 5, 0x3, 6, 1);    // DIAL D -> P
    set_line_word(image, 13, 0x1, 13, 1);  // CID N -> Y, on the slave unit's page
    image.record_words(SystemDataImage::block(0x44), 6).set(0, kJackOnePort);  // line 7 night
}

TEST_F(CtlFiles, DiffPrintsExactlyTheFieldsThatDifferAsTheScreensNameThem) {
    copy_fixture("CO_LINES.DBD");
    write_changed("CO_LINES.DBD", "CHANGED.DBD", three_changes);
    const CtlRun r = ctl({"diff", "CO_LINES.DBD", "CHANGED.DBD"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out,
              "CO Line Setting, CO line 5, DIAL: D -> P\n"
              "CO Line Setting, CO line 7, DIL 1:1 EXT No Night: Disable -> EXT[100 ]\n"
              "CO Line Setting, CO line 13, CID: N -> Y\n");
    EXPECT_EQ(r.err, "");

    const CtlRun json = ctl({"diff", "--json", "CO_LINES.DBD", "CHANGED.DBD"});
    EXPECT_EQ(json.status, 1);
    const auto d = nlohmann::json::parse(json.out);
    EXPECT_FALSE(d["equal"]);
    ASSERT_EQ(d["fields"].size(), 3u);
    EXPECT_EQ(d["fields"][2]["screen"], "CO Line Setting");
    EXPECT_EQ(d["fields"][2]["page"], 2);
    EXPECT_EQ(d["fields"][2]["object"], "CO line 13");
    EXPECT_EQ(d["fields"][2]["setting"], "CID");
    EXPECT_EQ(d["fields"][2]["old"], "N");
    EXPECT_EQ(d["fields"][2]["new"], "Y");
    EXPECT_TRUE(d["blocks"].empty());
}

// Bits `shift`.. of `mask` of the image word at `offset` set to `value`; a bit flipped.
void set_bits(SystemDataImage& image, std::size_t offset, std::uint16_t mask, unsigned shift,
              std::uint16_t value) {
    const auto kept = static_cast<std::uint16_t>(image.word(offset) & ~(mask << shift));
    image.set_word(offset, static_cast<std::uint16_t>(kept | (value << shift)));
}
void flip_bit(SystemDataImage& image, std::size_t offset, unsigned bit) {
    image.set_word(offset, static_cast<std::uint16_t>(image.word(offset) ^ (1u << bit)));
}
void set_words(SystemDataImage& image, std::size_t offset,
               std::initializer_list<std::uint16_t> words) {
    for (std::uint16_t w : words) {
        image.set_word(offset, w);
        offset += 2;
    }
}
// The image offset of word `word` of record `r` of a block.
std::size_t at(int block, std::size_t r, std::size_t word = 0) {
    return SystemDataImage::block(block).record_offset(r) + 2 * word;
}

// A change on every listed screen of the site and the lines that name it, in the order of the
// screens; the offsets and codes are the PBX's.
const struct SiteChange {
    void (*change)(SystemDataImage&);
    const char* lines;
} kSiteChanges[] = {
    // CO Line Setting: DIAL of CO line 19, on the slave unit's page.
    {[](SystemDataImage& i) { set_line_word(i, 19, 0x3, 6, 1); },
     "CO Line Setting, CO line 19, DIAL: D -> P\n"},
    // CO Line Groups: the pause time of trunk group 3.
    {[](SystemDataImage& i) { set_bits(i, at(0x1A, 2), 0x3, 8, 3); },
     "CO Line Groups (TRG), trunk group 3, Pause Time (sec): 1.5 -> 4.5\n"},
    // Station Setting 1: jack 40's XDP (word jack / 16 of the bit set).
    {[](SystemDataImage& i) { flip_bit(i, at(0x16, 0, 2), 7); },
     "Station Setting 1, jack 40-1, XDP: N -> Y\n"},
    // Station Setting 2: the class of service of port 23, jack 12's XDP port.
    {[](SystemDataImage& i) { set_bits(i, at(0x45, 23), 0x7, 0, 6); },
     "Station Setting 2, jack 12-2, COS: [1] -> [7]\n"},
    // Station Setting 3: port 64 (jack 33's telephone) may seize CO line 13 at night.
    {[](SystemDataImage& i) { flip_bit(i, at(0x52, 64), 12); },
     "Station Setting 3, jack 33-1, CO line OG Night 13: N -> Y\n"},
    // Flexible Keys 1: jack 2's CO key 14 becomes jack 1's.
    {[](SystemDataImage& i) { i.set_word(at(0x4C, 1, 13), i.word(at(0x4C, 0, 13))); },
     "Flexible Keys 1, jack 02, CO key 14: [                ] -> VTR     :EXT[102 ]\n"},
    // Flexible Keys 2: jack 3's PF key 7 becomes jack 1's PF key 1.
    {[](SystemDataImage& i) { i.set_word(at(0x4D, 2 * 2, 6), i.word(at(0x4D, 0, 0))); },
     "Flexible Keys 2, jack 03-1, PF key 7: [                ] -> FWD/DND\n"},
    // DSS: console 6's DSS key 12 becomes console 1's DSS key 1.
    {[](SystemDataImage& i) { i.set_word(at(0x4E, 5, 11), i.word(at(0x4E, 0, 0))); },
     "DSS, DSS console 6, DSS key 12: [                ] -> DSS     :EXT[100 ]\n"},
    // Day/Night: the mode (bit 6 of byte 0x2ABA) and Wednesday's night, 10:30 PM in use.
    {[](SystemDataImage& i) {
         flip_bit(i, 0x2ABA, 6);
         i.set_word(0xBA48 + 4 * 3 + 2, 0xD030);
     },
     "Day/Night, Mode: Auto -> Manual\n"
     "Day/Night, WED, Night: Disable -> 10:30 PM\n"},
    // Class of Service: Busy OVRID of class 4.
    {[](SystemDataImage& i) { flip_bit(i, 0xCEF6 + 2 * 3, 11); },
     "Class of Service, class 4, Busy OVRID: Disable -> Enable\n"},
    // Speed Dial: entry 23's name "HQ", its pairs exchanged, zero bytes after it.
    {[](SystemDataImage& i) {
         set_words(i, 0xBF56 + 10 * 23, {0x4851, 0, 0, 0, 0});
     },
     "Speed Dial, entry 23, Name: [          ] -> [HQ        ]\n"},
    // Absent Message: message 3 "Out", pairs exchanged, blanks after it.
    {[](SystemDataImage& i) {
         set_words(i, 0xCF0A + 18 * 2 + 2,
                   {0x4F75, 0x7420, 0x2020, 0x2020, 0x2020, 0x2020, 0x2020, 0x2020});
     },
     "Absent Message, message 3, Message: [                ] -> [Out             ]\n"},
    // Flexible Numbering: feature 30 (Call Pick) dialled 77.
    {[](SystemDataImage& i) { i.set_word(0x0082 + 2 * 29, 0x277F); },
     "Flexible Numbering, feature 30 (Call Pick), Dial: [#3 ] -> [77 ]\n"},
    // Account Code/Special Carrier: special carrier 5 is 10 (code 10 is the digit 0).
    {[](SystemDataImage& i) {
         set_words(i, 0x3B70 + 6 * 4, {0x21AF, 0xFFFF, 0xFFFF});
     },
     "Account Code/Special Carrier, LOC 5, Special Carrier: [       ] -> [10     ]\n"},
    // Timer: Hold Recall Time 45 seconds, DISA Prolong Time 5 minutes.
    {[](SystemDataImage& i) {
         i.set_byte(0x4435, 45);
         i.set_byte(0x443F, 5);
     },
     "Timer, Hold Recall Time: [030] -> [045]\n"
     "Timer, DISA Prolong Time: [3] -> [5]\n"},
    // Voice Mail: the DND tone is 9.
    {[](SystemDataImage& i) { i.set_word(0xBA6C + 2 * 3, 0x19FF); },
     "Voice Mail, Extension Status, DND Tone: [4# ] -> [9  ]\n"},
    // Miscellaneous: the password 1234 and Call Hunting of extension group 3 Automated
    // Attendant (option 4).
    {[](SystemDataImage& i) {
         set_words(i, 0xBA16, {0x4123, 0x4FFF});
         set_bits(i, 0xCF06, 0xF, 8, 4);
     },
     "Miscellaneous, Password: [4711   ] -> [1234   ]\n"
     "Miscellaneous, Call Hunting, EXG No. 3: C -> A\n"},
    // TRS Deny: entry 20 of level 6 is 9 and six stars (code 11).
    {[](SystemDataImage& i) {
         set_words(i, 0x0712 + 4 * 19 + 80 * 4, {0xF9BB, 0xBBBB});
     },
     "TRS Deny, LOC 20, LVL6: [1234567] -> [9******]\n"},
    // TRS Exception: entry 5 of level 3 is 0 (code 10) and six stars.
    {[](SystemDataImage& i) {
         set_words(i, 0x001E + 4 * 4 + 20 * 1, {0xFABB, 0xBBBB});
     },
     "TRS Exception, LOC 5, LVL3: [       ] -> [0******]\n"},
    // ARS Mode/Time/Modify Data: Mod3 removes 5 digits.
    {[](SystemDataImage& i) { set_bits(i, 0x91F0 + 12 * 2, 0xF, 12, 5); },
     "ARS Mode/Time/Modify Data, Mod3, Remove: [3] -> [5]\n"},
    // ARS Routing Plan: plan 2, Time-B, priority 1 in use with trunk group 3 and Mod2.
    {[](SystemDataImage& i) { set_bits(i, 0x89E8 + 16 * 1 + 4 * 1, 0xFF, 0, 0xA1); },
     "ARS Routing Plan, plan 2 priority 1, Time-B TRG: - -> 3\n"
     "ARS Routing Plan, plan 2 priority 1, Time-B Mod: - -> 2\n"},
    // ARS Leading Digit: entry 17 of plan 6 (the second plan of page 3) is 91.
    {[](SystemDataImage& i) {
         set_words(i, 0x3DEE + 200 * 5 + 4 * 16, {0x291F, 0xFFFF});
     },
     "ARS Leading Digit, plan 6, entry 17: [       ] -> [91     ]\n"},
    // Music & Paging: Ex-Pager3's BGM (bit 5 of word 0x2ABC).
    {[](SystemDataImage& i) { flip_bit(i, 0x2ABC, 5); },
     "Music & Paging, Ex-Pager3, BGM: On -> Off\n"},
    // Administration & SMDR & MODEM: Port-2 at 2400 baud, the SMDR page 60 lines long.
    {[](SystemDataImage& i) {
         set_bits(i, 0xBA3E + 4, 0x7, 8, 4);
         i.set_byte(0xBA1C, 60);
     },
     "Administration & SMDR & MODEM, Port-2, Baud Rate: 1200 -> 2400\n"
     "Administration & SMDR & MODEM, SMDR, Format-Page Length: [66] -> [60]\n"},
    // DISA: User-3's class of service 7, OGM3's recording time 16 seconds (option 1).
    {[](SystemDataImage& i) {
         set_bits(i, 0x8362 + 4 * 2, 0xF, 0, 6);
         set_bits(i, 0x4444, 0xF, 8, 1);
     },
     "DISA, User-3, COS: [1] -> [7]\n"
     "DISA, REC Time, OGM3 (Timed Reminder): 0sec -> 16sec\n"},
    // Additional Function: FNC 16 of COS3.
    {[](SystemDataImage& i) { flip_bit(i, 0xCFAE + 2 * 2, 15); },
     "Additional Function, COS3, FNC 16: 1 -> 0\n"},
    // Caller ID: entry 487's code 555, on page 49.
    {[](SystemDataImage& i) {
         set_words(i, 0xC33E + 6 * 486, {0x3555, 0xFFFF, 0xFFFF});
     },
     "Caller ID, entry 487, Caller ID Code: [           ] -> [555        ]\n"},
};

TEST_F(CtlFiles, DiffNamesAChangeOnEveryScreenAsTheScreenSaysIt) {
    copy_fixture("SITE.DBD");
    write_changed("SITE.DBD", "CHANGED.DBD", [](SystemDataImage& image) {
        for (const SiteChange& c : kSiteChanges) c.change(image);
    });
    std::string expected;
    for (const SiteChange& c : kSiteChanges) expected += c.lines;
    const CtlRun r = ctl({"diff", "SITE.DBD", "CHANGED.DBD"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, expected);

    // The same names in two parts, either empty where the screen has none.
    const CtlRun json = ctl({"diff", "--json", "SITE.DBD", "CHANGED.DBD"});
    const auto fields = nlohmann::json::parse(json.out)["fields"];
    ASSERT_EQ(fields.size(), 33u);
    const struct {
        std::size_t field;
        const char *object, *setting;
        int page;
    } parts[] = {
        {5, "jack 02", "CO key 14", 2},
        {8, "", "Mode", 1},
        {25, "plan 6", "entry 17", 3},
        {32, "entry 487", "Caller ID Code", 49},
    };
    for (const auto& p : parts) {
        EXPECT_EQ(fields[p.field]["object"], p.object);
        EXPECT_EQ(fields[p.field]["setting"], p.setting);
        EXPECT_EQ(fields[p.field]["page"], p.page);
    }
}

TEST_F(CtlFiles, DiffOfTheSameDataIsSilentAndItsTroubleIsTwo) {
    copy_fixture("SAMPLE.DBD");
    write_changed("SAMPLE.DBD", "COPY.DBD", [](SystemDataImage&) {});
    const CtlRun same = ctl({"diff", "SAMPLE.DBD", "COPY.DBD"});
    EXPECT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(same.out, "");
    const CtlRun missing = ctl({"diff", "SAMPLE.DBD", "MISSING.DBD"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("MISSING.DBD: no such file"), std::string::npos) << missing.err;
}

TEST_F(CtlFiles, DataThatNoScreenShowsStillCountsAsADifference) {
    copy_fixture("CO_LINES.DBD");
    write_changed("CO_LINES.DBD", "HIDDEN.DBD", [](SystemDataImage& image) {
        image.block_bytes(SystemDataImage::block(0x26))[0] ^= 0x01;  // caller ID's, no field
        set_line_word(image, 1, 0x1, 4, 1);  // a bit of the CO line word no column shows
    });
    const CtlRun r = ctl({"diff", "CO_LINES.DBD", "HIDDEN.DBD"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out,
              "block 0x23: 1 byte differs in data the screens do not show\n"
              "block 0x26: 1 byte differs in data the screens do not show\n");
}

TEST_F(CtlFiles, DiffTellsAChangedConfiguration) {
    copy_fixture("CO_LINES.DBD");
    write_changed("CO_LINES.DBD", "BOTH.DBD",
                  [](SystemDataImage& image) { image.set_system_configuration(2); });
    const CtlRun r = ctl({"diff", "CO_LINES.DBD", "BOTH.DBD"});
    EXPECT_EQ(r.status, 1);
    // The slave unit's DIL columns are no longer dashes.
    EXPECT_EQ(r.out.substr(0, r.out.find('\n') + 1),
              "configuration: master unit only -> master and slave units\n");
    EXPECT_NE(r.out.find("CO Line Setting, CO line 13, DIL 1:1 EXT No Day: --------- -> EXT[132 ]"),
              std::string::npos)
        << r.out;
}

TEST_F(CtlFiles, ShowGivesEveryFieldOfTheScreens) {
    copy_fixture("CO_LINES.DBD");
    const CtlRun text = ctl({"show", "CO_LINES.DBD", "--screen", "co line setting"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("CO Line Setting, CO line 2, CPC Detection Mode: 200ms\n"),
              std::string::npos);
    const CtlRun json = ctl({"show", "--json", "CO_LINES.DBD"});
    ASSERT_EQ(json.status, 0) << json.err;
    const auto d = nlohmann::json::parse(json.out);
    ASSERT_EQ(d["screens"].size(), screen_modules().size());
    const auto& co = d["screens"][0];
    EXPECT_EQ(co["screen"], "CO Line Setting");
    ASSERT_EQ(co["fields"].size(), 2u * 12 * 10);
    EXPECT_EQ(co["fields"][12]["object"], "CO line 2");
    EXPECT_EQ(co["fields"][12]["setting"], "DIAL");
    EXPECT_EQ(co["fields"][12]["text"], "P");

    // The system password as the screen shows it, as the listing holds it.
    copy_fixture("SITE.DBD");
    const CtlRun misc = ctl({"show", "SITE.DBD", "--screen", "21"});
    ASSERT_EQ(misc.status, 0) << misc.err;
    EXPECT_NE(misc.out.find("Miscellaneous, Password: [4711   ]\n"), std::string::npos) << misc.out;

    // A value that matches no option or no text of its field shows nothing, as on the screen.
    const CtlRun site = ctl({"show", "SITE.DBD"});
    ASSERT_EQ(site.status, 0) << site.err;
    for (const char* line : {
             "CO Line Setting, CO line 3, CPC Detection Mode: \n",          // mode 1
             "CO Line Groups (TRG), trunk group 1, Flash Time (msec): \n",  // code 10
             "CO Line Groups (TRG), trunk group 2, Flash Time (msec): \n",  // code 100
             "Station Setting 2, jack 01-1, DIL 1:N Day 7: \n",             // nibble 5
             "Timer, Transfer Recall Time: [  ]\n",                         // 63, rings x 5
         })
        EXPECT_NE(site.out.find(line), std::string::npos) << line;

    const CtlRun unknown = ctl({"show", "CO_LINES.DBD", "--screen", "No Such Screen"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("CO Line Setting"), std::string::npos) << unknown.err;
}

TEST_F(CtlFiles, CheckNamesEachRefusedFieldAndPassesOnlyWhenEveryPageDoes) {
    ASSERT_EQ(save_database_file(*testing::checked_image(), at("CLEAN.DBD"), "CLEAN"),
              SaveResult::saved);
    ASSERT_EQ(save_database_file(*testing::duplicate_number_image(), at("DUP.DBD"), "DUP"),
              SaveResult::saved);
    const CtlRun clean = ctl({"check", "CLEAN.DBD"});
    EXPECT_EQ(clean.status, 0) << clean.err;
    EXPECT_EQ(clean.out, "");

    const std::string refused =
        "Station Setting 1, jack 05-1, EXT: Input error: clashes with 113 of jack 13-1\n"
        "Station Setting 1, jack 13-1, EXT: Input error: clashes with 113 of jack 05-1\n"
        "DSS, DSS console 1, DSS key 5: Input error: extension 113 already has a DSS key (DSS13)\n"
        "DSS, DSS console 2, DSS key 5: Input error: extension 113 already has a DSS key (DSS13)\n"
        "DSS, DSS console 3, DSS key 5: Input error: extension 113 already has a DSS key (DSS13)\n"
        "DSS, DSS console 4, DSS key 5: Input error: extension 113 already has a DSS key (DSS13)\n";
    const CtlRun duplicate = ctl({"check", "DUP.DBD"});
    EXPECT_EQ(duplicate.status, 1) << duplicate.err;
    EXPECT_EQ(duplicate.out, refused);

    // Several files: each line says its file.
    const CtlRun both = ctl({"check", "CLEAN.DBD", "DUP.DBD"});
    EXPECT_EQ(both.status, 1);
    EXPECT_EQ(both.out.rfind("DUP.DBD: Station Setting 1, jack 05-1, EXT: Input error: clashes "
                             "with 113 of jack 13-1\n",
                             0),
              0u)
        << both.out;

    const CtlRun json = ctl({"check", "--json", "CLEAN.DBD", "DUP.DBD"});
    EXPECT_EQ(json.status, 1);
    const auto d = nlohmann::json::parse(json.out);
    EXPECT_EQ(d["passed"], false);
    EXPECT_EQ(d["files"][0]["passed"], true);
    EXPECT_EQ(d["files"][0]["findings"].size(), 0u);
    EXPECT_EQ(d["files"][1]["file"], "DUP.DBD");
    ASSERT_EQ(d["files"][1]["findings"].size(), 6u);
    const auto& first = d["files"][1]["findings"][0];
    EXPECT_EQ(first["screen"], "Station Setting 1");
    EXPECT_EQ(first["page"], 1);
    EXPECT_EQ(first["object"], "jack 05-1");
    EXPECT_EQ(first["setting"], "EXT");
    EXPECT_EQ(first["message"], "Input error: clashes with 113 of jack 13-1");

    const CtlRun missing = ctl({"check", "CLEAN.DBD", "NONE.DBD"});
    EXPECT_EQ(missing.status, 9);
    EXPECT_NE(missing.err.find("NONE.DBD: no such file"), std::string::npos) << missing.err;
}

// A Speed Dial name holding what a terminal would act on: 0x82 (é), ESC [2J (clear the screen),
// BEL and 0x9B (¢, and a C1 control character to a terminal that reads bytes).
constexpr std::string_view kHostileName = "\x82\x1b[2J\x07\x9b";
void hostile_name(SystemDataImage& image) {
    set_words(image, 0xBF56 + 10 * 23, {0x821B, 0x5B32, 0x4A07, 0x9B00, 0x0000});
}
constexpr std::string_view kHostileShown = "[é←[2J•¢   ]";

// Nothing but newlines below 0x20, no DEL, and valid UTF-8 (the JSON library refuses any other).
void expect_safe_text(const std::string& text) {
    for (unsigned char c : text) ASSERT_TRUE((c >= 0x20 && c != 0x7F) || c == '\n') << int(c);
    EXPECT_NO_THROW((void)nlohmann::json(text).dump());
}

// The bytes a UTF-8 text of glyphs stands for, by the one table.
std::string cp437_bytes(const std::string& text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? c : c & (0xFF >> (length + 1));
        for (int k = 1; k < length; ++k) point = (point << 6) | (text[i + k] & 0x3F);
        i += static_cast<std::size_t>(length);
        const auto at = std::find(cp437_to_unicode.begin() + 1, cp437_to_unicode.end(), point);
        bytes += static_cast<char>(at - cp437_to_unicode.begin());
    }
    return bytes;
}

TEST_F(CtlFiles, TheDatasBytesReachTheTerminalAsTheScreenShowsThem) {
    copy_fixture("SITE.DBD");
    write_changed("SITE.DBD", "NAMES.DBD", hostile_name);
    const CtlRun show = ctl({"show", "NAMES.DBD", "--screen", "Speed Dial"});
    ASSERT_EQ(show.status, 0) << show.err;
    expect_safe_text(show.out);
    EXPECT_NE(show.out.find("Speed Dial, entry 23, Name: " + std::string(kHostileShown) + "\n"),
              std::string::npos);

    const CtlRun diff = ctl({"diff", "SITE.DBD", "NAMES.DBD"});
    EXPECT_EQ(diff.status, 1) << diff.err;
    expect_safe_text(diff.out);
    EXPECT_EQ(diff.out,
              "Speed Dial, entry 23, Name: [          ] -> " + std::string(kHostileShown) + "\n");

    // The JSON carries the same text, and each of its characters is one byte of the data.
    const CtlRun json = ctl({"diff", "--json", "SITE.DBD", "NAMES.DBD"});
    const std::string text = nlohmann::json::parse(json.out)["fields"][0]["new"];
    EXPECT_EQ(text, kHostileShown);
    EXPECT_EQ(cp437_bytes(text), "[" + std::string(kHostileName) + "   ]");
}

// e7700ctl with its standard output on a terminal (a pseudo-terminal, raw); what it received.
CtlRun on_terminal(const fs::path& dir, std::vector<std::string> arguments) {
    int master = -1, slave = -1;
    char name[128];
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) return {};
    termios t{};
    ::tcgetattr(slave, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(slave, TCSANOW, &t);
    testing::CtlChild child(dir, std::move(arguments), {}, fs::path(name));
    std::string shown;
    char buffer[4096];
    for (bool ended = false; !ended;) {
        ended = child.finished();  // what it wrote before it ended is read after
        pollfd p{master, POLLIN, 0};
        while (::poll(&p, 1, ended ? 0 : 50) == 1) {
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n <= 0) break;
            shown.append(buffer, static_cast<std::size_t>(n));
        }
    }
    CtlRun run = child.wait();
    run.out = shown;
    ::close(slave);
    ::close(master);
    return run;
}

TEST_F(CtlFiles, ListingToATerminalShowsTheGlyphsUnlessRaw) {
    copy_fixture("SITE.DBD");
    write_changed("SITE.DBD", "NAMES.DBD", hostile_name);
    const CtlRun text = on_terminal(dir.path(), {"listing", "NAMES.DBD"});
    ASSERT_EQ(text.status, 0) << text.err;
    expect_safe_text(text.out);
    EXPECT_NE(text.out.find(kHostileShown), std::string::npos);
    // The file's bytes, CR LF as the terminal's line end.
    const std::string file = tool_listing(at("NAMES.DBD"), at("TOOL.DBA"), 25);
    EXPECT_EQ(std::count(text.out.begin(), text.out.end(), '\n'),
              std::count(file.begin(), file.end(), '\n'));

    const CtlRun raw = on_terminal(dir.path(), {"listing", "--raw", "NAMES.DBD"});
    ASSERT_EQ(raw.status, 0) << raw.err;
    EXPECT_EQ(raw.out, file);
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The system password 4711 of SITE.DBD, changed to 1234 in NEWPW.DBD.
TEST_F(CtlFiles, HidePasswordPrintsItAsStarsInShowDiffAndListing) {
    copy_fixture("SITE.DBD");
    write_changed("SITE.DBD", "NEWPW.DBD", [](SystemDataImage& i) {
        set_words(i, 0xBA16, {0x4123, 0x4FFF});
    });
    const CtlRun show = ctl({"show", "--hide-password", "SITE.DBD", "--screen", "21"});
    EXPECT_NE(show.out.find("Miscellaneous, Password: ****\n"), std::string::npos) << show.out;
    EXPECT_EQ(show.out.find("4711"), std::string::npos);
    const auto shown = nlohmann::json::parse(
        ctl({"show", "--json", "--hide-password", "SITE.DBD", "--screen", "21"}).out);
    EXPECT_EQ(shown.dump().find("4711"), std::string::npos);
    EXPECT_NE(shown.dump().find("\"text\":\"****\""), std::string::npos);

    // A changed password is still a difference, its values unsaid.
    const CtlRun diff = ctl({"diff", "--hide-password", "SITE.DBD", "NEWPW.DBD"});
    EXPECT_EQ(diff.status, 1);
    EXPECT_EQ(diff.out, "Miscellaneous, Password: **** -> ****\n");
    const auto d = nlohmann::json::parse(
        ctl({"diff", "--json", "--hide-password", "SITE.DBD", "NEWPW.DBD"}).out);
    EXPECT_EQ(d["fields"][0]["old"], "****");
    EXPECT_EQ(d["fields"][0]["new"], "****");

    // The listing differs from the plain one in the password's line alone, its stars where the
    // digits stood.
    const auto plain = lines_of(ctl({"listing", "SITE.DBD"}).out);
    const auto hidden = lines_of(ctl({"listing", "--hide-password", "SITE.DBD"}).out);
    ASSERT_EQ(plain.size(), hidden.size());
    std::vector<std::string> changed;
    for (std::size_t i = 0; i < plain.size(); ++i)
        if (plain[i] != hidden[i]) changed.push_back(plain[i] + " | " + hidden[i]);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_NE(changed[0].find("[4711   ]"), std::string::npos) << changed[0];
    EXPECT_NE(changed[0].find("[****   ]"), std::string::npos) << changed[0];
}

// A password of three digits, 471, is refused; check names it but never shows its digits,
// --hide-password or not: they say nothing the reason does not.
TEST_F(CtlFiles, CheckNamesARefusedPasswordWithoutItsDigits) {
    write_changed("SITE.DBD", "SHORTPW.DBD", [](SystemDataImage& i) {
        set_words(i, 0xBA16, {0x3471, 0xFFFF});
    });
    ASSERT_NE(ctl({"show", "SHORTPW.DBD", "--screen", "21"}).out.find("Password: [471    ]"),
              std::string::npos);
    for (const bool hide : {false, true}) {
        SCOPED_TRACE(hide ? "--hide-password" : "plain");
        std::vector<std::string> text = {"check", "SHORTPW.DBD"},
                                 json = {"check", "--json", "SHORTPW.DBD"};
        if (hide) text.push_back("--hide-password"), json.push_back("--hide-password");
        const CtlRun lines = ctl(text);
        EXPECT_EQ(lines.status, 1) << lines.err;
        EXPECT_NE(lines.out.find("Miscellaneous, Password: Input error: password needs 4-7 "
                                 "digits\n"),
                  std::string::npos)
            << lines.out;
        const CtlRun document = ctl(json);
        EXPECT_EQ(document.status, 1) << document.err;
        const auto d = nlohmann::json::parse(document.out);
        bool named = false;
        for (const auto& f : d["files"][0]["findings"])
            if (f["setting"] == "Password") named = f["text"] == "****";
        EXPECT_TRUE(named) << document.out;
        for (const std::string& out : {lines.out, document.out})
            EXPECT_EQ(out.find("471"), std::string::npos) << out;
    }
}

TEST_F(CtlFiles, UsageErrorsExitTwoNamingTheProgramAndHelpExitsZero) {
    const struct {
        std::vector<std::string> arguments;
        int status;
    } cases[] = {
        {{"--no-such-option"}, 2},
        {{"listing", "X.DBD", "--page-length", "5"}, 2},
        {{"show"}, 2},
        {{"show", "--help"}, 0},
        {{"--version"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const CtlRun r = ctl(c.arguments);
        EXPECT_EQ(r.status, c.status);
        if (c.status == 0) {
            EXPECT_NE(r.out, "");
            EXPECT_EQ(r.err, "");
        } else {
            EXPECT_TRUE(r.err.starts_with("e7700ctl: ")) << r.err;
        }
    }
}

// Output that cannot be written is an error, whichever command wrote it.
TEST_F(CtlFiles, EveryCommandTellsAFailedWriteOfItsOutput) {
    copy_fixture("CO_LINES.DBD");
    write_changed("CO_LINES.DBD", "CHANGED.DBD", three_changes);
    const struct {
        std::vector<std::string> arguments;
        int status;
    } cases[] = {
        {{"show", "CO_LINES.DBD"}, 8},
        {{"show", "--json", "CO_LINES.DBD"}, 8},
        {{"diff", "CO_LINES.DBD", "CHANGED.DBD"}, 2},
        {{"diff", "--json", "CO_LINES.DBD", "CO_LINES.DBD"}, 2},
        {{"info", "CO_LINES.DBD"}, 8},
        {{"listing", "CO_LINES.DBD"}, 8},
        {{"check", "CO_LINES.DBD", "--json"}, 8},
        {{"--help"}, 8},
        {{"--version"}, 8},
    };
    const std::string reason = "standard output: " + std::string(std::strerror(ENOSPC)) + "\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[0] + (c.arguments.size() > 1 ? " " + c.arguments[1] : ""));
        const CtlRun r =
            testing::CtlChild(dir.path(), c.arguments, {}, fs::path("/dev/full")).wait();
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(reason), std::string::npos) << r.err;
    }
    // Nothing to write is no failure: the same data gives no line.
    EXPECT_EQ(testing::CtlChild(dir.path(), {"diff", "CO_LINES.DBD", "CO_LINES.DBD"}, {},
                                fs::path("/dev/full"))
                  .wait()
                  .status,
              0);
}

}  // namespace
}  // namespace e7700
