// SPDX-License-Identifier: MIT
// backup: the whole system data of the PBX into a .DBD file, as ORVA Management's save and
// Disk File Management's SAVE would leave it. The file is replaced only once the new one is
// complete: a failure anywhere leaves an existing backup as it was.
#include <CLI/CLI.hpp>
#include <memory>

#include "cli/command.h"
#include "cli/site_backup.h"
#include "files/database_file.h"

namespace e7700::ctl {
namespace {

struct BackupOptions {
    BackupSettings settings;
    std::string file;
};

ExitStatus run(const BackupOptions& o, Reporter& reporter) {
    if (!has_database_extension(o.file)) {
        reporter.error(o.file + ": the backup's name must end in .DBD");
        return ExitStatus::usage;
    }
    if (!database_file_writable(o.file)) {
        reporter.error(o.file +
                       ": cannot be written (no such directory, no permission, or not a "
                       "regular file)");
        return ExitStatus::cannot_write;
    }
    const auto plan = plan_from(o.settings.pbx, reporter);
    if (!plan) return ExitStatus::usage;
    auto image = std::make_unique<SystemDataImage>();
    return back_up(*plan, o.settings, o.file, *image, reporter);
}

Action define(CLI::App& command) {
    auto o = std::make_shared<BackupOptions>();
    add_backup_settings(command, o->settings);
    command.add_option("FILE", o->file, "The backup to write, SITE.DBD")->required();
    return [o](Reporter& reporter) { return run(*o, reporter); };
}

}  // namespace

const Command backup_command = {
    "backup",
    "Read the whole system data from the PBX and save it as a .DBD file",
    define,
};

}  // namespace e7700::ctl
