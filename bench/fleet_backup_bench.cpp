// SPDX-License-Identifier: MIT
// backup-all of a fleet against e7700-pbxsim programs paced at 9600 baud, on the real clock:
//  - 16 simulated sites, each with the data of one of the fixtures in turn (both kinds of
//    configuration), backed up by one e7700ctl backup-all --jobs 16 --git;
//  - the slowest single backup: e7700ctl backup of one site of each configuration alone (a
//    whole read's packets are the configuration's, whatever the data holds);
//  - goals: the whole run within 1.10 x the slowest single backup, and the CPU time of the run
//    (e7700ctl with its git runs) below 5 % of one core over its wall time.
// Usage: fleet_backup_bench [--sites N] [--baud B]   (defaults 16 and 9600)
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "files/database_file.h"
#include "sim/simulator_process.h"

namespace {

namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;

constexpr const char* kPassword = "2468";
const fs::path kFixtures = E7700_FIXTURES;
const std::vector<std::string> kFixtureNames = {
    "SITE.DBD",     "SAMPLE.DBD",        "STATIONS.DBD", "SYSTEM.DBD",
    "CO_LINES.DBD", "MISC_TOLL_ARS.DBD", "KEYS_DSS.DBD", "AUX_CALLER.DBD",
};

struct Run {
    int status = -1;
    double seconds = 0;
    double cpu_seconds = 0;  // user and system, the program's waited-for children included
};

// e7700ctl with the arguments in `folder`, its output to files there.
Run run_ctl(const fs::path& folder, std::vector<std::string> arguments) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, (folder / "out.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (folder / "err.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    arguments.insert(arguments.begin(), E7700_CTL);
    std::vector<char*> argv;
    for (auto& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::string password = std::string("E7700_PASSWORD=") + kPassword;
    std::string path = "PATH=/usr/bin:/bin";
    std::string home = "HOME=" + folder.string();
    char* envp[] = {password.data(), path.data(), home.data(), nullptr};
    Run run;
    pid_t pid = -1;
    const auto start = Steady::now();
    if (posix_spawn(&pid, E7700_CTL, &actions, nullptr, argv.data(), envp) == 0) {
        int status = 0;
        rusage usage{};
        if (::wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status))
            run.status = WEXITSTATUS(status);
        run.cpu_seconds = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 +
                          usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
    }
    run.seconds = std::chrono::duration<double>(Steady::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

std::string text_of(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Site {
    std::string name;
    std::string fixture;
    std::unique_ptr<e7700::sim::SimulatorProcess> pbx;
    int port = 0;
};

}  // namespace

int main(int argc, char** argv) {
    int count = 16;
    std::string baud = "9600";
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--sites") count = std::atoi(argv[i + 1]);
        if (std::string(argv[i]) == "--baud") baud = argv[i + 1];
    }
    char pattern[] = "/tmp/fleet-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return 1;
    const fs::path folder = pattern;

    std::vector<Site> sites;
    std::ofstream file(folder / "sites.toml");
    for (int i = 0; i < count; ++i) {
        Site s{"site-" + std::to_string(i + 1),
               kFixtureNames[static_cast<std::size_t>(i) % kFixtureNames.size()], nullptr, 0};
        s.pbx = std::make_unique<e7700::sim::SimulatorProcess>(
            E7700_SIMULATOR,
            std::vector<std::string>{"--listen", "127.0.0.1:0", "--baud", baud, "--load",
                                     (kFixtures / s.fixture).string()},
            kPassword);
        s.port = s.pbx->port();
        if (s.port == 0) {
            std::fprintf(stderr, "the simulator of %s did not start\n", s.name.c_str());
            return 1;
        }
        file << "[site." << s.name << "]\nline = \"tcp:127.0.0.1:" << s.port << "\"\n";
        sites.push_back(std::move(s));
    }
    file.close();

    // One single backup a configuration, each alone on the line.
    std::map<std::uint16_t, double> single;
    for (const Site& s : sites) {
        const auto configuration = e7700::read_database_configuration(kFixtures / s.fixture);
        if (!configuration || single.count(*configuration) != 0) continue;
        const Run r = run_ctl(
            folder, {"backup", "--line", "tcp:127.0.0.1:" + std::to_string(s.port), "SINGLE.DBD"});
        if (r.status != 0) {
            std::fprintf(stderr, "single backup of %s: exit %d\n%s", s.name.c_str(), r.status,
                         text_of(folder / "err.txt").c_str());
            return 1;
        }
        single[*configuration] = r.seconds;
        std::printf("single backup, configuration %u (%s): %.2f s, CPU %.2f s\n",
                    unsigned{*configuration}, s.fixture.c_str(), r.seconds, r.cpu_seconds);
    }
    double slowest = 0;
    for (const auto& [configuration, seconds] : single) slowest = std::max(slowest, seconds);

    const Run fleet = run_ctl(folder, {"backup-all", "--sites", "sites.toml", "--dir", "backups",
                                       "--jobs", std::to_string(count), "--git"});
    if (fleet.status != 0) {
        std::fprintf(stderr, "backup-all: exit %d\n%s%s", fleet.status,
                     text_of(folder / "out.txt").c_str(), text_of(folder / "err.txt").c_str());
        return 1;
    }
    const double ratio = fleet.seconds / slowest;
    const double cpu = 100.0 * fleet.cpu_seconds / fleet.seconds;
    std::printf("backup-all of %d sites at %s baud, --jobs %d --git: %.2f s, CPU %.2f s\n", count,
                baud.c_str(), count, fleet.seconds, fleet.cpu_seconds);
    std::printf("run / slowest single backup: %.3f (goal <= 1.10) %s\n", ratio,
                ratio <= 1.10 ? "ok" : "MISSED");
    std::printf("CPU of the run: %.2f %% of one core (goal < 5 %%) %s\n", cpu,
                cpu < 5.0 ? "ok" : "MISSED");
    sites.clear();  // the simulators stop
    fs::remove_all(folder);
    return ratio <= 1.10 && cpu < 5.0 ? 0 : 2;
}
