// SPDX-License-Identifier: MIT
// backup-all: every site of a sites file backed up into one folder, several at once, with one
// summary line a site; with --git the run's backups are kept in the folder's git history.
// Exit 0 when every site was backed up, 12 when one was not (or another run holds the folder).
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <memory>

#include "cli/backup_history.h"
#include "cli/command.h"
#include "cli/fleet_backup.h"
#include "cli/fleet_display.h"
#include "cli/sites_file.h"
#include "cli/stop_request.h"
#include "platform/folder_lock.h"

namespace e7700::ctl {
namespace {

namespace fs = std::filesystem;

constexpr int kMostJobs = 64;

struct BackupAllOptions {
    std::string sites;
    std::string folder;
    int jobs = 4;
    bool git = false;
    std::vector<std::string> only;
};

// The sites --only names, in the file's order; nothing (reported) for a name it does not hold.
std::optional<std::vector<Site>> chosen(std::vector<Site> sites, const BackupAllOptions& o,
                                        Reporter& reporter) {
    if (o.only.empty()) return sites;
    for (const std::string& name : o.only)
        if (std::none_of(sites.begin(), sites.end(),
                         [&](const Site& s) { return s.name == name; })) {
            reporter.error(o.sites + ": no site \"" + name + "\"");
            return std::nullopt;
        }
    std::erase_if(sites, [&](const Site& s) {
        return std::find(o.only.begin(), o.only.end(), s.name) == o.only.end();
    });
    return sites;
}

// The folder of the backups, made (owner-only) when it is not there.
bool folder_ready(const fs::path& folder, Reporter& reporter) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    if (fs::create_directories(folder, ec)) {
        fs::permissions(folder, fs::perms::owner_all, ec);
        if (!ec) return true;
    }
    reporter.error(folder.string() + ": cannot be made" + (ec ? ": " + ec.message() : ""));
    return false;
}

// Only one run works in a folder at a time: two would both call the same PBXs (each then
// refused as "another terminal"), race for git's index and lose a commit's message. ok when
// this run holds the folder, else why not (reported).
ExitStatus folder_held(const FolderLock& lock, const std::string& folder, Reporter& reporter) {
    switch (lock.outcome()) {
        case FolderLock::Outcome::held:
            return ExitStatus::ok;
        case FolderLock::Outcome::busy:
            reporter.error(folder + ": in use by another backup-all" +
                           (lock.holder() ? " (PID " + std::to_string(*lock.holder()) + ")" : "") +
                           ": no site was backed up");
            return ExitStatus::site_failed;
        case FolderLock::Outcome::failed:
            break;
    }
    reporter.error(folder + ": cannot be locked: " + lock.reason());
    return ExitStatus::cannot_write;
}

ExitStatus run(const BackupAllOptions& o, Reporter& reporter) {
    std::string error;
    auto all = read_sites_file(o.sites, process_environment(), error);
    if (!all) {
        reporter.error(error);
        return ExitStatus::usage;
    }
    const auto sites = chosen(std::move(*all), o, reporter);
    if (!sites) return ExitStatus::usage;
    if (!folder_ready(o.folder, reporter)) return ExitStatus::cannot_write;
    const FolderLock lock(o.folder);
    if (const ExitStatus held = folder_held(lock, o.folder, reporter); held != ExitStatus::ok)
        return held;
    std::optional<BackupHistory> history;
    if (o.git) {
        history = BackupHistory::open(o.folder, error);
        if (!history) {
            reporter.error(o.folder + ": " + error);
            return ExitStatus::cannot_write;
        }
    }

    FleetDisplay display(*sites, stdout, stderr, ::isatty(STDERR_FILENO) == 1, reporter.verbose());
    const std::vector<SiteOutcome> outcomes =
        back_up_sites(*sites, o.folder, o.jobs, reporter.verbose(), display.events());
    display.finish();
    if (stop_requested()) return ExitStatus::interrupted;  // the next run keeps them in git

    const bool all_done = std::none_of(outcomes.begin(), outcomes.end(), [](const SiteOutcome& s) {
        return s.result == SiteResult::failed;
    });
    if (history && !history->record(*sites, outcomes, error)) {
        reporter.error(o.folder + ": the history was not kept: " + error);
        if (all_done) return ExitStatus::cannot_write;
    }
    return all_done ? ExitStatus::ok : ExitStatus::site_failed;
}

Action define(CLI::App& command) {
    auto o = std::make_shared<BackupAllOptions>();
    command.add_option("--sites", o->sites, "The sites file (TOML)")
        ->required()
        ->option_text("FILE");
    command.add_option("--dir", o->folder, "The folder of the backups, DIR/NAME.DBD")
        ->required()
        ->option_text("DIR");
    command.add_option("--jobs", o->jobs, "Back up N sites at once (default 4)")
        ->check(CLI::Range(1, kMostJobs))
        ->option_text("N");
    command.add_flag("--git", o->git,
                     "Keep the backups in DIR's git history (git init when it has none)");
    command.add_option("--only", o->only, "Back up only the sites of these names")
        ->option_text("NAME...");
    return [o](Reporter& reporter) { return run(*o, reporter); };
}

}  // namespace

const Command backup_all_command = {
    "backup-all",
    "Back up every site of a sites file into one folder, several at once",
    define,
};

}  // namespace e7700::ctl
