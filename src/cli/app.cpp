// SPDX-License-Identifier: MIT
#include "cli/app.h"

#include <CLI/CLI.hpp>
#include <array>
#include <iostream>
#include <string>

#include "cli/command.h"
#include "cli/completion_table.h"
#include "cli/stop_request.h"
#include "platform/terminal_restore.h"
#include "version.h"

namespace e7700::ctl {
namespace {

// The commands in the order --help lists them.
const std::array<const Command*, 7> kCommands = {
    &backup_command, &restore_command, &listing_command, &diff_command,
    &show_command,   &check_command,   &info_command,
};

constexpr std::string_view kExitStatuses =
    "Exit status: 0 done (diff: no differences; check: every page passes); 1 diff: the files "
    "differ; check: a page does not pass; 2 bad command line "
    "(diff: any error); 3 cannot open the line; 4 no answer from the PBX or the modem; "
    "5 wrong password; 6 another terminal is connected; 7 communication error during the "
    "transfer; 8 cannot write the file; 9 cannot read the file or it is not complete; "
    "10 restore not confirmed; 11 no usable password; "
    "13 restore --strict: the file does not pass the screens' checks; 130 interrupted.";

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

}  // namespace

int run_ctl(int argc, char** argv) {
    // A reader that goes away (a pipe into head) or a full file-size limit is a failed write,
    // not the end of the program.
    ignore_write_signals();
    // No terminal to put back: the other fatal signals only remove the pending temporary files.
    install_terminal_restore(-1);
    install_stop_handlers();

    CLI::App app{
        "e7700ctl: backups, restores, listings and differences of ZR-LM7700 system "
        "data from the shell"};
    app.set_version_flag("--version", "e7700ctl " + std::string(kReleaseVersion));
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
        const int code = app.exit(e);
        return code == 0 ? 0 : exit_code(ExitStatus::usage);
    }
    Reporter reporter = Reporter::for_stderr(common.verbose);
    for (std::size_t i = 0; i < kCommands.size(); ++i)
        if (subcommands[i]->parsed()) return exit_code(ended(actions[i](reporter), reporter));
    return exit_code(ExitStatus::usage);
}

}  // namespace e7700::ctl
