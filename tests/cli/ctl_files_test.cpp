// The file commands of the built e7700ctl, as scripts run them: listing against the tool's own
// ASCII conversion, info, and diff and show in the words of the screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/ctl_process.h"
#include "files/database_file.h"
#include "files/listing.h"
#include "screens/registry.h"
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

// CO Line Setting is the one screen registered so far: the three changes stand on three CO
// lines of its two pages.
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
              "CO Line Setting, CO line 05, DIAL: D -> P\n"
              "CO Line Setting, CO line 07, DIL 1:1 EXT No Night: Disable -> EXT[100 ]\n"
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
    EXPECT_EQ(d["fields"][2]["column"], "CID");
    EXPECT_EQ(d["fields"][2]["old"], "N");
    EXPECT_EQ(d["fields"][2]["new"], "Y");
    EXPECT_TRUE(d["blocks"].empty());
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
    EXPECT_NE(text.out.find("CO Line Setting, CO line 02, CPC Detection Mode: 200ms\n"),
              std::string::npos);
    const CtlRun json = ctl({"show", "--json", "CO_LINES.DBD"});
    ASSERT_EQ(json.status, 0) << json.err;
    const auto d = nlohmann::json::parse(json.out);
    ASSERT_EQ(d["screens"].size(), screen_modules().size());
    const auto& co = d["screens"][0];
    EXPECT_EQ(co["screen"], "CO Line Setting");
    ASSERT_EQ(co["fields"].size(), 2u * 12 * 10);
    EXPECT_EQ(co["fields"][12]["object"], "CO line 02");
    EXPECT_EQ(co["fields"][12]["column"], "DIAL");
    EXPECT_EQ(co["fields"][12]["text"], "P");

    const CtlRun unknown = ctl({"show", "CO_LINES.DBD", "--screen", "No Such Screen"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("CO Line Setting"), std::string::npos) << unknown.err;
}

}  // namespace
}  // namespace e7700
