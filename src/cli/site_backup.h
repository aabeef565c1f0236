// SPDX-License-Identifier: MIT
// One site's backup, as backup and backup-all both take it: the settings backup takes on its
// command line (the line, the password file, the trace, the file's comment) and the backup
// itself: connect, read the whole system data, save it, log out.
#pragma once

#include <filesystem>
#include <string>

#include "cli/exit_status.h"
#include "cli/pbx_command.h"
#include "cli/reporter.h"
#include "sysdata/image.h"

namespace CLI {
class App;
}

namespace e7700::ctl {

struct BackupSettings {
    PbxOptions pbx;
    std::string comment;
};

// Adds every setting of a backup but its file to a command: add_pbx_options and --comment.
void add_backup_settings(CLI::App& command, BackupSettings& settings);

// Connects by the plan, reads the whole system data into `image` and saves it as `file`,
// which is replaced only once the new one is complete. ok, or why not (reported).
ExitStatus back_up(const ConnectPlan& plan, const BackupSettings& settings,
                   const std::filesystem::path& file, SystemDataImage& image, Reporter& reporter);

}  // namespace e7700::ctl
