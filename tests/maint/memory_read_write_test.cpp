// SPDX-License-Identifier: MIT
// Memory Read/Write against the simulated PBX: the address dialog, the page at the ends of the
// 24-bit space, the nibble editor and WRITE.
#include "maint/memory_read_write.h"

#include "maint_fixture.h"

namespace e7700::testing {
namespace {

using packet::PacketType;

class MemoryReadWriteTest : public MaintTest {
  protected:
    void SetUp() override { ASSERT_EQ(connect(), ConnectResult::connected); }
    // Types the address (after clearing the field) and Enter in the address dialog.
    void address(std::string_view system, std::string_view text) {
        if (system == "2") terminal.type(KEY_SHIFT_TAB).type_text("2").type(KEY_TAB);
        terminal.type(KEY_CTRL_HOME).type_text(text).type(KEY_ENTER);
    }
    void run() { memory_read_write(cx); }
    std::size_t count(PacketType type) const {
        std::size_t n = 0;
        for (const auto& r : requests()) n += r.type == static_cast<std::uint8_t>(type);
        return n;
    }
    std::string address_at(int r) { return text_at(screen, 17, 7 + r, 6); }
};

TEST_F(MemoryReadWriteTest, APageShowsSixteenRowsOfEightWords) {
    address("1", "000410");
    terminal.type(KEY_F8);
    run();
    EXPECT_EQ(text_at(screen, 12, 3, 4), "Self");
    EXPECT_EQ(address_at(0), "000410");
    EXPECT_EQ(address_at(15), "000500");
    // The address table: RSC TSW 0x020000, CM TOP 0x021000.
    EXPECT_EQ(text_at(screen, 26, 7, 39), "0002 0000 0002 1000 0002 3000 0002 3400");
    const auto reads = requests();
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_EQ(reads[0].address, 0x000410u);
    EXPECT_EQ(reads[1].address, 0x000490u);
    EXPECT_EQ(reads[1].word_count, 64);
    EXPECT_EQ(state.rw_address_text, "000410");
}

TEST_F(MemoryReadWriteTest, ThePageAtTheTopOfMemoryShowsNoRowPastIt) {
    pbx.memory(0).write(0xFFFFFE, std::vector<std::uint16_t>{0xBEEF});
    address("1", "FFFF80");
    terminal.type(KEY_F6).type(KEY_F8);  // N-PAGE reads the same page again
    run();
    EXPECT_EQ(address_at(7), "FFFFF0");
    EXPECT_EQ(text_at(screen, 61, 14, 4), "BEEF");
    for (int r = 8; r < 16; ++r) EXPECT_EQ(trimmed_row(screen, 7 + r), "") << r;
    const auto reads = requests();
    ASSERT_EQ(reads.size(), 2u);  // only the half within the space, twice
    for (const auto& r : reads) EXPECT_EQ(r.address, 0xFFFF80u);
}

TEST_F(MemoryReadWriteTest, PreviousPageAtTheBottomReadsTheSamePage) {
    address("1", "000010");
    terminal.type(KEY_F5).type(KEY_PGUP).type(KEY_F8);
    run();
    EXPECT_EQ(address_at(0), "000010");
    const auto reads = requests();
    ASSERT_EQ(reads.size(), 6u);
    for (std::size_t i = 0; i < reads.size(); i += 2) EXPECT_EQ(reads[i].address, 0x000010u);
}

TEST_F(MemoryReadWriteTest, NextAndPreviousPageMoveBy256Bytes) {
    address("1", "000410");
    terminal.type(KEY_PGDN);
    terminal.type(KEY_F8);
    run();
    EXPECT_EQ(address_at(0), "000510");
    terminal.type(KEY_ENTER).type(KEY_F5).type(KEY_F8);
    run();  // the dialog starts from the address typed last
    EXPECT_EQ(address_at(0), "000310");
}

TEST_F(MemoryReadWriteTest, ATypedDigitChangesOneNibbleAndNothingIsSentBeforeWrite) {
    address("1", "030000");
    terminal.type(KEY_RIGHT).type_text("a");  // word 0, nibble 1
    terminal.type(KEY_DOWN).type_text("7");   // row 1: word 8 nibble 2
    terminal.type(KEY_F8);
    run();
    EXPECT_EQ(text_at(screen, 26, 7, 4), "0A00");
    EXPECT_EQ(text_at(screen, 26, 8, 4), "0070");
    EXPECT_EQ(count(PacketType::MemoryWriteUnit0), 0u);
    EXPECT_EQ(pbx_words(0, 0x030000, 1)[0], 0x0000);
}

TEST_F(MemoryReadWriteTest, WriteSendsBothHalvesAndTheWordsAreReadBack) {
    address("1", "030000");
    terminal.type_text("12ab");                                      // word 0, then word 1
    for (int i = 0; i < 4 * 8 * 8 - 4; ++i) terminal.type(KEY_TAB);  // to row 8, word 0
    terminal.type_text("c");
    terminal.type(KEY_F4).type(KEY_F3).type(KEY_F8);
    run();
    EXPECT_EQ(count(PacketType::MemoryWriteUnit0), 2u);
    EXPECT_EQ(pbx_words(0, 0x030000, 1)[0], 0x12AB);
    EXPECT_EQ(pbx_words(0, 0x030080, 1)[0], 0xC000);
    EXPECT_EQ(text_at(screen, 26, 7, 4), "12AB");  // after READ, from the PBX
    EXPECT_EQ(text_at(screen, 26, 15, 4), "C000");
}

TEST_F(MemoryReadWriteTest, TheOtherUnitIsReadAndWrittenAsMate) {
    address("2", "030000");
    terminal.type_text("9").type(KEY_F4).type(KEY_F8);
    run();
    EXPECT_EQ(text_at(screen, 12, 3, 4), "Mate");
    EXPECT_EQ(count(PacketType::MemoryReadUnit1), 2u);
    EXPECT_EQ(pbx_words(1, 0x030000, 1)[0], 0x9000);
    EXPECT_EQ(pbx_words(0, 0x030000, 1)[0], 0x0000);
}

TEST_F(MemoryReadWriteTest, OddOrEmptyAddressesAreIllegal) {
    for (const char* bad : {"000411", "      ", "F"}) {
        address("1", bad);
        terminal.type(KEY_F8);  // leaves the dialog asked again
        run();
        EXPECT_TRUE(terminal.showed(24, "Illegal ADDRESS")) << bad;
        EXPECT_TRUE(requests().empty()) << bad;
        EXPECT_EQ(state.rw_address_text, "      ");
    }
}

TEST_F(MemoryReadWriteTest, EscapeAsksAgainFirstAndGoesBackToThePageFromF1) {
    terminal.type(KEY_ESC);
    address("1", "000410");
    terminal.type(KEY_RIGHT).type(KEY_F1).type(KEY_ESC).type_text("5").type(KEY_F8);
    run();
    EXPECT_EQ(address_at(0), "000410");
    EXPECT_EQ(text_at(screen, 26, 7, 4), "0502");  // the page kept its cursor and its words
    EXPECT_EQ(requests().size(), 2u);
}

TEST_F(MemoryReadWriteTest, AFailedReadIsACommunicationErrorAndAsksAgain) {
    settings.faults.stall_after = 0;  // the PBX answers nothing any more
    address("1", "000410");
    terminal.type(KEY_F8);
    run();
    EXPECT_TRUE(terminal.showed(24, "Communication error"));
    EXPECT_EQ(trimmed_row(screen, 7), "");
}

}  // namespace
}  // namespace e7700::testing
