// SPDX-License-Identifier: MIT
// The sites of a fleet, from a TOML file: settings in [defaults] for every site, and one table
// [site.NAME] a site. Each key is a long option of backup without its dashes (line, baud,
// password-file, comment, ...), taking what the option takes: a text, a number, or true/false
// for a switch. `modem = "NUMBER"` stands for `modem = true` with `dial = "NUMBER"`, and a
// comma, the modem's pause, may stand for P in a number. A site's own settings replace those of
// [defaults], and of [defaults] a site takes what fits its line: a modem site no direct line's
// speed, data bits, stop bits or parity, a direct site no modem settings. Relative paths are
// read from the sites file's folder. The settings file
// E7700COM.DAT plays no part: the sites file holds all of a site's settings.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/line_options.h"
#include "cli/site_backup.h"
#include "platform/environment.h"

namespace e7700::ctl {

struct Site {
    std::string name;  // [A-Za-z0-9._-]+: the name of its backup, NAME.DBD
    BackupSettings settings;
    ConnectPlan plan;
    int line = 0;  // where the site's table starts in the file
};

// Whether a name can be a site's: one or more of A-Z a-z 0-9 . _ -
bool valid_site_name(std::string_view name);

// The sites of the text in the order the file gives them. Nothing for anything the file should
// not hold (a TOML error, an unknown key, a site without its line, a bad value, no site at
// all); `error` then names the place, "SOURCE:LINE: site.hq.baud: ...". `folder` is where
// relative paths start.
std::optional<std::vector<Site>> parse_sites(std::string_view text, const std::string& source,
                                             const std::filesystem::path& folder,
                                             const EnvironmentReader& getenv, std::string& error);

// The same for a file.
std::optional<std::vector<Site>> read_sites_file(const std::filesystem::path& path,
                                                 const EnvironmentReader& getenv,
                                                 std::string& error);

}  // namespace e7700::ctl
