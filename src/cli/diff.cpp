// SPDX-License-Identifier: MIT
// diff: every field that differs between two .DBD files, one line each, as the screens name
// it, with diff(1)'s exit statuses: 0 the same data, 1 different, 2 trouble.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>

#include "cli/command.h"
#include "cli/database_input.h"
#include "cli/differences.h"
#include "cli/json_output.h"

namespace e7700::ctl {
namespace {

// Compares two database files and prints the result as text lines or as one JSON object. define
// binds the command line to a shared DiffOptions, which the returned action keeps alive until run
// uses it. run loads both files, has find_differences compare the images, and picks the printer;
// the exit status comes from the same Differences, so it does not depend on the output format.
struct DiffOptions {
    std::string old_file;
    std::string new_file;
    bool json = false;
    bool hide_password = false;
};

void print_text(const DiffOptions& o, const Differences& d) {
    for (const std::string& line : difference_lines(d, o.hide_password))
        std::printf("%s\n", line.c_str());
}

void print_json_differences(const DiffOptions& o, const Differences& d) {
    // "equal" follows the same d.empty() as the exit status, so the two cannot disagree.
    nlohmann::json document = {{"old", o.old_file}, {"new", o.new_file}, {"equal", d.empty()}};
    add_differences_json(document, d, o.hide_password);
    print_json(document);
}

ExitStatus run(const DiffOptions& o, Reporter& reporter) {
    const auto old_data = read_complete_database(o.old_file, reporter);
    // The newer file is read only when the older one loaded, so one bad file gives one message
    // even if both are bad.
    const auto new_data = old_data ? read_complete_database(o.new_file, reporter) : nullptr;
    if (!old_data || !new_data) return ExitStatus::usage;  // diff(1): 2 for trouble
    const Differences d = find_differences(*old_data->image, *new_data->image);
    if (o.json)
        print_json_differences(o, d);
    else
        print_text(o, d);
    return d.empty() ? ExitStatus::ok : ExitStatus::differences;
}

Action define(CLI::App& command) {
    auto o = std::make_shared<DiffOptions>();
    command.add_option("OLD", o->old_file, "The older database file, OLD.DBD")->required();
    command.add_option("NEW", o->new_file, "The newer database file, NEW.DBD")->required();
    command.add_flag("--json", o->json, "Print one JSON object");
    command.add_flag("--hide-password", o->hide_password,
                     "Print the system password (Miscellaneous) as ****, in the JSON too");
    return [o](Reporter& reporter) { return run(*o, reporter); };
}

}  // namespace

// Status 1 already means that the files differ, so failed output must not end with it either.
const Command diff_command = {
    "diff", "Show every field that differs between two .DBD files, as the screens name it", define,
    ExitStatus::usage,  // diff(1): 2 for trouble
};

}  // namespace e7700::ctl
