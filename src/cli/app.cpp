// SPDX-License-Identifier: MIT
#include "cli/app.h"

#include <CLI/CLI.hpp>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "cli/command.h"
#include "cli/completion_table.h"
#include "cli/standard_output.h"
#include "cli/stop_request.h"
#include "platform/command_line.h"
#include "platform/terminal_restore.h"
#include "version.h"

namespace e7700::ctl {
namespace {

// The commands in the order --help lists them.
const std::array<const Command*, 9> kCommands = {
    &backup_command, &backup_all_command, &restore_command, &listing_command, &diff_command,
    &show_command,   &check_command,      &apply_command,   &info_command,
};

constexpr std::string_view kExitStatuses =
    "Exit status: 0 done (diff: no differences; check: every page passes); 1 diff: the files "
    "differ; check: a page does not pass; 2 bad command line "
    "(diff: any error; apply: a settings line names no field); 3 cannot open the line; 4 no answer "
    "from the PBX or the modem; "
    "5 wrong password; 6 another terminal is connected; 7 communication error during the "
    "transfer; 8 cannot write the file; 9 cannot read the file or it is not complete; "
    "10 restore not confirmed; 11 no usable password; 12 backup-all: a site was not backed up; "
    "13 restore --strict: the file does not pass the screens' checks; 14 apply: a setting "
    "was refused (nothing written); 130 interrupted.";

// A stop asked for while the command ran ends it with 130, also when the command had already
// done its work by then (its output, then, is in place and complete).
ExitStatus ended(ExitStatus status, Reporter& reporter) {
    if (!stop_requested() || status == ExitStatus::interrupted) return status;
    reporter.error(status == ExitStatus::ok
                       ? std::string("interrupted after the command had finished; what it "
                                     "wrote is complete")
                       : "interrupted; the command had ended: " + std::string(describe(status)));
    return ExitStatus::interrupted;
}

// Standard output is buffered: a write that failed (a full disk, a reader that went away) may
// only show at the flush. It is an error of the command, told unless the reader has gone: a
// status that was a success becomes `failed`; another failure keeps its own.
ExitStatus output_checked(ExitStatus status, ExitStatus failed, Reporter& reporter) {
    const int err = output_failure(stdout);
    if (err == 0) return status;
    if (err != EPIPE) reporter.error("standard output: " + std::string(std::strerror(err)));
    return status == ExitStatus::ok || status == ExitStatus::differences ? failed : status;
}

}  // namespace

int run_ctl(int argc, char** argv) {
    // A reader that goes away (a pipe into head) or a full file-size limit is a failed write,
    // not the end of the program.
    ignore_write_signals();
    // No terminal to put back: the other fatal signals only remove the pending temporary files.
    install_terminal_restore(-1);
    install_stop_handlers();

    CLI::App app{
        "e7700ctl: backups, restores, listings, differences and programming of ZR-LM7700 system "
        "data from the shell"};
    app.set_version_flag("--version", "e7700ctl " + std::string(kReleaseVersion));
    name_usage_errors(app, "e7700ctl");
    app.require_subcommand(1);
    app.fallthrough();
    app.footer(std::string(kExitStatuses));
    CommonOptions common;
    app.add_flag("-v,--verbose", common.verbose,
                 "Also tell on standard error each message of the link as it appears");

    std::array<Action, kCommands.size()> actions;
    std::array<CLI::App*, kCommands.size()> subcommands{};
    for (std::size_t i = 0; i < kCommands.size(); ++i) {
        subcommands[i] =
            app.add_subcommand(std::string(kCommands[i]->name), std::string(kCommands[i]->summary));
        actions[i] = kCommands[i]->define(*subcommands[i]);
    }
    // Runs before the check for a command, as --version does.
    app.add_flag_callback(
           kCompletionTableOption,
           [&app] {
               write_completion_table(app, std::cout);
               throw CLI::Success();
           },
           "The words of the command line, for the shell's completion")
        ->group("");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const ExitStatus status =
            parse_error_status(app, e) == 0 ? ExitStatus::ok : ExitStatus::usage;
        Reporter reporter = Reporter::for_stderr(false);
        return exit_code(output_checked(status, ExitStatus::cannot_write, reporter));
    }
    Reporter reporter = Reporter::for_stderr(common.verbose);
    for (std::size_t i = 0; i < kCommands.size(); ++i) {
        if (!subcommands[i]->parsed()) continue;
        const ExitStatus status =
            output_checked(actions[i](reporter), kCommands[i]->output_failed, reporter);
        return exit_code(ended(status, reporter));
    }
    return exit_code(ExitStatus::usage);
}

}  // namespace e7700::ctl
