// SPDX-License-Identifier: MIT
// backup: the whole system data of the PBX into a .DBD file, as ORVA Management's save and
// Disk File Management's SAVE would leave it. The file is replaced only once the new one is
// complete: a failure anywhere leaves an existing backup as it was.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <memory>

#include "cli/command.h"
#include "cli/pbx_command.h"
#include "files/database_file.h"
#include "forms/tables/charsets.h"

namespace e7700::ctl {
namespace {

struct BackupOptions {
    PbxOptions pbx;
    std::string file;
    std::string comment;
};

// The comment field of the SAVE dialog takes 30 of these characters.
bool comment_fits(const std::string& comment) {
    return comment.size() <= kDatabaseCommentLength &&
           std::all_of(comment.begin(), comment.end(),
                       [](char c) { return charset::comment.find(c) != CharSet::npos; });
}

ExitStatus run(const BackupOptions& o, Reporter& reporter) {
    if (!comment_fits(o.comment)) {
        reporter.error(
            "--comment takes up to 30 letters, digits, blanks and !?*#.,':;/+-=<>$&@()%");
        return ExitStatus::usage;
    }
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
    const auto plan = plan_from(o.pbx, reporter);
    if (!plan) return ExitStatus::usage;
    ExitStatus status = ExitStatus::ok;
    auto session = connect_to_pbx(*plan, o.pbx, reporter, status);
    if (!session) return status;

    auto image = std::make_unique<SystemDataImage>();
    if (!session->read_system_data(*image)) {
        const ExitStatus failed = transfer_failed(*session, reporter, "reading the system data");
        log_out(*session, reporter);
        return failed;
    }
    const SaveResult saved = save_database_file(*image, o.file, o.comment);
    log_out(*session, reporter);
    if (saved != SaveResult::saved) {
        reporter.error(o.file + ": cannot be written; an existing file is as it was");
        return ExitStatus::cannot_write;
    }
    reporter.note("saved " + o.file);
    return ExitStatus::ok;
}

Action define(CLI::App& command) {
    auto o = std::make_shared<BackupOptions>();
    add_pbx_options(command, o->pbx);
    command.add_option("--comment", o->comment, "The file's comment (up to 30 characters)")
        ->option_text("TEXT");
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
