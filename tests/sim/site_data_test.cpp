// SPDX-License-Identifier: MIT
// Loading a site's database file into the simulated PBX and saving it back.
#include "sim/site_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "sim/sim_harness.h"

namespace e7700::sim::testing {
namespace {

namespace fs = std::filesystem;

// Checks that site data survives the trip between a database file and a simulated PBX, and that
// unusable files or paths are refused with a reason. The tests save or load an image through the
// site data functions, and where the content matters they start a PBX on it and read records over
// a logged-in line, as a client would. Each test works in a temporary directory of its own, made
// before it and removed with its contents afterwards.
class SiteDataFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name in the path keeps the tests of this fixture out of each other's files.
        dir = fs::temp_directory_path() /
              ("e7700-sim-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(SiteDataFiles, WrittenRecordsSurviveSaveAndLoad) {
    SimPbx first;
    {
        SimLine client(first);
        ASSERT_TRUE(client.login_to_binary());
        const std::uint16_t words[] = {0xABCD, 0x1234};
        // The write goes through the packet protocol, so the saved file has to reflect a change
        // made by a client and not just the factory image.
        ASSERT_EQ(packet::check_reply(
                      *client.exchange(packet::record_write_request(0xC3, 1599, 3, words)))
                      .outcome,
                  packet::ReplyOutcome::Accepted);
    }
    std::string error;
    const fs::path file = dir / "SITE.DBD";
    ASSERT_TRUE(save_site_data(first.pbx.data(), file, "Rehearsal", error)) << error;
    EXPECT_EQ(fs::file_size(file), 51'502u);

    const auto site = load_site_data(file, error);
    ASSERT_TRUE(site) << error;
    EXPECT_EQ(site->comment, "Rehearsal");
    // A second PBX built from the loaded image: the words written to the first can reach it only
    // through the file.
    SimPbx second(Units::Both, site->image);
    SimLine client(second);
    ASSERT_TRUE(client.login_to_binary());
    // Same table, record and offset as the write, asking for the two words written there.
    const auto reply = client.exchange(packet::record_read_request(0xC3, 1599, 3, 2));
    EXPECT_EQ(reply_words(*reply), (std::vector<std::uint16_t>{0xABCD, 0x1234}));
    // Everything else as saved: the data blocks of both images agree.
    for (const auto& b : kDataBlocks) {
        const auto a = first.pbx.data().block_bytes(b);
        const auto c = second.pbx.data().block_bytes(b);
        EXPECT_TRUE(std::equal(a.begin(), a.end(), c.begin())) << int(b.id);
    }
}

TEST_F(SiteDataFiles, SiteBackupKeepsItsOwnNumbersAndConfiguration) {
    std::string error;
    const auto site = load_site_data(fs::path(E7700_FIXTURES) / "SAMPLE.DBD", error);
    ASSERT_TRUE(site) << error;
    EXPECT_EQ(site->comment, "SAMPLE SITE - TWO UNITS");
    EXPECT_EQ(site->image.system_configuration(), 2);
    // The PBX is given the units that the file's own configuration value calls for, instead of the
    // harness default.
    SimPbx sim(units_of_configuration(site->image.system_configuration()), site->image);
    SimLine client(sim);
    ASSERT_TRUE(client.login_to_binary());
    // The sample's leading digits are "1", "2", "9", "10" (unused codes 0).
    const auto reply = client.exchange(packet::record_read_request(0x08, 0, 0, 4));
    // The top digit of each word is the number of digits, which follow from the left with A for
    // zero and 0 as filler: "1" gives 0x1100 and "10" gives 0x21A0.
    EXPECT_EQ(reply_words(*reply), (std::vector<std::uint16_t>{0x1100, 0x1200, 0x1900, 0x21A0}));
}

TEST_F(SiteDataFiles, ACutFileIsRefused) {
    std::string error;
    const fs::path full = dir / "FULL.DBD";
    // Saves a whole file first, so that its length is the only thing wrong with the copy.
    ASSERT_TRUE(save_site_data(SystemDataImage{}, full, "", error));
    const fs::path cut = dir / "CUT.DBD";
    fs::copy_file(full, cut);
    fs::resize_file(cut, 2432);  // up to block 0x03
    EXPECT_FALSE(load_site_data(cut, error));
    EXPECT_NE(error.find("not a whole database file"), std::string::npos) << error;
}

TEST_F(SiteDataFiles, FailuresSayWhy) {
    std::string error;
    EXPECT_FALSE(load_site_data(dir / "MISSING.DBD", error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
    // This file does not exist either, yet the message is about the extension, so the name has to
    // be checked before the file is opened.
    EXPECT_FALSE(load_site_data(dir / "listing.DBA", error));
    EXPECT_NE(error.find(".DBD"), std::string::npos);
    // The parent directories do not exist, so the save has to fail instead of creating them.
    EXPECT_FALSE(save_site_data(factory_image(), dir / "no" / "such" / "dir" / "X.DBD", "", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace e7700::sim::testing
