// SPDX-License-Identifier: MIT
#include "cli/completion_table.h"

#include <CLI/CLI.hpp>
#include <ostream>

#include "cli/line_options.h"

namespace e7700::ctl {
namespace {

// Turns the program's parsed command-line definition into plain lines that a completion script can
// read. write_completion_table lists the commands, then the program's own options under the scope
// "-", then each command's options under its name, and last the opening words of a LINE.
// write_options handles one scope and gives an option a line for each of its long and short names.
void write_options(const CLI::App& app, const std::string& scope, std::ostream& out) {
    for (const CLI::Option* option : app.get_options()) {
        if (option->get_group().empty()) continue;
        if (option->get_positional()) {
            out << "argument " << scope << ' ' << option->get_name(true) << '\n';
            continue;
        }
        std::string value;
        // A flag takes no value, so its size is 0 and its line ends after the name.
        if (option->get_type_size_max() > 0) {
            value = option->get_option_text().empty() ? option->get_type_name()
                                                      : option->get_option_text();
        }
        auto write = [&](const std::string& name) {
            out << "option " << scope << ' ' << name;
            if (!value.empty()) out << ' ' << value;
            out << '\n';
        };
        for (const std::string& name : option->get_lnames()) write("--" + name);
        for (const std::string& name : option->get_snames()) write("-" + name);
    }
}

}  // namespace

void write_completion_table(const CLI::App& app, std::ostream& out) {
    // The filter matters: without one, CLI11 returns only the subcommands that were parsed.
    const auto commands = app.get_subcommands([](const CLI::App*) { return true; });
    for (const CLI::App* command : commands) out << "command " << command->get_name() << '\n';
    write_options(app, "-", out);
    for (const CLI::App* command : commands) write_options(*command, command->get_name(), out);
    for (const std::string_view word : kLineWords) out << "line " << word << '\n';
}

}  // namespace e7700::ctl
