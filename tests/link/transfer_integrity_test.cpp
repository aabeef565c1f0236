// SPDX-License-Identifier: MIT
// Whole-system transfers against a simulated PBX that answers wrongly: late, short, foreign,
// corrupted, missing or dripping replies in the middle of the transfer, on a line paced at
// 9600 baud. A save either fails with its messages or leaves a database file equal to the
// PBX's data byte for byte; a load either fails with its messages or leaves the PBX holding
// the image.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "files/database_file.h"
#include "link/management_screens.h"
#include "support/sim_pbx_fixture.h"

namespace e7700::testing {
namespace {

using namespace std::chrono_literals;

enum class Outcome { completed, failed };

struct FaultCase {
    const char* name;
    void (*fault)(sim::FaultPlan&, std::uint32_t packet);
    Outcome save;
    Outcome load;
};

// The packet the fault hits: a chunk well inside the transfer (after the two unit probes of a
// save).
constexpr std::uint32_t kHit = 40;

void three_in_a_row(std::set<std::uint32_t>& packets, std::uint32_t first) {
    packets.insert({first, first + 1, first + 2});
}

const FaultCase kFaults[] = {
    // Past the 5 s time-out: the retry finds it, and the retry's own answer, queued behind,
    // must not be taken for the next chunk.
    {"late", [](sim::FaultPlan& f, std::uint32_t n) { f.late_reply[n] = 6s; }, Outcome::completed,
     Outcome::completed},
    {"short", [](sim::FaultPlan& f, std::uint32_t n) { f.short_reply.insert(n); },
     Outcome::completed, Outcome::completed},
    {"foreign", [](sim::FaultPlan& f, std::uint32_t n) { f.foreign_reply.insert(n); },
     Outcome::completed, Outcome::completed},
    {"three_corrupted",
     [](sim::FaultPlan& f, std::uint32_t n) { three_in_a_row(f.corrupt_checksum, n); },
     Outcome::failed, Outcome::failed},
    {"three_missing", [](sim::FaultPlan& f, std::uint32_t n) { three_in_a_row(f.drop_reply, n); },
     Outcome::failed, Outcome::failed},
    {"three_short", [](sim::FaultPlan& f, std::uint32_t n) { three_in_a_row(f.short_reply, n); },
     Outcome::failed, Outcome::failed},
    // A byte every half second: a read's 204 bytes cannot arrive within an attempt, a write's
    // four bytes can.
    {"dripping", [](sim::FaultPlan& f, std::uint32_t n) { f.drip_reply[n] = 500ms; },
     Outcome::failed, Outcome::completed},
};

class TransferIntegrity : public SimPbxTest, public ::testing::WithParamInterface<FaultCase> {
  protected:
    void connected() {
        auto s = plain_settings();
        s.baud = 9600;
        GetParam().fault(s.faults, kHit);
        start(std::move(s));
        ASSERT_EQ(connect(), ConnectResult::connected);
    }
    static std::string file_bytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool pbx_holds_the_image() const {
        for (const DataBlock& b : kDataBlocks)
            if (!std::ranges::equal(image.block_bytes(b), pbx.data().block_bytes(b))) return false;
        return true;
    }
    void fill_image(std::uint8_t byte) {
        for (const DataBlock& b : kDataBlocks) std::ranges::fill(image.block_bytes(b), byte);
    }

    FormState state;
    SystemDataImage image;
};

TEST_P(TransferIntegrity, SaveFailsOrTheFileHoldsThePbxData) {
    connected();
    fill_image(0xEE);  // the previous site's data
    terminal.type(KEY_ENTER).type(KEY_F8);
    system_data_save_screen(console, state, image, link);
    if (GetParam().save == Outcome::failed) {
        EXPECT_TRUE(terminal.showed(24, "Communication error"));
        EXPECT_EQ(trimmed_row(screen, 24), "Abort system data saving");
        EXPECT_EQ(image.system_data_present(), 0);
        return;
    }
    ASSERT_EQ(text_at(screen, 29, 8, 26), "System data save completed");
    ASSERT_EQ(image.system_data_present(), 1);
    const auto saved = dir.path() / "SITE.DBD";
    const auto expected = dir.path() / "PBX.DBD";
    ASSERT_EQ(save_database_file(image, saved, "site"), SaveResult::saved);
    ASSERT_EQ(save_database_file(pbx.data(), expected, "site"), SaveResult::saved);
    EXPECT_EQ(file_bytes(saved), file_bytes(expected));
}

TEST_P(TransferIntegrity, LoadFailsOrThePbxHoldsTheImage) {
    connected();
    image = pbx.data();
    for (const DataBlock& b : kDataBlocks) std::ranges::fill(image.block_bytes(b), 0x5A);
    image.set_system_configuration(2);
    image.set_system_data_present(1);
    terminal.type(KEY_ENTER).type(KEY_F8);
    system_data_load_screen(console, state, image, link);
    if (GetParam().load == Outcome::failed) {
        EXPECT_TRUE(terminal.showed(24, "Communication error"));
        EXPECT_EQ(trimmed_row(screen, 24), "Abort system data loading");
        EXPECT_EQ(pbx.written_notices(), 0);
        return;
    }
    ASSERT_EQ(text_at(screen, 29, 8, 29), "System data loading completed");
    EXPECT_TRUE(pbx_holds_the_image());
    EXPECT_EQ(pbx.written_notices(), 1);
}

INSTANTIATE_TEST_SUITE_P(Faults, TransferIntegrity, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e7700::testing
