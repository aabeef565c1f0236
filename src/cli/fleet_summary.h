// SPDX-License-Identifier: MIT
// The words of a fleet's run: one summary line a site for the terminal and cron's mail, and the
// message of the commit that keeps the run's backups in the history.
#pragma once

#include <string>
#include <vector>

#include "cli/fleet_backup.h"
#include "cli/sites_file.h"

namespace e7700::ctl {

// "hq: unchanged", "new-site: new", "branch-7: changed: 3 fields (Timer, Transfer Recall Time:
// [10] -> [08]; ...)": the first few differences, the rest in the history; "depot: failed: no
// answer from the PBX on COM1 (ORVA Connect error): no reply from the PBX within 10 s (exit 4)":
// the site's message, or what failed when it told none. Neither these lines nor the commit message
// show the system password.
std::string summary_line(const Site& site, const SiteOutcome& outcome);

// A subject naming the changed and new sites, then every difference of each changed site and
// the sites that failed.
std::string commit_message(const std::vector<Site>& sites,
                           const std::vector<SiteOutcome>& outcomes);

}  // namespace e7700::ctl
