// SPDX-License-Identifier: MIT
// The backups of many sites, several at once, each into FOLDER/NAME.DBD as backup writes it
// (replaced only once complete): a site's failure never stops the others and leaves its old
// backup as it was. Each outcome says how the new backup compares with the one it replaced.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/differences.h"
#include "cli/exit_status.h"
#include "cli/sites_file.h"

namespace e7700::ctl {

enum class SiteResult {
    unchanged,  // the same system data as the backup it replaced
    changed,
    added,  // no complete backup was there before
    failed,
};

struct SiteOutcome {
    SiteResult result = SiteResult::failed;
    ExitStatus status = ExitStatus::ok;  // how it failed
    std::string reason;                  // why, as the site's session told it (or empty)
    Differences differences;             // what changed
};

// What a run tells as it goes. The calls come from the sites' threads, one at a time.
struct FleetEvents {
    std::function<void(std::size_t site)> started;
    std::function<void(std::size_t site, std::string_view label, int percent)> progress;
    // What the site's session reports (with verbose: also its notes and the tool's messages).
    std::function<void(std::size_t site, std::string_view text)> message;
    std::function<void(std::size_t site, const SiteOutcome& outcome)> ended;
};

// The backup file of a site.
std::filesystem::path backup_file(const std::filesystem::path& folder, const Site& site);

// Backs up every site, `jobs` at once; the outcomes in the sites' order. A site starts only
// while no stop has been asked for (the others then fail as interrupted). Passwords are never
// asked for on the terminal: they come from password files or E7700_PASSWORD.
std::vector<SiteOutcome> back_up_sites(const std::vector<Site>& sites,
                                       const std::filesystem::path& folder, int jobs, bool verbose,
                                       const FleetEvents& events);

}  // namespace e7700::ctl
