// SPDX-License-Identifier: MIT
// apply: SETTINGS lines, as show prints them, typed into the programming screens of a .DBD
// file or of a PBX and saved as F7 saves them, with the screens' own checks: every page is
// checked before anything is written, and nothing is written when one is refused. Prints the
// changes as diff does. To a PBX, the screens are programmed one after another as INTERACTIVE
// mode does: the screens' load lists are read, and each changed screen writes its save list
// (and the written-data notice where the screen sends one).
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>

#include "cli/apply_settings.h"
#include "cli/command.h"
#include "cli/database_input.h"
#include "cli/differences.h"
#include "cli/json_output.h"
#include "cli/pbx_command.h"
#include "cli/stop_request.h"
#include "files/database_file.h"
#include "platform/cp437.h"

namespace e7700::ctl {
namespace {

// Reads the settings text once and sends it down one of two paths, to_file or to_pbx. Both keep a
// copy of the data, let apply_settings change the other copy in memory, end with setting_refused
// if anything was refused, and compare the two copies for the changes to print. Only then is
// anything saved or sent. One ApplyReport goes along: refusals go to the reporter at once and
// changes are printed at once in text mode, while for --json everything is gathered until finish()
// prints it as one document.
struct ApplyOptions {
    std::string settings;  // a file, or "-"
    std::optional<std::string> file;
    std::optional<std::string> out;
    PbxOptions pbx;
    bool dry_run = false;
    bool json = false;
    bool hide_password = false;
};

// What the command tells on standard output: the changes, and what was refused or written.
class ApplyReport {
  public:
    ApplyReport(const ApplyOptions& o, Reporter& reporter) : o_(o), reporter_(reporter) {}

    // Told in the order of their lines.
    void refused(const std::vector<RefusedSetting>& refused,
                 const std::vector<SettingsLineNote>& notes) {
        // One refusal in both its forms, the text for the reporter and the entry for the JSON, so
        // that one sort orders both alike.
        struct Told {
            int line;
            std::string text;
            nlohmann::json entry;
        };
        std::vector<Told> told;
        for (const SettingsLineNote& n : notes)
            told.push_back({n.line,
                            "line " + std::to_string(n.line) + ": " + n.message,
                            {{"line", n.line}, {"message", n.message}}});
        for (const RefusedSetting& r : refused) {
            const ShownName name = field_name(r.place);
            // A place counts pages from 0 and the JSON from 1, so page 0 is told as 1. The text is
            // printed with hiding on whatever --hide-password says, as in refusal_line, which
            // keeps a refused system password out of the JSON.
            told.push_back({r.line,
                            refusal_line(r),
                            {{"line", r.line},
                             {"screen", screen_title(*r.place.module)},
                             {"screen_number", r.place.module->screen.number},
                             {"page", r.place.page + 1},
                             {"object", name.object},
                             {"setting", name.setting},
                             {"text", printed_text(r.place, r.text, true)},
                             {"message", r.reason}}});
        }
        // Notes were added before refusals, and the stable sort keeps that order, and the order of
        // several refusals, where they share a line.
        std::stable_sort(told.begin(), told.end(),
                         [](const Told& a, const Told& b) { return a.line < b.line; });
        for (const Told& t : told) {
            reporter_.error(o_.settings + ": " + t.text);
            refused_.push_back(t.entry);
        }
        // With nothing refused the whole method prints nothing, so callers call it first and test
        // for refusals afterwards.
        if (!told.empty())
            reporter_.error(o_.settings + ": nothing applied: " + std::to_string(told.size()) +
                            (told.size() == 1 ? " setting was" : " settings were") + " refused");
    }

    void changes(const Differences& d) {
        // Kept for finish(). In text mode the lines below come out now, which for a PBX is before
        // the first screen is written.
        changes_ = d;
        if (o_.json) return;
        for (const std::string& line : difference_lines(d, o_.hide_password))
            std::printf("%s\n", line.c_str());
    }

    void written(const ScreenModule& module) {
        written_.push_back(std::string(screen_title(module)));
    }

    // The JSON document, once the command is done.
    void finish(bool applied) {
        if (!o_.json) return;
        nlohmann::json document = {{"settings", o_.settings},
                                   {"dry_run", o_.dry_run},
                                   {"applied", applied},
                                   {"refused", refused_}};
        if (o_.file) document["file"] = *o_.file;
        if (o_.out) document["out"] = *o_.out;
        // A non-empty line name is what marks a PBX run, here as in run(), so "written" appears
        // only for a PBX, even if the list is empty.
        if (!o_.pbx.line.line.empty()) {
            document["line"] = o_.pbx.line.line;
            document["written"] = written_;
        }
        add_differences_json(document, changes_, o_.hide_password);
        print_json(document);
    }

  private:
    // A reference, so the options must outlive the report; run() holds both for the whole command.
    const ApplyOptions& o_;
    Reporter& reporter_;
    // Started as an array because a default json value is null: with no refusals the document
    // shows [] and not null.
    nlohmann::json refused_ = nlohmann::json::array();
    std::vector<std::string> written_;
    Differences changes_;
};

std::optional<std::string> settings_text(const std::string& name, Reporter& reporter) {
    std::ostringstream text;
    std::error_code ec;
    if (name == "-") {
        // Empty input makes this insertion set failbit on `text`, not on the source, so it comes
        // back as an empty string and not as an error.
        text << std::cin.rdbuf();
        if (!std::cin.bad()) return text.str();
    } else if (std::filesystem::is_directory(name, ec)) {
        reporter.error(name + ": is a directory");
        return std::nullopt;
    } else if (std::ifstream in(name, std::ios::binary); in) {
        text << in.rdbuf();  // a pipe or a process substitution is read as a file is
        if (!in.bad()) return text.str();
    }
    reporter.error(name + ": cannot be read");
    return std::nullopt;
}

// The settings read; nothing when a line names no field (status 2, nothing contacted).
std::optional<Settings> read_checked(const ApplyOptions& o, Reporter& reporter,
                                     ExitStatus& status) {
    const auto text = settings_text(o.settings, reporter);
    if (!text) {
        status = ExitStatus::cannot_read;
        return std::nullopt;
    }
    Settings settings = read_settings(*text);
    // Every faulty line is told before giving up, so one run shows them all. Only these errors end
    // the command here; settings.refused is passed on, and to_file and to_pbx answer it with
    // setting_refused.
    for (const SettingsLineNote& e : settings.errors)
        reporter.error(o.settings + ": line " + std::to_string(e.line) + ": " + e.message);
    if (!settings.errors.empty()) {
        status = ExitStatus::usage;
        return std::nullopt;
    }
    return settings;
}

ExitStatus usage_error(Reporter& reporter, const std::string& text) {
    reporter.error(text);
    return ExitStatus::usage;
}

ExitStatus to_file(const ApplyOptions& o, const Settings& settings, ApplyReport& report,
                   Reporter& reporter) {
    // run() lets only a set --file come here, so *o.file is valid. Without --out the input file is
    // also the target.
    const std::string target = o.out.value_or(*o.file);
    if (!has_database_extension(target))
        return usage_error(reporter, target + ": the file's name must end in .DBD");
    const auto input = read_complete_database(*o.file, reporter);
    if (!input) return ExitStatus::cannot_read;
    // Tested before any setting is applied, so that a bad target is told early. A dry run writes
    // nothing and may name a target that cannot be written.
    if (!o.dry_run && !database_file_writable(target)) {
        reporter.error(target +
                       ": cannot be written (no such directory, no permission, or not a "
                       "regular file)");
        return ExitStatus::cannot_write;
    }
    SystemDataImage& image = *input->image;
    // apply_settings changes `image` in place, so the copy must be taken before it runs; both
    // comparisons below need the old data.
    const auto before = std::make_unique<SystemDataImage>(image);
    const AppliedSettings applied = apply_settings(image, settings.settings);
    report.refused(applied.refused, settings.refused);
    // Two sources of refusals: the screens' (applied) and those found while reading the lines
    // (settings). Either one is enough to leave the file alone, even if other pages were stored in
    // `image`.
    if (!applied.refused.empty() || !settings.refused.empty()) {
        report.finish(false);
        return ExitStatus::setting_refused;
    }
    report.changes(find_differences(*before, image));
    // Compares the raw bytes and not the list of differences, so a changed byte is saved even if
    // no difference line tells of it.
    const bool unchanged = std::ranges::equal(before->all_bytes(), image.all_bytes());
    // Unchanged data is not written back over its own file, but with --out the user asked for a
    // new file and gets it. Both cases here end well with "applied" false.
    if (o.dry_run || (unchanged && !o.out)) {
        report.finish(false);
        return ExitStatus::ok;
    }
    // The last point at which a stop leaves the target untouched.
    if (stop_requested()) return ExitStatus::interrupted;
    if (save_database_file(image, target, input->comment) != SaveResult::saved) {
        reporter.error(target + ": cannot be written; an existing file is as it was");
        return ExitStatus::cannot_write;
    }
    reporter.note("saved " + target);
    report.finish(true);
    return ExitStatus::ok;
}

// Gives "none" for an empty list, as when the first screen already fails and no screen was written
// before it.
std::string titles(std::span<const ScreenModule* const> modules) {
    std::string out;
    for (const ScreenModule* m : modules)
        out += (out.empty() ? "" : ", ") + std::string(screen_title(*m));
    return out.empty() ? "none" : out;
}

// Each changed screen writes its save list, one after the other; false at the first that
// could not (told with the screens written and not written).
bool write_screens(PbxSession& session, SystemDataImage& image,
                   std::span<const ScreenModule* const> screens, ApplyReport& report,
                   Reporter& reporter, ExitStatus& status) {
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const ScreenModule& m = *screens[i];
        // The stop is tested before each screen, so none is begun after it. Screens already
        // written stay written in the PBX, which is why the failure below lists both groups.
        if (!stop_requested() &&
            session.write_screen_blocks(image, m.blocks.save,
                                        m.after_save == AfterSave::written_notice)) {
            report.written(m);
            reporter.note("wrote " + std::string(screen_title(m)));
            continue;
        }
        status = transfer_failed(session, reporter, "writing " + std::string(screen_title(m)));
        // The failed screen counts as not written: with screens A, B and C and a failure at B, i
        // is 1, so first(1) is A and subspan(1) is B and C.
        reporter.error("screens written: " + titles(screens.first(i)) +
                       "; not written: " + titles(screens.subspan(i)));
        return false;
    }
    return true;
}

ExitStatus to_pbx(const ApplyOptions& o, const Settings& settings, ApplyReport& report,
                  Reporter& reporter) {
    // Refused before the line is opened: nothing of it would be written.
    if (!settings.refused.empty()) {
        report.refused({}, settings.refused);
        report.finish(false);
        return ExitStatus::setting_refused;
    }
    const auto plan = plan_from(o.pbx, reporter);
    if (!plan) return ExitStatus::usage;
    // Tested before connecting, so an empty settings file never opens the line.
    if (settings.settings.empty()) {
        reporter.note(o.settings + ": no settings: nothing to apply");
        report.finish(false);
        return ExitStatus::ok;
    }
    ExitStatus status = ExitStatus::ok;
    // On failure there is no session and `status` holds the reason. Once there is one, each way
    // out below has to log out.
    auto session = connect_to_pbx(*plan, o.pbx, reporter, status);
    if (!session) return status;
    const std::vector<const ScreenModule*> screens = named_screens(settings.settings);
    auto image = std::make_unique<SystemDataImage>();
    // Only the blocks that the named screens load are read into the new image; the rest of it
    // stays as constructed and does not stand for the PBX's data.
    if (!session->read_screen_blocks(*image, load_list_of(screens))) {
        status = transfer_failed(*session, reporter, "reading the screens' data");
        log_out(*session, reporter);
        return status;
    }
    const auto before = std::make_unique<SystemDataImage>(*image);
    const AppliedSettings applied = apply_settings(*image, settings.settings);
    // The reading refusals were dealt with before connecting, so only those of the screens are
    // left here.
    report.refused(applied.refused, {});
    if (!applied.refused.empty()) {
        log_out(*session, reporter);
        report.finish(false);
        return ExitStatus::setting_refused;
    }
    report.changes(find_differences(*before, *image));
    // A dry run skips the writing by short circuit. Otherwise only screens with a stored page are
    // sent, not all that were named. After a failure finish(false) still lists the screens written
    // before it.
    if (!o.dry_run && !write_screens(*session, *image, applied.stored, report, reporter, status)) {
        log_out(*session, reporter);
        report.finish(false);
        return status;
    }
    log_out(*session, reporter);
    // "applied" needs a real write: if all values were already in the data, `stored` is empty,
    // nothing was sent and it is false.
    report.finish(!o.dry_run && !applied.stored.empty());
    return ExitStatus::ok;
}

ExitStatus run(const ApplyOptions& o, Reporter& reporter) {
    const bool to_line = !o.pbx.line.line.empty();
    // Equal means both or neither were given: with --file and --line it is true == true, with none
    // false == false, and both are usage errors.
    if (to_line == o.file.has_value())
        return usage_error(reporter, "apply needs either --file FILE.DBD or --line LINE");
    if (to_line && o.out) return usage_error(reporter, "--out goes with --file");
    ExitStatus status = ExitStatus::ok;
    const auto settings = read_checked(o, reporter, status);
    if (!settings) return status;
    ApplyReport report(o, reporter);
    return to_line ? to_pbx(o, *settings, report, reporter)
                   : to_file(o, *settings, report, reporter);
}

Action define(CLI::App& command) {
    // Shared because the parser fills these fields after define() has returned and the action
    // reads them later still; the copy of `o` in the lambda keeps them alive.
    auto o = std::make_shared<ApplyOptions>();
    command
        .add_option("SETTINGS", o->settings,
                    "The settings, lines as show prints them (SCREEN, OBJECT, SETTING: VALUE), "
                    "or - for standard input")
        ->required();
    command.add_option("--file", o->file, "Apply to this database file")->option_text("FILE.DBD");
    command
        .add_option("--out", o->out,
                    "With --file: write the result to this database file instead of replacing "
                    "the one of --file")
        ->option_text("FILE.DBD");
    add_pbx_options(command, o->pbx);
    // Has to follow add_pbx_options, as get_option throws for an option not yet defined. run()
    // makes the either-or check instead.
    command.get_option("--line")->required(false);  // or --file
    command.add_flag("--dry-run", o->dry_run,
                     "Print the changes and write nothing (a PBX's data is still read)");
    command.add_flag("--json", o->json, "Print one JSON object");
    command.add_flag("--hide-password", o->hide_password,
                     "Print the system password (Miscellaneous) as ****, in the JSON too");
    return [o](Reporter& reporter) { return run(*o, reporter); };
}

}  // namespace

const Command apply_command = {
    "apply",
    "Type settings into the programming screens of a .DBD file or a PBX, with their checks",
    define,
};

}  // namespace e7700::ctl
