// SPDX-License-Identifier: MIT
// What the commands that talk to the PBX (backup, restore) share: the line options, where the
// password and the trace come from, connecting and logging in, and how a failed transfer is
// told.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "cli/exit_status.h"
#include "cli/line_options.h"
#include "cli/password.h"
#include "cli/pbx_session.h"
#include "cli/reporter.h"

namespace CLI {
class App;
}

namespace e7700::ctl {

struct PbxOptions {
    LineOptions line;
    std::optional<std::filesystem::path> password_file;
    std::optional<std::filesystem::path> trace;
    PasswordPrompt prompt = PasswordPrompt::on_terminal;  // not an option: the command's choice
};

void add_pbx_options(CLI::App& command, PbxOptions& options);

// The plan from the options and "E7700COM.DAT"; nothing (reported) for options the tool would
// refuse.
std::optional<ConnectPlan> plan_from(const PbxOptions& options, Reporter& reporter);

// Takes the password, connects and logs in. Nothing when that failed; `status` then says why
// (reported).
std::unique_ptr<PbxSession> connect_to_pbx(const ConnectPlan& plan, const PbxOptions& options,
                                           Reporter& reporter, ExitStatus& status);

// The status of a transfer that failed (reported with the tool's own message): interrupted
// when a stop was asked for, else a communication error.
ExitStatus transfer_failed(const PbxSession& session, Reporter& reporter, std::string_view what);

// Logs out; a PBX that does not answer the logout is worth a warning, not a failure.
void log_out(PbxSession& session, Reporter& reporter);

}  // namespace e7700::ctl
