// SPDX-License-Identifier: MIT
// e7700ctl apply, on the real clock:
//  - one setting to a file: the built e7700ctl run on SITE.DBD with --out in a temporary
//    directory (under TMPDIR), from its start to its end, for a setting on a screen's first page
//    and on the last page of the screens with the most pages (median and worst of 20 runs;
//    goal < 50 ms);
//  - one setting to a PBX: against the e7700-pbxsim program paced at 9600 baud over loopback
//    TCP, apply's own steps for one screen (its load list read, the setting typed and checked,
//    its save list written, with the written-data notice where the screen sends one) against
//    the wire time of every byte exchanged for them (goal <= 1.05).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/apply_settings.h"
#include "cli/settings_file.h"
#include "link/block_transfer.h"
#include "link/data_ops.h"
#include "measured_link.h"

namespace {

using namespace e7700;
using namespace e7700::bench;

double milliseconds(Steady::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// One run of the program in `dir`, standard output and error to /dev/null; its exit status.
int run_ctl(const std::filesystem::path& dir, std::vector<std::string> arguments) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    arguments.insert(arguments.begin(), E7700_CTL);
    std::vector<char*> argv;
    for (auto& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    char* envp[] = {nullptr};
    pid_t pid = -1;
    const bool spawned = posix_spawn(&pid, E7700_CTL, &actions, nullptr, argv.data(), envp) == 0;
    posix_spawn_file_actions_destroy(&actions);
    int status = -1;
    if (!spawned || ::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void file_figures() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/e7700-apply-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) return;
    const std::filesystem::path dir = pattern;
    std::filesystem::copy_file(E7700_FIXTURES "/SITE.DBD", dir / "SITE.DBD");
    const char* settings[] = {
        "Timer, Hold Recall Time: [045]",
        "Station Setting 3, jack 64-2, CO line OG Night 24: Y",
        "Flexible Keys 2, jack 64-2, SPD7: [5551234]",
    };
    std::printf("One setting applied to a file: e7700ctl apply SETTINGS --file SITE.DBD --out\n");
    double worst_median = 0;
    for (const char* line : settings) {
        std::ofstream(dir / "settings.txt") << line << '\n';
        constexpr int kRuns = 20;
        std::vector<double> times;
        bool ok = true;
        for (int run = 0; run < kRuns; ++run) {
            std::filesystem::remove(dir / "NEW.DBD");
            const auto start = Steady::now();
            ok = run_ctl(dir, {"apply", "settings.txt", "--file", "SITE.DBD", "--out",
                               "NEW.DBD"}) == 0 &&
                 ok;
            times.push_back(milliseconds(Steady::now() - start));
        }
        std::sort(times.begin(), times.end());
        const double median = times[times.size() / 2];
        worst_median = std::max(worst_median, median);
        std::printf("  %-54s %s median %6.2f ms, worst %6.2f ms\n", line, ok ? "ok    " : "FAILED",
                    median, times.back());
    }
    std::printf("  worst median %.2f ms  (goal < 50 ms)\n", worst_median);
    std::filesystem::remove_all(dir);
}

struct PbxApply {
    bool ok = false;
    double seconds = 0;
    std::size_t sent = 0, received = 0;
};

// Apply's steps for one setting on the connection, as the command runs them.
PbxApply apply_to_pbx(MeasuredConnection& c, const char* line) {
    PbxApply result;
    const ctl::Settings settings = ctl::read_settings(line);
    if (settings.settings.empty()) return result;
    SystemDataImage image;
    const auto screens = ctl::named_screens(settings.settings);
    c.port_->start_counting();
    const auto start = Steady::now();
    bool ok =
        read_screen_blocks(*c.link, image, ctl::load_list_of(screens)) == TransferResult::done;
    const ctl::AppliedSettings applied = ctl::apply_settings(image, settings.settings);
    ok = ok && applied.refused.empty() && !applied.stored.empty();
    for (const ScreenModule* m : applied.stored) {
        ok = ok && write_screen_blocks(*c.link, image, m->blocks.save) == TransferResult::done;
        if (m->after_save == AfterSave::written_notice)
            ok = ok && send_written_notice(*c.link) == SendResult::sent;
    }
    result.seconds = std::chrono::duration<double>(Steady::now() - start).count();
    c.port_->counting = false;
    result.ok = ok;
    result.sent = c.port_->sent;
    result.received = c.port_->received;
    return result;
}

int pbx_figures() {
    MeasuredConnection connection(kBaud);
    if (!connection.connected) {
        std::printf("could not connect to the paced simulator\n");
        return 1;
    }
    std::printf(
        "One setting applied to e7700-pbxsim paced at %u baud: load list, check, save list\n",
        kBaud);
    const char* settings[] = {
        "Timer, Hold Recall Time: [045]",
        "Station Setting 1, jack 03-1, Name: [FRONT DESK]",
        "Day/Night, WED, Night: 10:30 PM",
        "Flexible Keys 1, jack 02, CO key 14: DSS:EXT[103]",
    };
    double worst = 0;
    for (const char* line : settings) {
        const PbxApply a = apply_to_pbx(connection, line);
        const double wire = static_cast<double>(a.sent + a.received) * 10.0 / kBaud;
        const double ratio = wire > 0 ? a.seconds / wire : 0;
        worst = std::max(worst, ratio);
        std::printf(
            "  %-50s %s %5zu bytes sent, %5zu received  %7.3f s, wire %7.3f s  ratio %.4f\n", line,
            a.ok ? "ok    " : "FAILED", a.sent, a.received, a.seconds, wire, ratio);
    }
    std::printf("  worst ratio %.4f  (goal <= 1.05)\n", worst);
    return 0;
}

}  // namespace

int main() {
    file_figures();
    return pbx_figures();
}
