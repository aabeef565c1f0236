// SPDX-License-Identifier: MIT
// The built e7700ctl's apply against the built e7700-pbxsim over TCP: only the changed
// screens' save lists are written (the simulator's trace), a backup afterwards differs in
// exactly the fields changed, a refusal writes nothing, and a line lost between two screens
// tells which were written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/ctl_process.h"
#include "cli/e2e_support.h"
#include "cli/full_pool.h"
#include "screens/line_station/station_setting_1.h"
#include "screens/system/day_night.h"
#include "screens/system/timer.h"
#include "sim/simulator_process.h"
#include "support/temp_dir.h"

namespace e7700 {
namespace {

namespace fs = std::filesystem;
using testing::CtlRun;
using testing::data_of;
using testing::file_text;
using testing::tcp_line;

constexpr std::string_view kPassword = "2468";
const fs::path kFixtures = E7700_FIXTURES;

constexpr const char* kTimerAndStation =
    "Timer, Hold Recall Time: [045]\n"
    "Station Setting 1, jack 03-1, Name: [FRONT DESK]\n";

// A test starts a simulator, which sets `port`, and then runs the program against it. What went
// over the line is read back from the simulator's log, so the checks rest on what the PBX received
// and not on what the program says it sent.
class ApplyToSimulator : public ::testing::Test {
  protected:
    // The caller has to keep the returned pointer: the simulator stops when it is destroyed. Each
    // start sets `port` anew, so apply talks to the simulator started last.
    std::unique_ptr<sim::SimulatorProcess> start(std::vector<std::string> options) {
        options.insert(options.begin(), {"--listen", "127.0.0.1:0", "--log", log().string()});
        auto sim = std::make_unique<sim::SimulatorProcess>(testing::kSimulator, options,
                                                           std::string(kPassword));
        port = sim->port();
        return sim;
    }
    CtlRun ctl(std::vector<std::string> arguments) {
        return testing::run_ctl(dir.path(), std::move(arguments),
                                {"E7700_PASSWORD=" + std::string(kPassword)});
    }
    CtlRun apply(const std::string& settings, std::vector<std::string> more = {}) {
        // The unnamed stream is closed at the end of this statement, so the settings are on disk
        // before the program reads them. Each call replaces the file.
        std::ofstream(at("settings.txt")) << settings;
        std::vector<std::string> arguments = {"apply", "settings.txt", "--line", tcp_line(port)};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return ctl(arguments);
    }
    fs::path at(const std::string& name) const { return dir.path() / name; }
    fs::path log() const { return at("sim.log"); }

    // The packets the simulator received, decoded, in order, from the `first` on.
    std::vector<nlohmann::json> packets(std::size_t first = 0) const {
        std::vector<nlohmann::json> found;
        std::istringstream in(file_text(log()));
        for (std::string line; std::getline(in, line);) {
            // With exceptions off, a line that isn't valid JSON gives a discarded value. That is
            // no object, so the next test skips it.
            const auto entry = nlohmann::json::parse(line, nullptr, false);
            if (entry.is_object() && entry.value("dir", "") == "rx" &&
                entry.value("kind", "") == "packet")
                found.push_back(entry["decoded"]);
        }
        // The smaller of the two numbers keeps the erase within the vector: with 5 packets and
        // `first` 8 it removes 5 and the result is empty.
        found.erase(found.begin(), found.begin() + std::min(first, found.size()));
        return found;
    }
    // A table written by several packets counts once, so the result can be compared with save
    // lists, which name tables and not packets.
    std::set<int> tables_written(std::size_t first = 0) const {
        std::set<int> tables;
        for (const nlohmann::json& p : packets(first))
            if (p.value("name", "") == "record write") tables.insert(p["table"].get<int>());
        return tables;
    }
    int notices(std::size_t first = 0) const {
        const auto all = packets(first);
        return static_cast<int>(std::count_if(all.begin(), all.end(), [](const nlohmann::json& p) {
            return p.value("name", "") == "written notice";
        }));
    }

    testing::TempDir dir;
    int port = 0;
};

// The union of the modules' save lists; a table that two of them share appears once.
std::set<int> save_lists(std::initializer_list<const ScreenModule*> modules) {
    std::set<int> tables;
    for (const ScreenModule* m : modules)
        tables.insert(m->blocks.save.begin(), m->blocks.save.end());
    return tables;
}

TEST_F(ApplyToSimulator, OnlyTheChangedScreensSaveListsAreWrittenAndABackupShowsExactlyTheChange) {
    auto sim = start({});
    ASSERT_GT(port, 0);
    ASSERT_EQ(ctl({"backup", "--line", tcp_line(port), "BEFORE.DBD"}).status, 0);
    // The backup's packets are in the same log. Counting them here lets the later checks start at
    // the first packet that came after it.
    std::size_t mark = packets().size();

    const CtlRun r = apply(kTimerAndStation);
    ASSERT_EQ(r.status, 0) << r.err;
    // The changes aren't told in the order of the settings file, where Timer comes first.
    EXPECT_EQ(r.out,
              "Station Setting 1, jack 03-1, Name: [          ] -> [FRONT DESK]\n"
              "Timer, Hold Recall Time: [060] -> [045]\n");
    // The sets must be equal, so a table missing from a save list fails the check just as one
    // written without need does.
    EXPECT_EQ(tables_written(mark), save_lists({&timer_module, &station_setting_1_module}));
    EXPECT_EQ(notices(mark), 0) << "neither screen sends the written-data notice";

    ASSERT_EQ(ctl({"backup", "--line", tcp_line(port), "AFTER.DBD"}).status, 0);
    // The two backups differ in just what apply said it changed, line for line.
    EXPECT_EQ(ctl({"diff", "BEFORE.DBD", "AFTER.DBD"}).out, r.out);

    // A screen that sends the notice after its save sends it once; a dry run writes nothing.
    mark = packets().size();
    const std::string night = "Day/Night, WED, Night: 10:30 PM\n";
    const CtlRun dry = apply(night, {"--dry-run"});
    ASSERT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(dry.out, "Day/Night, WED, Night: Disable -> 10:30 PM\n");
    EXPECT_EQ(tables_written(mark), std::set<int>{});
    // Moves the start past whatever the dry run sent, so that only the real run is counted.
    mark = packets().size();
    EXPECT_EQ(apply(night).status, 0);
    EXPECT_EQ(tables_written(mark), save_lists({&day_night_module}));
    EXPECT_EQ(notices(mark), 1);
}

// Each refusal after two valid lines: the screens' data is read, nothing is written, and the
// tables the simulator saves as it stops are the ones it started with.
TEST_F(ApplyToSimulator, ARefusalWritesNothingAndTheTablesStayAsTheyWere) {
    fs::copy_file(kFixtures / "SITE.DBD", at("SITE.DBD"));
    testing::write_full_pool(kFixtures / "SITE.DBD", at("FULL.DBD"));
    const struct {
        const char* what;
        const char* tables;
        const char* setting;
        const char* told;
    } cases[] = {
        {"a duplicate key", "SITE.DBD", "Flexible Keys 1, jack 01, CO key 18: DSS:EXT[101]",
         "Flexible Keys 1, jack 01, CO key 13: DSS     :EXT[101 ]: Input error: extension 101 "
         "already has a DSS key (CO18) (on the page of line 3)"},
        {"an hour of 13", "SITE.DBD", "Day/Night, WED, Night: 13:30 PM",
         "line 3: Day/Night, WED, Night: 13:30 PM: Input error: hour must be 1-12"},
        {"a full pool", "FULL.DBD", "Flexible Keys 1, jack 01, CO key 18: [5551234]",
         "line 3: Flexible Keys 1, jack 01, CO key 18: [5551234         ]: Input error: "
         "one-touch number pool is full"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path tables = at(c.tables);
        // Both files go before each case, so neither the trace nor the saved tables of the case
        // before can be taken for this one's.
        fs::remove(log());
        fs::remove(at("TABLES.DBD"));
        {
            auto sim = start({"--load", tables.string(), "--save", at("TABLES.DBD").string()});
            ASSERT_GT(port, 0);
            const CtlRun r = apply(std::string(kTimerAndStation) + c.setting + "\n");
            EXPECT_EQ(r.status, 14) << r.err;
            EXPECT_EQ(r.out, "");
            EXPECT_NE(r.err.find(c.told), std::string::npos) << r.err;
            // The two valid settings ahead of the bad one aren't written either: one refusal stops
            // the whole file.
            EXPECT_EQ(tables_written(), std::set<int>{});
            EXPECT_FALSE(packets().empty()) << "the screens' data was read";
        }  // the simulator saves its tables as it stops
        // Has to stand outside the block, since TABLES.DBD is written only when the simulator
        // stops.
        EXPECT_EQ(data_of(file_text(at("TABLES.DBD"))), data_of(file_text(tables)));
    }
}

TEST_F(ApplyToSimulator, ALineLostBetweenScreensTellsWhichWereWritten) {
    // A first run's trace tells the last packet of Timer's save list.
    std::size_t last_timer_write = 0;
    {
        auto sim = start({});
        ASSERT_EQ(apply(kTimerAndStation).status, 0);
        const auto all = packets();
        const std::set<int> timer = save_lists({&timer_module});
        // Packets that aren't writes are passed over, and the first write to a table outside
        // Timer's list ends the search. The count is the index plus one: a last Timer write at
        // index 20 means 21 packets.
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i].value("name", "") != "record write") continue;
            if (timer.count(all[i]["table"].get<int>()) == 0) break;
            last_timer_write = i + 1;
        }
        // Zero would mean that the first write was not one of Timer's, and the second run would
        // then have no point to break at.
        ASSERT_GT(last_timer_write, 0u);
    }
    fs::remove(log());  // its simulator has stopped
    // The second simulator starts with the same data and gets the same settings, so its packets
    // come in the same order. Closing the line after that many lets Timer's last write in and
    // nothing of Station Setting 1.
    auto sim = start({"--close-after", std::to_string(last_timer_write)});
    const CtlRun r = apply(kTimerAndStation);
    EXPECT_EQ(r.status, 7) << r.err;
    EXPECT_NE(r.err.find("screens written: Timer; not written: Station Setting 1"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(tables_written(), save_lists({&timer_module}));
}

}  // namespace
}  // namespace e7700
