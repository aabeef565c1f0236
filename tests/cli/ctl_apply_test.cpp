// SPDX-License-Identifier: MIT
// The built e7700ctl's apply on files, as an administrator's script runs it: the changes
// printed as diff prints them and the file replaced as a backup is, show's own lines changing
// nothing, and every refusal leaving the file exactly as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/ctl_process.h"
#include "cli/full_pool.h"
#include "files/database_file.h"
#include "support/file_modes.h"
#include "support/temp_dir.h"

namespace e7700 {
namespace {

namespace fs = std::filesystem;
using testing::CtlRun;
using testing::file_text;

// Tests copy databases out of this directory and compare results against the originals here, so it
// is only read. The path is the E7700_FIXTURES macro, which the build has to define.
const fs::path kFixtures = E7700_FIXTURES;

// Each run is given the path of `dir`, so a bare name among the arguments and at() of the same
// name mean one file. GoogleTest builds a new fixture object for each test, so no test sees the
// files of another.
class CtlApply : public ::testing::Test {
  protected:
    CtlRun ctl(std::vector<std::string> arguments) {
        return testing::run_ctl(dir.path(), std::move(arguments));
    }
    // With standard input read from the file `input` of the directory.
    CtlRun ctl_reading(const std::string& input, std::vector<std::string> arguments) {
        // The last argument names the file that becomes standard input, and the empty braces add
        // no environment settings. The temporary child lives until the end of the whole
        // expression, so it is still there while wait() collects its status and output.
        return testing::CtlChild(dir.path(), std::move(arguments), {}, std::nullopt, std::nullopt,
                                 at(input))
            .wait();
    }
    fs::path at(const std::string& name) const { return dir.path() / name; }
    void copy_fixture(const std::string& name, const std::string& as) {
        // Without overwrite_existing the copy would throw on the second turn of a loop that lays
        // one fixture after another under the same name.
        fs::copy_file(kFixtures / name, at(as), fs::copy_options::overwrite_existing);
    }
    void write(const std::string& name, const std::string& text) {
        // Binary mode keeps a "\r\n" in the text as it is given. The stream is a temporary, closed
        // at the end of the statement, so the text is in the file before a program is started on
        // it.
        std::ofstream(at(name), std::ios::binary) << text;
    }
    // A directory is listed in no fixed order, so the names are sorted before a test compares
    // them. The sort is by character code: capitals come first, and SITE.DBD stands before
    // night.txt.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    testing::TempDir dir;
};

// The lines vary in what apply has to accept: a comment, an empty line, a CR before the line end,
// names in other letter case, extra spaces around the commas, and values with and without
// brackets. Of the five settings only three change anything.
constexpr const char* kNightChange =
    "# the night service of site 1\n"
    "\n"
    "Timer, Hold Recall Time: [045]\r\n"
    "speed dial , entry 2 ,  name: PLUMBER\n"
    "Speed Dial, entry 2, Number: [0301234567]\n"
    "CO Line Setting, CO line 5, DIAL: D\n"  // as it is: nothing to change
    "Miscellaneous, Password: ****\n";       // as show --hide-password prints it: kept

// The changes come out in another order than the lines went in: Speed Dial before Timer, though
// the Timer line is first in the input. Values are shown at the width of their field, so the 7
// letters of PLUMBER are followed by 3 spaces to make 10.
constexpr const char* kNightChanges =
    "Speed Dial, entry 2, Name: [          ] -> [PLUMBER   ]\n"
    "Speed Dial, entry 2, Number: [                        ] -> [0301234567              ]\n"
    "Timer, Hold Recall Time: [030] -> [045]\n";

// The order of the runs matters. The dry run and the run with --out have to leave SITE.DBD alone,
// or the run in place would not find the same three changes still to make.
TEST_F(CtlApply, AFileIsChangedAsItsScreensWouldChangeItAndTheChangesPrintAsDiffPrintsThem) {
    // Under this mask a file created in the plain way would get 0644, so the 0600 found further
    // down must come from the program and not from the environment of the test.
    testing::ScopedUmask mask(022);
    copy_fixture("SITE.DBD", "SITE.DBD");
    // The second copy keeps the state from before the run in place, for the diff that follows it.
    copy_fixture("SITE.DBD", "BEFORE.DBD");
    write("night.txt", kNightChange);
    const std::string before = file_text(at("SITE.DBD"));

    const CtlRun dry = ctl({"apply", "--dry-run", "night.txt", "--file", "SITE.DBD"});
    ASSERT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(dry.out, kNightChanges);
    EXPECT_EQ(file_text(at("SITE.DBD")), before) << "a dry run writes nothing";

    const CtlRun out = ctl({"apply", "night.txt", "--file", "SITE.DBD", "--out", "NEW.DBD"});
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(out.out, kNightChanges);
    EXPECT_EQ(file_text(at("SITE.DBD")), before) << "--out leaves the file";
    EXPECT_EQ(testing::permissions_of(at("NEW.DBD")), 0600) << "it holds the password";

    const CtlRun in_place = ctl({"apply", "night.txt", "--file", "SITE.DBD"});
    ASSERT_EQ(in_place.status, 0) << in_place.err;
    EXPECT_EQ(in_place.out, kNightChanges);
    const std::string after = file_text(at("SITE.DBD"));
    // Both ways of writing must give the same bytes, the comment at the head of the file included.
    EXPECT_EQ(after, file_text(at("NEW.DBD")));
    EXPECT_EQ(after.substr(0, kDatabaseCommentLength), before.substr(0, kDatabaseCommentLength))
        << "the comment is kept";
    // Here the changes are worked out anew from the two files, so equal text shows that what apply
    // printed is what it wrote.
    const CtlRun diff = ctl({"diff", "BEFORE.DBD", "SITE.DBD"});
    EXPECT_EQ(diff.out, kNightChanges);

    // Once applied, the same settings change nothing, and the file is not written again.
    const auto written = fs::last_write_time(at("SITE.DBD"));
    // Writing the same contents again would leave the bytes equal, so only the modification time
    // can show that the file was left alone.
    const CtlRun again = ctl({"apply", "night.txt", "--file", "SITE.DBD"});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, "");
    EXPECT_EQ(fs::last_write_time(at("SITE.DBD")), written);
    EXPECT_EQ(files(), (std::vector<std::string>{"BEFORE.DBD", "NEW.DBD", "SITE.DBD", "night.txt"}))
        << "no temporary file is left";
}

TEST_F(CtlApply, ShowsOwnLinesOnStandardInputChangeNothing) {
    // SITE.DBD is also applied for real, once with the password shown and once with it hidden. In
    // the hidden run the comparison of bytes would catch a mask stored in place of the password.
    // The other fixtures are only checked with a dry run.
    const struct {
        const char* fixture;
        bool hidden;
        bool dry_run;
    } runs[] = {{"SITE.DBD", false, false},         {"SITE.DBD", true, false},
                {"SITE.DBD", false, true},          {"SAMPLE.DBD", false, true},
                {"CO_LINES.DBD", false, true},      {"STATIONS.DBD", false, true},
                {"KEYS_DSS.DBD", false, true},      {"SYSTEM.DBD", false, true},
                {"MISC_TOLL_ARS.DBD", false, true}, {"AUX_CALLER.DBD", false, true}};
    for (const auto& run : runs) {
        SCOPED_TRACE(std::string(run.fixture) + (run.hidden ? " --hide-password" : "") +
                     (run.dry_run ? " --dry-run" : ""));
        copy_fixture(run.fixture, "SITE.DBD");
        std::vector<std::string> show = {"show", "SITE.DBD"};
        if (run.hidden) show.push_back("--hide-password");
        const CtlRun shown = ctl(show);
        ASSERT_EQ(shown.status, 0) << shown.err;
        write("shown.txt", shown.out);
        // The "-" makes apply take its settings from standard input, which ctl_reading connects to
        // the saved output of show.
        std::vector<std::string> apply = {"apply", "-", "--file", "SITE.DBD"};
        if (run.dry_run) apply.push_back("--dry-run");
        const CtlRun r = ctl_reading("shown.txt", apply);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "");
        // The comparison is with the fixture itself and not with the copy, so a change made by
        // either command, show or apply, would be seen.
        EXPECT_EQ(file_text(at("SITE.DBD")), file_text(kFixtures / run.fixture));
    }
}

TEST_F(CtlApply, ARefusedValueNamesItsFieldAndWhyAndLeavesTheFileAsItWas) {
    copy_fixture("SITE.DBD", "SITE.DBD");
    testing::write_full_pool(kFixtures / "SITE.DBD", at("FULL.DBD"));
    const struct {
        const char* what;
        const char* file;
        const char* setting;
        const char* told;
    } cases[] = {
        {"a duplicate key", "SITE.DBD", "Flexible Keys 1, jack 01, CO key 18: DSS:EXT[101]",
         "settings.txt: Flexible Keys 1, jack 01, CO key 13: DSS     :EXT[101 ]: Input error: "
         "extension 101 already has a DSS key (CO18) (on the page of line 2)\n"},
        {"an hour of 13", "SITE.DBD", "ARS Mode/Time/Modify Data, Time-C: [13]:00 PM",
         "settings.txt: line 2: ARS Mode/Time/Modify Data, Time-C: [13]:00 PM: Input error: "
         "hour must be 1-12\n"},
        {"a full pool", "FULL.DBD", "Flexible Keys 1, jack 01, CO key 18: [5551234]",
         "settings.txt: line 2: Flexible Keys 1, jack 01, CO key 18: [5551234         ]: Input "
         "error: one-touch number pool is full\n"},
        {"a value the field cannot take", "SITE.DBD", "Timer, Hold Recall Time: [1234]",
         "settings.txt: line 2: Timer, Hold Recall Time: [1234]: takes at most 3 characters\n"},
        // Named by its reason, never by its digits.
        {"a password too short", "SITE.DBD", "Miscellaneous, Password: [987]",
         "settings.txt: line 2: Miscellaneous, Password: ****: Input error: password needs 4-7 "
         "digits\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Read anew for each case, since the cases work on two different files.
        const std::string before = file_text(at(c.file));
        // A valid line first: it is not written either.
        write("settings.txt",
              std::string("Timer, Transfer Recall Time: [20]\n") + c.setting + "\n");
        const CtlRun r = ctl({"apply", "settings.txt", "--file", c.file});
        EXPECT_EQ(r.status, 14) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.told), std::string::npos) << r.err;
        // The count takes in the refused setting alone; the valid line before it is held back
        // without being counted.
        EXPECT_NE(r.err.find("nothing applied: 1 setting was refused"), std::string::npos) << r.err;
        EXPECT_EQ(file_text(at(c.file)), before);
        // The digits belong to the password case, but the check can run for all cases because no
        // other expected message contains them.
        EXPECT_EQ(r.err.find("987"), std::string::npos) << r.err;
    }
    EXPECT_EQ(files(), (std::vector<std::string>{"FULL.DBD", "SITE.DBD", "settings.txt"}));
}

TEST_F(CtlApply, ANameThatNoScreenHasIsTwoWithItsLineAndADirectScreenIsRefused) {
    copy_fixture("SITE.DBD", "SITE.DBD");
    const std::string before = file_text(at("SITE.DBD"));
    write("settings.txt",
          "Timer, Hold Recall Time: [045]\n"
          "Timer, Hold Recall Tme: [045]\n"
          "Timers, Hold Recall Time: [045]\n"
          "Timer Hold Recall Time [045]\n"
          "Timer, Hold Recall Time: [046]\n");
    const CtlRun names = ctl({"apply", "settings.txt", "--file", "SITE.DBD"});
    EXPECT_EQ(names.status, 2);
    EXPECT_EQ(names.err,
              "e7700ctl: settings.txt: line 2: no field of Timer has this name\n"
              "e7700ctl: settings.txt: line 3: no screen has this name\n"
              "e7700ctl: settings.txt: line 4: not SCREEN, OBJECT, SETTING: VALUE\n"
              "e7700ctl: settings.txt: line 5: sets the field of line 1 to another value\n");
    // Nothing is contacted: the line is not even opened.
    EXPECT_EQ(ctl({"apply", "settings.txt", "--line", "/dev/e7700-no-such-port"}).status, 2);

    // These screens exist, so the names are accepted, but they cannot be set in a file. That gives
    // 14, a refusal, and not the 2 of an unknown name.
    write("settings.txt", "System Time, Year: [1999]\nVersion, Master: 2.0\n");
    const CtlRun direct = ctl({"apply", "settings.txt", "--file", "SITE.DBD"});
    EXPECT_EQ(direct.status, 14);
    EXPECT_NE(direct.err.find("line 1: System Time works on the PBX itself"), std::string::npos)
        << direct.err;
    EXPECT_NE(direct.err.find("line 2: Version works on the PBX itself"), std::string::npos)
        << direct.err;
    EXPECT_EQ(file_text(at("SITE.DBD")), before);

    // Wrong usage in four forms: no target, two targets, --out together with a line, and an --out
    // name ending in .DBA. The settings file still holds the two lines that gave 14 above, so a 2
    // with --file shows that the usage is judged before the settings.
    for (const std::vector<std::string>& usage :
         {std::vector<std::string>{"apply", "settings.txt"},
          {"apply", "settings.txt", "--file", "SITE.DBD", "--line", "COM1"},
          {"apply", "settings.txt", "--line", "COM1", "--out", "NEW.DBD"},
          {"apply", "settings.txt", "--file", "SITE.DBD", "--out", "NEW.DBA"}})
        EXPECT_EQ(ctl(usage).status, 2) << usage.back();
    // Nothing to apply: done, and no line is opened for it.
    write("empty.txt", "# nothing yet\n\n");
    EXPECT_EQ(ctl({"apply", "empty.txt", "--line", "/dev/e7700-no-such-port"}).status, 0);
    // A missing settings file and a missing database both give 9. In the second of these runs the
    // settings would be refused with 14, so the missing database is noticed first.
    EXPECT_EQ(ctl({"apply", "missing.txt", "--file", "SITE.DBD"}).status, 9);
    EXPECT_EQ(ctl({"apply", "settings.txt", "--file", "MISSING.DBD"}).status, 9);
}

TEST_F(CtlApply, JsonTellsTheChangesAsDiffDoesAndTheRefusals) {
    copy_fixture("SITE.DBD", "SITE.DBD");
    write("night.txt", kNightChange);
    const CtlRun r = ctl({"apply", "--json", "night.txt", "--file", "SITE.DBD", "--dry-run"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto doc = nlohmann::json::parse(r.out);
    EXPECT_EQ(doc["applied"], false);
    EXPECT_EQ(doc["dry_run"], true);
    EXPECT_EQ(doc["file"], "SITE.DBD");
    // The size is asserted before an element is taken, because `doc` is const and reading past the
    // end of a const JSON array is undefined.
    ASSERT_EQ(doc["fields"].size(), 3u);
    // The fields stand in the order of the printed changes, so the Timer is the last of three. Its
    // object is empty because the setting follows the screen directly, with nothing named between
    // them.
    EXPECT_EQ(doc["fields"][2], (nlohmann::json{{"screen", "Timer"},
                                                {"screen_number", 19},
                                                {"page", 1},
                                                {"object", ""},
                                                {"setting", "Hold Recall Time"},
                                                {"old", "[030]"},
                                                {"new", "[045]"}}));
    EXPECT_EQ(doc["refused"], nlohmann::json::array());

    write("bad.txt", "Day/Night, WED, Night: 13:30 PM\n");
    const CtlRun bad = ctl({"apply", "--json", "bad.txt", "--file", "SITE.DBD"});
    EXPECT_EQ(bad.status, 14);
    // With --json a refusal is still told on standard output as a document, although the status is
    // 14.
    const auto refused = nlohmann::json::parse(bad.out)["refused"];
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0]["line"], 1);
    EXPECT_EQ(refused[0]["object"], "WED");
    EXPECT_EQ(refused[0]["setting"], "Night");
    EXPECT_EQ(refused[0]["message"], "Input error: hour must be 1-12");
}

}  // namespace
}  // namespace e7700
