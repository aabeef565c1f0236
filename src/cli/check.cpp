// SPDX-License-Identifier: MIT
// check: every programming screen's own check on every page of .DBD files, as F7 on the
// untouched page would run it; one line for each refused field, as diff names it. Exit 0 when
// every page passes, 1 when a page does not, 9 when a file cannot be read. A refused system
// password is named, never shown: its reason says what is wrong, and its digits would only
// carry the password into cron mail and logs.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>

#include "cli/command.h"
#include "cli/database_input.h"
#include "cli/json_output.h"
#include "cli/screen_checks.h"

namespace e7700::ctl {
namespace {

struct CheckOptions {
    std::vector<std::string> files;
    bool json = false;
};

nlohmann::json finding_json(const CheckFinding& f) {
    const ShownName name = field_name(f.place);
    return {{"screen", screen_title(*f.place.module)},
            {"screen_number", f.place.module->screen.number},
            {"page", f.place.page + 1},
            {"object", name.object},
            {"setting", name.setting},
            {"text", printed_text(f.place, f.text, true)},
            {"message", refusal_text(f.refusal)}};
}

ExitStatus run(const CheckOptions& o, Reporter& reporter) {
    ExitStatus status = ExitStatus::ok;
    nlohmann::json files = nlohmann::json::array();
    for (const std::string& file : o.files) {
        const auto input = read_complete_database(file, reporter);
        if (!input) {
            status = ExitStatus::cannot_read;
            continue;
        }
        const std::vector<CheckFinding> findings = check_screens(*input->image);
        if (!findings.empty() && status == ExitStatus::ok) status = ExitStatus::differences;
        if (o.json) {
            nlohmann::json list = nlohmann::json::array();
            for (const CheckFinding& f : findings) list.push_back(finding_json(f));
            files.push_back({{"file", file}, {"passed", findings.empty()}, {"findings", list}});
            continue;
        }
        const std::string prefix = o.files.size() > 1 ? file + ": " : "";
        for (const CheckFinding& f : findings)
            std::printf("%s%s\n", prefix.c_str(), finding_text(f).c_str());
    }
    if (o.json) print_json({{"passed", status == ExitStatus::ok}, {"files", files}});
    return status;
}

Action define(CLI::App& command) {
    auto o = std::make_shared<CheckOptions>();
    command.add_option("FILE", o->files, "The database files, SITE.DBD")->required();
    command.add_flag("--json", o->json, "Print one JSON object");
    // Taken so that one command line serves show, diff, listing and check alike.
    command.add_flag("--hide-password")
        ->description(
            "The system password is never printed: a refused one's text is ****, in the JSON too");
    return [o](Reporter& reporter) { return run(*o, reporter); };
}

}  // namespace

const Command check_command = {
    "check",
    "Run every programming screen's check on every page of .DBD files",
    define,
};

}  // namespace e7700::ctl
