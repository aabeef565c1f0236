// SPDX-License-Identifier: MIT
#include "cli/pbx_command.h"

#include <CLI/CLI.hpp>

#include "cli/password.h"
#include "cli/stop_request.h"
#include "console/messages.h"

namespace e7700::ctl {
namespace {

// The failures whose reason the link records: a refused password or another terminal needs
// none.
bool told_why(ConnectResult result) {
    // A result not listed falls to the default, so a new ConnectResult shows no recorded reason
    // until it is added here.
    switch (result) {
        case ConnectResult::port_error:
        case ConnectResult::settings_refused:
        case ConnectResult::no_proper_answer:
        case ConnectResult::modem_init_error:
        case ConnectResult::modem_connect_error:
            return true;
        default:
            return false;
    }
}

}  // namespace

// CLI11 writes into the fields of `o` when the command line is parsed, so `o` must outlive that
// parsing.
void add_pbx_options(CLI::App& command, PbxOptions& o) {
    add_line_options(command, o.line);
    command
        .add_option("--password-file", o.password_file,
                    "Read the PBX's password from FILE (which only its owner may read); "
                    "else E7700_PASSWORD, else it is asked for on the terminal")
        ->option_text("FILE");
    command
        .add_option("--trace", o.trace,
                    "Append every line and packet exchanged to FILE (as E7700_TRACE does)")
        ->option_text("FILE");
}

std::optional<ConnectPlan> plan_from(const PbxOptions& o, Reporter& reporter) {
    std::string error;
    // Saved settings are looked for in the current directory, so the same command can connect
    // differently when run elsewhere.
    auto plan = plan_connection(o.line, load_comm_settings("."), process_environment(), error);
    if (!plan) {
        reporter.error(error);
        return plan;
    }
    // Only a warning: it goes out through the error channel, but the plan is still returned and
    // used.
    if (const auto warning = line_warning(o.line, *plan)) reporter.error("warning: " + *warning);
    return plan;
}

// Returns a connected session, or null after reporting why; `status` is set on each path. The
// password is obtained before the session is made, so a missing one ends the command with no
// connection attempted.
std::unique_ptr<PbxSession> connect_to_pbx(const ConnectPlan& plan, const PbxOptions& o,
                                           Reporter& reporter, ExitStatus& status) {
    std::string error;
    std::optional<Secret> password =
        obtain_password(o.password_file, process_environment(), error, o.prompt);
    if (!password) {
        // Stopping at the prompt also yields no password; the stop flag tells that apart from a
        // password that is absent or malformed.
        status = stop_requested() ? ExitStatus::interrupted : ExitStatus::no_password;
        reporter.error(error);
        return nullptr;
    }
    auto session = std::make_unique<PbxSession>(plan, reporter, o.trace);
    reporter.note("connecting to " + plan.address);
    const ConnectResult result = session->connect(password->text());
    // Cleared as soon as connect() returns, whether it succeeded or not, instead of staying in
    // memory while the messages below are put together.
    password->wipe();
    if (result == ConnectResult::connected) {
        status = ExitStatus::ok;
        return session;
    }
    // A stop takes precedence over the result, since a connection cut short by it also comes back
    // as some failure.
    status = stop_requested() ? ExitStatus::interrupted : exit_status_for(result);
    std::string text = std::string(describe(status)) + " on " + plan.address + " (" +
                       std::string(error_text(connect_error_code(result))) + ")";
    // The tool's message says what failed; the port, the modem or the PBX may say why.
    if (told_why(result) && !session->failure().empty()) text += ": " + session->failure();
    reporter.error(text);
    return nullptr;
}

// Reports one cause, the first that applies: a requested stop, a lost line, the error the reporter
// recorded, then the general communication error. Only the stop changes the exit status; the other
// three give the same one and differ in their text.
ExitStatus transfer_failed(const PbxSession& session, Reporter& reporter, std::string_view what) {
    if (stop_requested()) {
        reporter.error(std::string(what) + " interrupted");
        return ExitStatus::interrupted;
    }
    std::string text = std::string(what) + " failed: ";
    if (session.line_lost())
        text += error_text(ErrorCode::line_disconnected);
    else if (!reporter.tool_error().empty())
        text += reporter.tool_error();
    else
        text += error_text(ErrorCode::communication_error);
    reporter.error(text);
    return ExitStatus::communication;
}

void log_out(PbxSession& session, Reporter& reporter) {
    // An unanswered logout only warns. Nothing is returned, so the caller's own result stands.
    if (!session.release()) reporter.error("warning: the PBX did not answer the logout");
}

}  // namespace e7700::ctl
