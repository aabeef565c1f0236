// CO Line Setting in INTERACTIVE mode against the simulated PBX on the loopback line: the
// entry read of the load list, a change saved with F7 arriving in the PBX's tables, a write that
// fails and a read that fails.
#include <gtest/gtest.h>

#include "co_line_fixture.h"
#include "console/messages.h"
#include "link/connection.h"
#include "platform/serial_loopback.h"
#include "sim/factory_data.h"
#include "sim/loopback_pbx.h"
#include "sim/pbx.h"

namespace e7700::testing {
namespace {

using Column = CoLineColumn;

constexpr std::string_view kPassword = "4711";
constexpr packet::ClockBytes kClock = {93, 10, 4, 1, 4, 22, 0, 1};
constexpr BlockId kLoadList[] = {0x03, 0x04, 0x08, 0x18, 0x20, 0x23, 0x43, 0x44};

// The factory data with a few CO line settings: line 1's word carries bits this screen does not
// show, line 2 is in trunk group 2, lines 6 and 21 are connected, line 13's day destination is
// jack 1's telephone (101).
SystemDataImage site_data() {
    SystemDataImage data = sim::factory_image();
    set_line_word(data, 0, 0xD830);
    set_in_group(data, 2, 1, true);
    set_connected(data, 5, true);
    set_connected(data, 20, true);
    set_dil(data, 0x43, 12, kPortOfJack1);
    return data;
}

// Packets a read of the load list takes with both units.
std::uint32_t load_list_packets() {
    std::uint32_t n = 0;
    for (BlockId id : kLoadList) {
        const DataBlock& b = SystemDataImage::block(id);
        n += static_cast<std::uint32_t>(b.record_count() / b.chunk);
    }
    return n;
}

class CoLineInteractive : public ConsoleTest {
  protected:
    CoLineInteractive() {
        settings.password = std::string(kPassword);
        line.set_peer(&peer);
        ports.attach(0, line.make_port());
    }
    ~CoLineInteractive() override { line.set_peer(nullptr); }

    void connect() {
        ASSERT_EQ(connect_direct(link, 0, {}, NlMode::cr_lf, kPassword), ConnectResult::connected);
        link.record_connection(LinkState::rs232c, 0, NlMode::cr_lf, 9600, false);
    }
    ScreenResult run() {
        ScreenContext context{console, forms, image, link, LinkState::rs232c};
        return co_line_setting(context);
    }
    std::uint32_t packets_so_far() const { return peer.connection().session()->packets_received(); }
    bool same_block(int id) const {
        const DataBlock& b = SystemDataImage::block(id);
        const auto mine = image.block_bytes(b);
        const auto theirs = pbx.data().block_bytes(b);
        return std::equal(mine.begin(), mine.end(), theirs.begin(), theirs.end());
    }
    const SystemDataImage& pbx_data() const { return pbx.data(); }

    sim::SessionSettings settings;  // read live by the PBX session
    sim::MemoryTrace trace;
    sim::Pbx pbx{sim::Units::Both, site_data(), kClock, clock.now()};
    sim::LoopbackPbx peer{pbx, settings, trace};
    LoopbackLine line{clock};
    ComPorts ports;
    Link link{console, ports};
    FormState forms;
    SystemDataImage image;
};

TEST_F(CoLineInteractive, EntryReadsTheLoadListAndShowsIt) {
    connect();
    const DataBlock& names = SystemDataImage::block(0x05);  // not on the list
    image.block_words(names).set(0, 0x1234);
    image.set_system_data_present(1);
    terminal.type(KEY_F6).type(KEY_F8);
    EXPECT_EQ(run(), ScreenResult::left);
    for (BlockId id : kLoadList) EXPECT_TRUE(same_block(id)) << id;
    EXPECT_EQ(image.block_words(names)[0], 0x1234);
    EXPECT_EQ(image.system_data_present(), 0);
    // Line 13 is in no group: its cell keeps line 1's text.
    // Line 13 is in no trunk group: its cell keeps the text line 1 left there.
    EXPECT_EQ(trimmed_row(screen, 9).substr(15),
              "13 N 1 D  80 10 N Disable Disable EXT[101 ]  Disable");
}

TEST_F(CoLineInteractive, SavedChangeArrivesWithTheOtherBitsUnchanged) {
    connect();
    terminal.type(KEY_SPACE);                // line 1 connected
    terminal.type(KEY_TAB).type_text("5");   // trunk group 5
    terminal.type(KEY_TAB).type(KEY_SPACE);  // dial P
    terminal.type(KEY_F7).type(KEY_F8);
    EXPECT_EQ(run(), ScreenResult::left);
    EXPECT_TRUE(terminal.showed(24, "Save completed"));
    EXPECT_FALSE(terminal.showed(24, question::discard));
    EXPECT_EQ(line_word(pbx_data(), 0), 0xD830 | 0x0040);
    EXPECT_TRUE(connected(pbx_data(), 0));
    EXPECT_TRUE(connected(pbx_data(), 5));
    EXPECT_TRUE(connected(pbx_data(), 20));
    EXPECT_TRUE(in_group(pbx_data(), 5, 0));
    EXPECT_EQ(groups_of(pbx_data(), 0), 1);
    EXPECT_TRUE(in_group(pbx_data(), 2, 1));
    EXPECT_EQ(dil(pbx_data(), 0x43, 12), kPortOfJack1);
    for (BlockId id : kLoadList) EXPECT_TRUE(same_block(id)) << id;
}

TEST_F(CoLineInteractive, FailedWriteKeepsThePageAsTyped) {
    connect();
    // No replies from the first write on.
    const std::uint32_t first_write = packets_so_far() + load_list_packets() + 1;
    for (std::uint32_t p = first_write; p < first_write + 50; ++p)
        settings.faults.drop_reply.insert(p);
    terminal.type(KEY_SPACE).type(KEY_F7);
    terminal.type(KEY_F8).type_text("Y");  // the page was not refilled: still changed
    EXPECT_EQ(run(), ScreenResult::left);
    EXPECT_TRUE(terminal.showed(24, std::string(error_text(ErrorCode::communication_error))));
    EXPECT_FALSE(terminal.showed(24, "Save completed"));
    EXPECT_TRUE(terminal.showed(24, question::discard));
    EXPECT_FALSE(connected(pbx_data(), 0));
    EXPECT_TRUE(connected(image, 0));  // stored before the write
}

TEST_F(CoLineInteractive, FailedEntryReadReturnsAtOnce) {
    settings.faults.refused_tables = {{0x18, 9}};
    connect();
    EXPECT_EQ(run(), ScreenResult::entry_read_failed);
    EXPECT_EQ(trimmed_row(screen, 24), "Abort system data saving");
    EXPECT_FALSE(terminal.showed(1, "CO Line Setting"));
}

}  // namespace
}  // namespace e7700::testing
