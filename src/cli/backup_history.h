// SPDX-License-Identifier: MIT
// A fleet's backups kept in git, run as the `git` program: the folder is the top of a git work
// tree of its own (made with git init when it is not, also inside another work tree, whose
// repository must not take the backups; owner-only, since they hold the system password), and
// after a run one commit holds every backed-up site's NAME.DBD with its text rendering NAME.txt
// beside it (show's lines without the password), so that git log -p reads as field changes.
// .gitattributes names a diff driver for the .DBD files, which the README shows how to enable.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/fleet_backup.h"

namespace e7700::ctl {

class BackupHistory {
  public:
    // The history of the folder, made when there is none. Nothing, and `error` says why, when
    // git cannot be run or the work tree not made.
    static std::optional<BackupHistory> open(const std::filesystem::path& folder,
                                             std::string& error);

    // Writes NAME.txt beside each backed-up site's backup and commits those two files (and
    // .gitattributes) when any of them differs from the last commit, with the run's message.
    // False, and `error` says why, when that failed.
    bool record(const std::vector<Site>& sites, const std::vector<SiteOutcome>& outcomes,
                std::string& error);

  private:
    explicit BackupHistory(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::filesystem::path folder_;
};

// The text rendering of a backup: show's lines, the system password hidden.
std::optional<std::string> backup_text(const std::filesystem::path& backup);

}  // namespace e7700::ctl
