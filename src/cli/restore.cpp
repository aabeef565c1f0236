// SPDX-License-Identifier: MIT
// restore: a .DBD file into the PBX, as ORVA Management's load does: every block the file's
// configuration selects, then the written-data notice. It replaces the PBX's system data, so it
// is confirmed first: on the terminal, or by --yes. The screens' checks run first: what they
// refuse is a warning, or with --strict the end (nothing written).
#include <CLI/CLI.hpp>
#include <memory>

#include "cli/command.h"
#include "cli/confirm.h"
#include "cli/database_input.h"
#include "cli/pbx_command.h"
#include "cli/screen_checks.h"

namespace e7700::ctl {
namespace {

struct RestoreOptions {
    PbxOptions pbx;
    std::string file;
    bool yes = false;
    bool strict = false;
};

// The screens' checks, told as warnings: data a PBX gave may hold what its screens would not
// take from a person, and must still restore. False when --strict refuses the file.
bool passes_check(const RestoreOptions& o, SystemDataImage& image, Reporter& reporter) {
    const std::vector<CheckFinding> findings = check_screens(image);
    for (const CheckFinding& f : findings)
        reporter.error("warning: " + o.file + ": " + finding_text(f));
    if (findings.empty() || !o.strict) return true;
    reporter.error(o.file + ": not restored: " + std::to_string(findings.size()) +
                   (findings.size() == 1 ? " page does" : " pages do") +
                   " not pass the screens' checks (--strict)");
    return false;
}

// With --yes the prompt is never reached, so the command can run without a terminal. Both refusing
// cases report their own message, which is why run adds none and only returns not_confirmed.
bool confirmed(const RestoreOptions& o, const DatabaseInput& input, const ConnectPlan& plan,
               Reporter& reporter) {
    if (o.yes) return true;
    const std::string comment = comment_text(input.comment);
    const std::string question = "Write " + o.file + (comment.empty() ? "" : " (" + comment + ")") +
                                 " into the PBX on " + plan.address +
                                 ", replacing its system data?";
    switch (confirm(question)) {
        case Confirmation::yes:
            return true;
        case Confirmation::no:
            reporter.error("not restored");
            return false;
        case Confirmation::no_terminal:
            reporter.error("restore replaces the PBX's system data: give --yes to confirm");
            return false;
    }
    // Reached only if confirm returns a value outside the three cases; that counts as a refusal.
    return false;
}

ExitStatus run(const RestoreOptions& o, Reporter& reporter) {
    const auto input = read_complete_database(o.file, reporter);
    if (!input) return ExitStatus::cannot_read;
    if (!passes_check(o, *input->image, reporter)) return ExitStatus::check_refused;
    const auto plan = plan_from(o.pbx, reporter);
    if (!plan) return ExitStatus::usage;
    if (!confirmed(o, *input, *plan, reporter)) return ExitStatus::not_confirmed;
    ExitStatus status = ExitStatus::ok;
    auto session = connect_to_pbx(*plan, o.pbx, reporter, status);
    if (!session) return status;
    if (!session->write_system_data(*input->image)) {
        const ExitStatus failed = transfer_failed(*session, reporter, "writing the system data");
        log_out(*session, reporter);
        return failed;
    }
    log_out(*session, reporter);
    reporter.note("restored " + o.file);
    return ExitStatus::ok;
}

Action define(CLI::App& command) {
    auto o = std::make_shared<RestoreOptions>();
    add_pbx_options(command, o->pbx);
    command.add_flag("-y,--yes", o->yes, "Do not ask before writing into the PBX");
    command.add_flag("--strict", o->strict,
                     "Refuse a file a page of which does not pass its screen's check");
    command.add_option("FILE", o->file, "The backup to write into the PBX, SITE.DBD")->required();
    return [o](Reporter& reporter) { return run(*o, reporter); };
}

}  // namespace

const Command restore_command = {
    "restore",
    "Write a .DBD file into the PBX, replacing its system data",
    define,
};

}  // namespace e7700::ctl
