// SPDX-License-Identifier: MIT
// The soak: cycles of the built e7700ctl backing up and restoring against the built
// e7700-pbxsim, each with one random fault of the simulator (a reply dropped, corrupted, late,
// short, foreign or dripping, a stall, the line closed, a table refused) and at times one or
// two signals to e7700ctl. Every cycle ends as documented: a backup with the file equal to the
// simulator's tables, a restore with the tables equal to the file, or a failure status with
// the previous backup as it was; nothing else is left in the directory.
//
// E7700_SOAK_CYCLES (default 4), E7700_SOAK_JOBS cycles at once (default 2) and
// E7700_SOAK_SEED (default: a new one, printed) set the run; make soak runs 1,000 cycles. The
// counts of the outcomes are printed at the end.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "cli/ctl_process.h"
#include "files/database_file.h"
#include "sim/simulator_process.h"
#include "support/temp_dir.h"
#include "sysdata/block_table.h"

namespace e7700 {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::CtlChild;
using testing::CtlRun;
using testing::file_text;

constexpr std::string_view kPassword = "2468";
const fs::path kFixtures = E7700_FIXTURES;
// Sites with both units, so that every block of the tables is read and written.
const char* const kSites[] = {"SAMPLE.DBD", "SITE.DBD", "SYSTEM.DBD", "AUX_CALLER.DBD",
                              "MISC_TOLL_ARS.DBD"};
// More packets than a backup or a restore sends, so that some faults never come.
constexpr unsigned kPacketsBeyondTheEnd = 360;

unsigned setting(const char* name, unsigned otherwise) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? static_cast<unsigned>(std::stoul(value))
                                              : otherwise;
}

std::string data_of(const std::string& file) {
    return file.size() > kDatabaseCommentLength ? file.substr(kDatabaseCommentLength) : file;
}

// One random fault: the simulator's options for it.
std::vector<std::string> random_fault(std::mt19937& rng) {
    auto between = [&](unsigned low, unsigned high) {
        return std::to_string(std::uniform_int_distribution<unsigned>(low, high)(rng));
    };
    const std::string packet = between(1, kPacketsBeyondTheEnd);
    switch (rng() % 9) {
        case 0:
            return {"--drop-reply", packet};
        case 1:
            return {"--corrupt-checksum", packet};
        case 2:
            return {"--late-reply", packet + ":" + between(100, 8000)};
        case 3:
            return {"--short-reply", packet};
        case 4:
            return {"--foreign-reply", packet};
        case 5:
            return {"--drip-reply", packet + ":" + between(1, 60)};
        case 6:
            return {"--stall-after", packet};
        case 7:
            return {"--close-after", packet};
        default: {
            // Any reason; in a block divided by unit any but 3, "unit not installed", which a
            // PBX gives there for an absent unit's half only (--units plays that part) and
            // the tool rightly passes over. A whole table so refused fails both ways.
            const DataBlock& block = kDataBlocks[rng() % kDataBlocks.size()];
            unsigned reason = 1 + rng() % 12;
            if (block.divided_by_unit() && reason == 3) reason = 4 + rng() % 9;
            return {"--refuse-table", std::to_string(block.id) + ":" + std::to_string(reason)};
        }
    }
}

struct Cycle {
    bool backup;
    std::string site;      // the simulator's tables at the start
    std::string restored;  // a restore's file
    std::vector<std::string> fault;
    int signals;  // sent to e7700ctl: 0, 1 or 2
    int signal_number;
    std::chrono::milliseconds signal_after;

    std::string describe() const {
        std::string text = std::string(backup ? "backup" : "restore of " + restored) +
                           " from tables " + site + ", fault";
        for (const auto& f : fault) text += " " + f;
        if (signals > 0)
            text += ", " + std::to_string(signals) + " x signal " + std::to_string(signal_number) +
                    " after " + std::to_string(signal_after.count()) + " ms";
        return text;
    }
};

Cycle random_cycle(std::mt19937& rng) {
    Cycle c;
    c.backup = rng() % 2 == 0;
    c.site = kSites[rng() % std::size(kSites)];
    c.restored = kSites[rng() % std::size(kSites)];
    c.fault = random_fault(rng);
    const unsigned dice = rng() % 10;
    c.signals = dice < 6 ? 0 : dice < 9 ? 1 : 2;
    const int numbers[] = {SIGINT, SIGTERM, SIGHUP};
    c.signal_number = numbers[rng() % 3];
    c.signal_after = std::chrono::milliseconds(rng() % 2500);
    return c;
}

// Waits (within ten seconds) until the file holds `text`.
bool appears(const fs::path& file, const std::string& text) {
    for (int i = 0; i < 1000; ++i) {
        if (file_text(file).find(text) != std::string::npos) return true;
        ::usleep(10'000);
    }
    return false;
}

class Soak {
  public:
    explicit Soak(unsigned seed) : seed_(seed) {}

    // Runs cycles until `next` reaches `cycles`, each in `work` (the directory of e7700ctl,
    // whose BACKUP.DBD carries over from cycle to cycle) and a directory of the simulator's.
    void worker(std::atomic<unsigned>& next, unsigned cycles) {
        testing::TempDir work;
        fs::copy_file(kFixtures / "SAMPLE.DBD", work / "BACKUP.DBD");
        for (unsigned n = next++; n < cycles; n = next++) {
            std::mt19937 rng(seed_ + n);
            const Cycle cycle = random_cycle(rng);
            run(cycle, work);
        }
    }

    std::map<std::string, int> outcomes;
    std::vector<std::string> failures;

  private:
    void run(const Cycle& c, const testing::TempDir& work) {
        testing::TempDir sim_dir;
        std::vector<std::string> options = {"--listen", "127.0.0.1:0",
                                            "--load",   (kFixtures / c.site).string(),
                                            "--save",   (sim_dir / "TABLES.DBD").string(),
                                            "--log",    (sim_dir / "sim.log").string()};
        options.insert(options.end(), c.fault.begin(), c.fault.end());
        auto sim = std::make_unique<sim::SimulatorProcess>(testing::kSimulator, options,
                                                           std::string(kPassword));
        const int port = sim->port();
        if (port == 0) return fail(c, "the simulator did not start");

        const std::string old_backup = file_text(work / "BACKUP.DBD");
        if (!c.backup)
            fs::copy_file(kFixtures / c.restored, work / "RESTORE.DBD",
                          fs::copy_options::overwrite_existing);
        const std::string line = "tcp:127.0.0.1:" + std::to_string(port);
        std::vector<std::string> arguments =
            c.backup ? std::vector<std::string>{"backup",    "--line", line,
                                                "--comment", "SOAK",   "BACKUP.DBD"}
                     : std::vector<std::string>{"restore", "--yes", "--line", line, "RESTORE.DBD"};
        CtlChild ctl(work.path(), arguments, {"E7700_PASSWORD=" + std::string(kPassword)});
        if (c.signals > 0) {
            // Once the tool has its line, so that its handlers are in place.
            appears(sim_dir / "sim.log", "line up");
            std::this_thread::sleep_for(c.signal_after);
            for (int i = 0; i < c.signals; ++i) ctl.signal(c.signal_number);
        }
        const CtlRun r = ctl.wait();
        sim.reset();  // the simulator writes its tables as it stops

        const std::string tables = data_of(file_text(sim_dir / "TABLES.DBD"));
        const std::string backup = file_text(work / "BACKUP.DBD");
        const bool killed = r.status == -1 && c.signals == 2;  // the second signal's due
        const bool interrupted = r.status == 130 && c.signals > 0;
        if (c.backup) {
            const bool complete =
                data_of(backup) == tables && backup.substr(0, 4) == "SOAK" && !tables.empty();
            if (r.status == 0 && !complete) return fail(c, "saved, but not the tables", r);
            if (r.status == 7 && backup != old_backup)
                return fail(c, "failed, and the old backup changed", r);
            if ((interrupted || killed) && backup != old_backup && !complete)
                return fail(c, "interrupted, and the backup is neither old nor complete", r);
        } else {
            const std::string restored = file_text(work / "RESTORE.DBD");
            fs::remove(work / "RESTORE.DBD");
            if (restored != file_text(kFixtures / c.restored))
                return fail(c, "the restored file changed", r);
            if (r.status == 0 && tables != data_of(restored))
                return fail(c, "restored, but the tables are not the file", r);
            if (backup != old_backup) return fail(c, "a restore changed the backup", r);
        }
        if (r.status != 0 && r.status != 7 && !interrupted && !killed)
            return fail(c, "an undocumented status " + std::to_string(r.status), r);
        if (work.names() != std::vector<std::string>{"BACKUP.DBD"})
            return fail(c, "files left behind", r);
        count(std::string(c.backup ? "backup" : "restore") + " " +
              (killed ? "killed by the second signal" : std::to_string(r.status)));
    }

    void count(const std::string& outcome) {
        const std::lock_guard lock(mutex_);
        ++outcomes[outcome];
    }
    void fail(const Cycle& c, const std::string& what, const CtlRun& r = {}) {
        const std::lock_guard lock(mutex_);
        failures.push_back(c.describe() + ": " + what + " (status " + std::to_string(r.status) +
                           ") " + r.err);
    }

    unsigned seed_;
    std::mutex mutex_;
};

TEST(Soak, BackupsAndRestoresUnderFaultsEndAsDocumented) {
    const unsigned cycles = setting("E7700_SOAK_CYCLES", 4);
    const unsigned jobs = std::max(1u, setting("E7700_SOAK_JOBS", 2));
    const unsigned seed = setting("E7700_SOAK_SEED", std::random_device{}());
    std::cout << "soak: " << cycles << " cycles, " << jobs << " at once, E7700_SOAK_SEED=" << seed
              << "\n";
    Soak soak(seed);
    std::atomic<unsigned> next = 0;
    std::vector<std::thread> workers;
    for (unsigned j = 0; j < jobs; ++j) workers.emplace_back([&] { soak.worker(next, cycles); });
    for (auto& w : workers) w.join();

    int counted = 0;
    for (const auto& [outcome, n] : soak.outcomes) {
        std::cout << "soak: " << n << " x " << outcome << "\n";
        counted += n;
    }
    for (const auto& f : soak.failures) ADD_FAILURE() << f;
    EXPECT_EQ(counted + static_cast<int>(soak.failures.size()), static_cast<int>(cycles));
}

}  // namespace
}  // namespace e7700
