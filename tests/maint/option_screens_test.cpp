// SPDX-License-Identifier: MIT
// The Option screens against the simulated PBX: the monitor loop and its keys (STOP, unit,
// CLEAR, NEXT, CONT, READ, the wait), the peak reset of TSW,RESOURCE and the cell types of the
// layout renderer.
#include "maint/option_screens.h"

#include <cstring>

#include "maint/detail/option_family.h"
#include "maint/option_menu.h"
#include "maint_fixture.h"
#include "sim/pbx_memory.h"

namespace e7700::testing {
namespace {

using namespace std::chrono_literals;
using packet::PacketType;

// These are byte addresses of 16-bit words, so word n of an area lies at its base plus 2n.
constexpr std::uint32_t kMajorAlarm = 0x025000, kMinorAlarm = 0x025800, kPeak = 0x023A00;

// The tests script all keys first and then run one screen, which returns when F8 is reached. What
// was painted, requested and written in the PBX is checked afterwards.
class OptionScreensTest : public MaintTest {
  protected:
    explicit OptionScreensTest(sim::Units units = sim::Units::Both) : MaintTest(units) {}
    void SetUp() override {
        ASSERT_EQ(connect(), ConnectResult::connected);
        ASSERT_TRUE(prepare_option_menu(cx));
        // Forgets the requests of the preparation, so the tests count only those of the screen.
        // Fault settings are not reset by this: stall_after still counts the earlier replies.
        trace.events.clear();
    }
    void run(OptionItem item) { option_screen(cx, item); }
    // Copies the matching requests and keeps their order, so that tests can check the sequence of
    // blocks by index.
    std::vector<packet::Request> of_type(PacketType type) const {
        std::vector<packet::Request> out;
        for (const auto& r : requests())
            if (r.type == static_cast<std::uint8_t>(type)) out.push_back(r);
        return out;
    }
};

TEST_F(OptionScreensTest, ReadPaintsTheMinorAlarmLogOnce) {
    terminal.type(KEY_F7).type(KEY_F8, 12s);
    run(OptionItem::minor_alarm);
    EXPECT_EQ(trimmed_row(screen, 1), "MINOR ALARM POINTER 0003 (0002)");
    EXPECT_EQ(trimmed_row(screen, 3), "00 0101 ['24.Mar.04 MON 09:15:05 AM]    10 0000");
    EXPECT_EQ(text_at(screen, 23, 25, 5), "CLEAR");
    EXPECT_EQ(text_at(screen, 13, 25, 6), "Master");
    EXPECT_FALSE(terminal.shown_cursor().visible());  // hidden while the screen was shown
    EXPECT_TRUE(screen.cursor().visible());           // and shown again for the menu
    const auto reads = of_type(PacketType::MemoryReadUnit0);
    ASSERT_EQ(reads.size(), 2u);  // 161 words in two blocks of 124, and no more after READ
    EXPECT_EQ(reads[0].address, kMinorAlarm);
    // A block of 124 words is 248 bytes. The log needs only 161 - 124 = 37 words of the second
    // block, but the read asks for a full one.
    EXPECT_EQ(reads[1].address, kMinorAlarm + 248);
    EXPECT_EQ(reads[1].word_count, 124);
}

// Both hot keys while the screen waits and between the blocks of a reading.
TEST_F(OptionScreensTest, TheHotKeysAreServedWhileTheScreenRuns) {
    terminal.type(KEY_ALT_V).type(KEY_SPACE).type(KEY_F6).type_at(KEY_ALT_P, 2s);
    terminal.type(KEY_F8, 12s);
    run(OptionItem::minor_alarm);
    EXPECT_TRUE(terminal.showed(13, "Push any key to exit"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "P7700.PRT"));
    // No key is left over, so the hot keys and the key that closes the Alt-V display were all
    // consumed.
    EXPECT_EQ(terminal.keys_left(), 0u);
}

struct PointerCase {
    std::uint16_t word;
    const char* shown;
};

// The value in brackets is the pointer less one, within 32 entries. For 0x0021, 0x20 modulo 32
// gives 0000; for 0x0000 the step back wraps round to 001F, the last entry.
TEST_F(OptionScreensTest, TheMinorErrorPointerShowsItsLastEntry) {
    for (const PointerCase c :
         {PointerCase{0x0021, "0021 (0000)"}, PointerCase{0x0000, "0000 (001F)"}}) {
        pbx.memory(0).write(kMinorAlarm, std::vector<std::uint16_t>{c.word});
        terminal.type(KEY_F7).type(KEY_F8, 1s);
        run(OptionItem::minor_alarm);
        EXPECT_EQ(text_at(screen, 21, 1, 11), c.shown);
    }
}

TEST_F(OptionScreensTest, NextStepsTheMajorAlarmPagesRoundAndReadsThePageShown) {
    // From page 0, four steps pass pages 1, 2 and 3 and return to 0; the two further steps below
    // end on page 2. Stepping alone requests nothing, so all four reads belong to the single F7.
    for (int i = 0; i < 4; ++i) terminal.type(KEY_F5);
    terminal.type(KEY_F5).type(KEY_F5).type(KEY_F7).type(KEY_F8, 1s);
    run(OptionItem::major_alarm);
    for (const char* digit : {"PAGE 1", "PAGE 2", "PAGE 3", "PAGE 0"})
        EXPECT_TRUE(terminal.showed(1, digit)) << digit;
    EXPECT_EQ(text_at(screen, 72, 1, 6), "PAGE 2");
    const auto reads = of_type(PacketType::MemoryReadUnit0);
    ASSERT_EQ(reads.size(), 4u);  // the page (two blocks), the status words, the page's time
    // Pages are 368 bytes apart, so page 2 starts 736 bytes in and the status words follow the
    // four pages at 4 * 368 = 1472. The time stamp takes the last four words of a page, from byte
    // 360.
    EXPECT_EQ(reads[0].address, kMajorAlarm + 2 * 368);
    EXPECT_EQ(reads[2].address, kMajorAlarm + 1472);
    EXPECT_EQ(reads[3].address, kMajorAlarm + 2 * 368 + 360);
    EXPECT_EQ(text_at(screen, 21, 1, 11), "0001 (0000)");
    EXPECT_EQ(text_at(screen, 47, 1, 17), "0000 (SOFT)      ");
    EXPECT_EQ(text_at(screen, 50, 22, 28), std::string(28, ' '));  // page 2 logs no alarm
}

// Without a NEXT key the screen opens on page 0, whose stamp is filled in. PC and A7 are 32-bit
// values, shown as eight hexadecimal digits.
TEST_F(OptionScreensTest, TheMajorAlarmPageShowsItsTimeStampAndRegisters) {
    terminal.type(KEY_F7).type(KEY_F8, 1s);
    run(OptionItem::major_alarm);
    EXPECT_EQ(text_at(screen, 50, 22, 28), "['24.Mar.05 TUE 10:42:17 AM]");
    EXPECT_EQ(text_at(screen, 52, 20, 14), "PC    00012A4C");
    EXPECT_EQ(text_at(screen, 28, 20, 11), "A7 00027FF0");
    EXPECT_EQ(text_at(screen, 1, 3, 24), "MAIL POINTER 0003 (0002)");
}

TEST_F(OptionScreensTest, ClearOnMinorAlarmWritesTheLogInTwoRequests) {
    terminal.type(KEY_F3).type(KEY_F7).type(KEY_F8, 1s);
    run(OptionItem::minor_alarm);
    const auto writes = of_type(PacketType::MemoryWriteUnit0);
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].address, kMinorAlarm);
    EXPECT_EQ(writes[0].words.size(), 124u);
    EXPECT_EQ(writes[1].address, kMinorAlarm + 248);
    // Unlike a read, a write must not be rounded up to a full block: 124 + 37 words cover exactly
    // the 161 of the log, and a longer second request would overwrite what follows it.
    EXPECT_EQ(writes[1].words.size(), 37u);
    EXPECT_EQ(pbx_words(0, kMinorAlarm, 161), std::vector<std::uint16_t>(161, 0));
    EXPECT_EQ(pbx_words(0, kMinorAlarm + 322, 1)[0], 0);
    // Painted by the F7 after the clear, so this shows the PBX's memory as cleared. A stamp of
    // four zero words is left blank.
    EXPECT_EQ(trimmed_row(screen, 3), "00 0000                                 10 0000");
}

TEST_F(OptionScreensTest, ClearOnTheCountersWritesTheirThreeAreas) {
    // CLEAR comes without a READ before it, so it does not depend on anything having been painted.
    terminal.type(KEY_F3).type(KEY_F8, 1s);
    run(OptionItem::db_error_npr);
    const auto writes = of_type(PacketType::MemoryWriteUnit0);
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(writes[0].words.size(), 1u);
    EXPECT_EQ(writes[1].words.size(), 5u);
    // The counters lie in three separate areas of 1, 5 and 10 words, each with its own request.
    // The last one starts at 0x025A20.
    EXPECT_EQ(writes[2].words.size(), 10u);
    EXPECT_EQ(pbx_words(0, 0x025A20, 10), std::vector<std::uint16_t>(10, 0));
}

TEST_F(OptionScreensTest, ClearDoesNothingOnAScreenWithoutIt) {
    // CONT is started first, so the test sees both that CLEAR writes nothing here and that it does
    // not end the repeated reading. One reading of this screen takes three blocks.
    terminal.type(KEY_F6).type(KEY_F3, 1s).type(KEY_F8, 12s);
    run(OptionItem::c_level_tsw);
    EXPECT_TRUE(of_type(PacketType::MemoryWriteUnit0).empty());
    EXPECT_GE(of_type(PacketType::MemoryReadUnit0).size(), 9u);  // CONT went on: 3 readings
}

TEST_F(OptionScreensTest, StopDuringAReadingLeavesTheScreenUnpaintedAndTheLoopIdle) {
    // The STOP falls within the first block, 100 ms after the start. The other two blocks are then
    // never requested, and the long wait before F8 would reveal a loop that went on reading.
    terminal.type(KEY_F7).type_at(KEY_F1, clock.now() + 100ms).type(KEY_F8, 12s);
    run(OptionItem::c_level_tsw);
    EXPECT_EQ(of_type(PacketType::MemoryReadUnit0).size(), 1u);  // one block of three
    EXPECT_EQ(trimmed_row(screen, 3), "00                                  16");  // numbers alone
}

TEST_F(OptionScreensTest, ContinuousReadingRepeatsAfterEveryWaitUntilStop) {
    // The digit sets the wait to 2 seconds, and STOP at 5 seconds leaves time for three or four
    // readings. If STOP failed, the time left until F8 would push the count past the upper limit.
    terminal.type(KEY_F6).type_text("2").type(KEY_F1, 5s).type(KEY_F8, 10s);
    run(OptionItem::db_error_npr);
    EXPECT_EQ(text_at(screen, 33, 25, 6), "Wait 2");
    const auto counts = of_type(PacketType::MemoryReadUnit0);
    // Each reading: the count word and the two layouts. Readings at once, then every 2 s.
    EXPECT_GE(counts.size(), 3u * 3);
    EXPECT_LE(counts.size(), 4u * 3);
    EXPECT_EQ(text_at(screen, 20, 1, 4), "0002");
    // A binary cell shows one word as sixteen digits, highest bit first; this one is 0x0410, with
    // bits 10 and 4 set.
    EXPECT_EQ(text_at(screen, 15, 5, 16), "0000010000010000");
    EXPECT_EQ(text_at(screen, 17, 13, 8), "00000003");
}

TEST_F(OptionScreensTest, TheUnitKeySwitchesToTheOtherUnit) {
    terminal.type(KEY_F2).type(KEY_F7).type(KEY_F8, 1s);
    run(OptionItem::minor_alarm);
    EXPECT_EQ(text_at(screen, 13, 25, 6), "Slave ");
    // Unit 0 holds the pointer 0003, so 0021 proves that the words came from the memory of unit 1
    // and not merely that the strip changed.
    EXPECT_EQ(text_at(screen, 21, 1, 11), "0021 (0000)");
    EXPECT_EQ(of_type(PacketType::MemoryReadUnit1).size(), 2u);
    EXPECT_EQ(terminal.beeps(), 0);
}

TEST_F(OptionScreensTest, TswResourceShowsTheCountsAndStartsThePeaksAfresh) {
    terminal.type(KEY_F7).type(KEY_F8, 1s);
    run(OptionItem::tsw_resource);
    EXPECT_EQ(trimmed_row(screen, 19).substr(0, 34), "MAIL  0040 USE    0006 PEAK   000A");
    EXPECT_EQ(trimmed_row(screen, 23).substr(0, 34), "POOL4 0008 USE    0002 PEAK   0004");
    EXPECT_EQ(text_at(screen, 36, 22, 40), "COUNT    3     0     2     0     0     7");
    EXPECT_EQ(text_at(screen, 42, 23, 28), "   1    12  ----     5     1");
    EXPECT_EQ(text_at(screen, 3, 4, 4), "80FF");  // slot 1 of highway 0: to highway 4 slot 0
    // After the reading the peak area is rewritten: the first word becomes 0x40, the full count of
    // MAIL, and the last of the six that are not zero becomes 8, that of POOL4.
    EXPECT_EQ(pbx_words(0, kPeak, 17),
              (std::vector<std::uint16_t>{0x40, 0x20, 0x10, 0x10, 0x08, 0x08, 0, 0, 0, 0, 0, 0, 0,
                                          0, 0, 0, 0}));
    // The first reading paints the old peaks, 000A for MAIL, before they are reset. Only a second
    // reading can show the fresh start, as 0000.
    terminal.type(KEY_F7).type(KEY_F8, 1s);
    run(OptionItem::tsw_resource);
    EXPECT_EQ(text_at(screen, 31, 19, 4), "0000");
}

TEST_F(OptionScreensTest, AFailedReadingIsACommunicationErrorAndKeepsThePaintedScreen) {
    // The first F7 paints the screen and the second one fails. The count 0002 must survive, so a
    // failed reading may not blank or half repaint what is shown.
    terminal.type(KEY_F7).type(KEY_F7, 1s).type(KEY_F8, 1s);
    // The query, two probes and the table read came first; then the first reading's three.
    settings.faults.stall_after = 4 + 3;
    run(OptionItem::db_error_npr);
    EXPECT_TRUE(terminal.showed(24, "Communication error"));
    EXPECT_EQ(text_at(screen, 20, 1, 4), "0002");
}

class OptionScreensOneUnitTest : public OptionScreensTest {
  protected:
    OptionScreensOneUnitTest() : OptionScreensTest(sim::Units::Master) {}
};

// With a single unit F2 has nothing to switch to: it beeps once and the strip keeps the role of
// the unit shown.
TEST_F(OptionScreensOneUnitTest, TheUnitKeyBeepsWithOneUnit) {
    terminal.type(KEY_F2).type(KEY_F8, 1s);
    run(OptionItem::gcm);
    EXPECT_EQ(terminal.beeps(), 1);
    EXPECT_EQ(text_at(screen, 13, 25, 6), "Master");
}

struct StampCase {
    std::uint16_t t0, t1, t2, t3;
    const char* text;
};

// Each hexadecimal digit is a decimal one. In the second case 0x1700 gives 17 seconds, 0x1042
// gives 10:42, 0x0305 gives March 5 and 0x2024 gives weekday 2, TUE, and year 24. In the first
// case 0x43 is hour 3 with the PM bit 0x40. The weekday comes from its own digit and is not worked
// out from the date, so 7 reads "Off" whatever the day.
TEST(AlarmTimeStamp, DecodesTheBinaryCodedWords) {
    const StampCase cases[] = {
        {0x0900, 0x4305, 0x1225, 0x2093, "['93.Dec.25 TUE 03:05:09 PM]"},
        {0x1700, 0x1042, 0x0305, 0x2024, "['24.Mar.05 TUE 10:42:17 AM]"},
        {0x5900, 0x1159, 0x0131, 0x6099, "['99.Jan.31 SAT 11:59:59 AM]"},
        {0x0000, 0x0800, 0x0301, 0x7024, "['24.Mar.01 Off 08:00:00 AM]"},
        {0x0000, 0x0000, 0x0000, 0x0000, ""},
    };
    for (const StampCase& c : cases) EXPECT_EQ(alarm_time_stamp(c.t0, c.t1, c.t2, c.t3), c.text);
}

// The column and row say where to look, which need not be where the entry starts.
struct PaintCase {
    LayoutEntry entry;
    std::vector<std::uint16_t> words;
    int column, row;
    const char* text;
};

// An entry gives the number of words, the column, the row and the cell type. Byte pairs go down
// the screen one byte per row: from row 5, 0x12AB and 0xCD34 put AB on row 6 and CD on row 7.
// Whole words go down in a column, or side by side without a gap in a row.
TEST(LayoutCells, EachCellTypePaintsItsWords) {
    const PaintCase cases[] = {
        {{2, 3, 5, CellType::byte_pairs}, {0x12AB, 0xCD34}, 3, 7, "CD"},
        {{2, 3, 5, CellType::byte_pairs}, {0x12AB, 0xCD34}, 3, 6, "AB"},
        {{2, 10, 5, CellType::column}, {0x0001, 0xBEEF}, 10, 6, "BEEF"},
        {{2, 10, 5, CellType::row}, {0x0001, 0xBEEF}, 10, 5, "0001BEEF"},
        {{1, 1, 1, CellType::pointer_of_8}, {0x0000}, 1, 1, "0000 (0007)"},
        {{1, 1, 1, CellType::pointer_of_32}, {0x0021}, 1, 1, "0021 (0000)"},
        {{1, 1, 1, CellType::binary}, {0x8001}, 1, 1, "1000000000000001"},
        {{2, 1, 1, CellType::skipped}, {0x1111, 0x2222}, 1, 1, "    "},
    };
    for (const PaintCase& c : cases) {
        // A new screen for each case keeps the text of one case from showing up in the next, which
        // matters for the skipped cell that must stay blank.
        Screen screen;
        paint_entry(screen, c.entry, c.words);
        EXPECT_EQ(text_at(screen, c.column, c.row, static_cast<int>(std::strlen(c.text))), c.text);
    }
}

}  // namespace
}  // namespace e7700::testing
