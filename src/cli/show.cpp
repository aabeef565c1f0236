// SPDX-License-Identifier: MIT
// show: the field texts of every programming screen (or one) as the screens show them for a
// .DBD file, one line each.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>

#include "cli/command.h"
#include "cli/database_input.h"
#include "cli/json_output.h"
#include "cli/screen_fields.h"
#include "screens/registry.h"

namespace e7700::ctl {
namespace {

// Prints the field texts of a database file, as plain lines or as one JSON object. define binds
// the command line to a ShowOptions and returns the action; run then picks the modules, reads the
// file and either leaves the lines to for_each_field_line or walks each module's fields itself to
// build the JSON.
struct ShowOptions {
    std::string file;
    std::optional<std::string> screen;
    bool json = false;
    bool hide_password = false;
};

// The modules to show: all of them, or the one named.
std::vector<const ScreenModule*> chosen(const ShowOptions& o, Reporter& reporter) {
    const auto all = screen_modules();
    // Without --screen every module is taken. An unknown name is reported with the list of titles
    // and gives an empty result, which run turns into a usage error.
    if (!o.screen) return {all.begin(), all.end()};
    if (const ScreenModule* m = find_module(*o.screen)) return {m};
    std::string known;
    for (const ScreenModule* m : all)
        known += (known.empty() ? "" : ", ") + std::string(screen_title(*m));
    reporter.error("no screen \"" + *o.screen + "\"; the screens are: " + known);
    return {};
}

ExitStatus run(const ShowOptions& o, Reporter& reporter) {
    const auto modules = chosen(o, reporter);
    // Settled before the file is read, so a mistyped screen ends as usage even if the file is
    // unreadable too.
    if (modules.empty()) return ExitStatus::usage;
    const auto input = read_complete_database(o.file, reporter);
    if (!input) return ExitStatus::cannot_read;
    SystemDataImage& image = *input->image;
    if (!o.json) {
        for_each_field_line(image, modules, o.hide_password,
                            [](const std::string& line) { std::printf("%s\n", line.c_str()); });
        return ExitStatus::ok;
    }
    nlohmann::json screens = nlohmann::json::array();
    for (const ScreenModule* m : modules) {
        const std::string title(screen_title(*m));
        nlohmann::json fields = nlohmann::json::array();
        // The pages depend on the configuration held in the image, so the same screen can give
        // different pages for different files.
        const PageRange pages = e7700::shown_pages(*m, image.configuration());
        for_each_field(*m, image, pages, [&](const FieldPlace& p, const std::string& text) {
            const ShownName name = field_name(p);
            // Pages count from 0 inside the program and from 1 in the output: page 0 is printed as
            // 1.
            fields.push_back({{"page", p.page + 1},
                              {"object", name.object},
                              {"setting", name.setting},
                              {"text", printed_text(p, text, o.hide_password)}});
        });
        screens.push_back(
            {{"screen", title}, {"screen_number", m->screen.number}, {"fields", fields}});
    }
    print_json({{"file", o.file}, {"screens", screens}});
    return ExitStatus::ok;
}

Action define(CLI::App& command) {
    // Shared with the returned action, because CLI11 writes into these options when it parses,
    // after define has returned.
    auto o = std::make_shared<ShowOptions>();
    command.add_option("FILE", o->file, "The database file, SITE.DBD")->required();
    command.add_option("--screen", o->screen, "Only the screen of this title or number")
        ->option_text("NAME");
    command.add_flag("--json", o->json, "Print one JSON object");
    command.add_flag("--hide-password", o->hide_password,
                     "Print the system password (Miscellaneous) as ****, in the JSON too");
    return [o](Reporter& reporter) { return run(*o, reporter); };
}

}  // namespace

const Command show_command = {
    "show",
    "Show the field texts of every programming screen (or one) for a .DBD file",
    define,
};

}  // namespace e7700::ctl
