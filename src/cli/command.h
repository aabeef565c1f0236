// SPDX-License-Identifier: MIT
// The commands of e7700ctl. Each file of this folder that implements one exports one constant
// Command; app.cpp lists them all in one table, in the order --help shows them.
#pragma once

#include <functional>
#include <string_view>

#include "cli/exit_status.h"
#include "cli/reporter.h"

namespace CLI {
class App;
}

namespace e7700::ctl {

// Options every command has.
struct CommonOptions {
    bool verbose = false;
};

// What runs a command once its command line is parsed.
using Action = std::function<ExitStatus(Reporter& reporter)>;

struct Command {
    std::string_view name;
    std::string_view summary;
    // Adds the command's options and arguments to its subcommand; the action reads them.
    Action (*define)(CLI::App& command);
    // The status when what the command wrote on standard output could not all be written.
    ExitStatus output_failed = ExitStatus::cannot_write;
};

extern const Command backup_command;
extern const Command backup_all_command;
extern const Command restore_command;
extern const Command listing_command;
extern const Command info_command;
extern const Command diff_command;
extern const Command show_command;
extern const Command check_command;
extern const Command apply_command;

}  // namespace e7700::ctl
