// SPDX-License-Identifier: MIT
#include "cli/site_backup.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "files/database_file.h"
#include "forms/tables/charsets.h"

namespace e7700::ctl {
namespace {

// The comment field of the SAVE dialog takes 30 of these characters.
std::string comment_fits(const std::string& comment) {
    // CLI11 takes an empty string from a validator as acceptance and any other as the error
    // message. An empty comment passes, and the length is counted in bytes.
    const bool fits = comment.size() <= kDatabaseCommentLength &&
                      std::all_of(comment.begin(), comment.end(),
                                  [](char c) { return charset::comment.find(c) != CharSet::npos; });
    return fits ? std::string()
                : "takes up to 30 letters, digits, blanks and !?*#.,':;/+-=<>$&@()%";
}

}  // namespace

void add_backup_settings(CLI::App& command, BackupSettings& s) {
    // The options write into s when the command line is parsed, so s must live at least until
    // then.
    add_pbx_options(command, s.pbx);
    command.add_option("--comment", s.comment, "The file's comment (up to 30 characters)")
        ->check(CLI::Validator(comment_fits, "TEXT"))
        ->option_text("TEXT");
}

ExitStatus back_up(const ConnectPlan& plan, const BackupSettings& s,
                   const std::filesystem::path& file, SystemDataImage& image, Reporter& reporter) {
    ExitStatus status = ExitStatus::ok;
    auto session = connect_to_pbx(plan, s.pbx, reporter, status);
    if (!session) return status;
    if (!session->read_system_data(image)) {
        // The failure is worked out before the logout, while the session still stands as the
        // failed read left it.
        const ExitStatus failed = transfer_failed(*session, reporter, "reading the system data");
        log_out(*session, reporter);
        return failed;
    }
    // The result is kept until after the logout, so that a file that cannot be written does not
    // leave the session logged in.
    const SaveResult saved = save_database_file(image, file, s.comment);
    log_out(*session, reporter);
    if (saved != SaveResult::saved) {
        reporter.error(file.string() + ": cannot be written; an existing file is as it was");
        return ExitStatus::cannot_write;
    }
    reporter.note("saved " + file.string());
    return ExitStatus::ok;
}

}  // namespace e7700::ctl
