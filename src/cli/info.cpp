// SPDX-License-Identifier: MIT
// info: what a .DBD file holds in its header (comment, configuration) and whether it is a
// complete database file. The exit status tells too: 0 complete, 9 not (or not readable).
#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>

#include "cli/command.h"
#include "cli/database_input.h"
#include "cli/json_output.h"

namespace e7700::ctl {
namespace {

// Carries out the info command: it reads one database file and prints the facts of its header, as
// aligned text or as a JSON object. Setting up the command only declares the options and returns
// an action; the parser fills the shared options in between, and the action then reads the file,
// prints and picks the exit status.
struct InfoOptions {
    std::string file;
    bool json = false;
};

void print_text(const InfoOptions& o, const DatabaseInput& in) {
    std::printf("file           %s\n", o.file.c_str());
    std::printf("comment        %s\n", comment_text(in.comment).c_str());
    std::printf("configuration  %u (%s)\n", in.configuration,
                configuration_text(in.configuration).c_str());
    // The j in the format stands for uintmax_t, so the two must change together if the type of the
    // field ever does.
    std::printf("bytes          %ju\n", in.bytes);
    std::printf("complete       %s\n", in.complete ? "yes" : "no");
}

void print_info_json(const InfoOptions& o, const DatabaseInput& in) {
    print_json({
        {"file", o.file},
        {"comment", comment_text(in.comment)},
        {"configuration", in.configuration},
        {"configuration_text", configuration_text(in.configuration)},
        {"bytes", in.bytes},
        {"complete", in.complete},
    });
}

ExitStatus run(const InfoOptions& o, Reporter& reporter) {
    const auto input = read_database_input(o.file, reporter);
    // Without input neither form is printed, so a script asking for JSON gets no object from here,
    // only status 9.
    if (!input) return ExitStatus::cannot_read;
    if (o.json)
        print_info_json(o, *input);
    else
        print_text(o, *input);
    // An incomplete file is still shown, yet ends with the same status as an unreadable one.
    return input->complete ? ExitStatus::ok : ExitStatus::cannot_read;
}

Action define(CLI::App& command) {
    // The parser keeps references to these members and fills them after this function has
    // returned. The action's copy of the pointer keeps them alive until then, so the action must
    // be held while parsing.
    auto o = std::make_shared<InfoOptions>();
    command.add_option("FILE", o->file, "The database file, SITE.DBD")->required();
    command.add_flag("--json", o->json, "Print one JSON object");
    return [o](Reporter& reporter) { return run(*o, reporter); };
}

}  // namespace

const Command info_command = {
    "info",
    "Show a .DBD file's comment and configuration and whether it is complete",
    define,
};

}  // namespace e7700::ctl
