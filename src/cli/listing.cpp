// SPDX-License-Identifier: MIT
// listing: a .DBD file as its ASCII listing, byte for byte what Disk File Management's ASCII
// conversion writes, on standard output or into a file.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <memory>
#include <optional>

#include "cli/command.h"
#include "cli/database_input.h"
#include "cli/output_file.h"
#include "cli/stop_request.h"
#include "files/listing.h"
#include "screens/registry.h"
#include "screens/system/miscellaneous.h"

namespace e7700::ctl {
namespace {

// Turns a database file into its text listing in a single pass. define() binds the arguments to a
// ListingOptions and returns the action that later calls run(). There the database is read whole
// into memory, rendered into the temporary of an OutputFile, and put in place by commit(). A
// return before commit() leaves the named file untouched, because the temporary goes away with the
// OutputFile.
struct ListingOptions {
    std::string file;
    std::optional<std::filesystem::path> output;
    int page_length = kShortestListingPage;
    bool raw = false;
    bool hide_password = false;
};

ExitStatus run(const ListingOptions& o, Reporter& reporter) {
    const auto input = read_complete_database(o.file, reporter);
    if (!input) return ExitStatus::cannot_read;
    // Changes the image in memory and must come before the rendering, which reads the password
    // from that same image.
    if (o.hide_password) hide_system_password(*input->image);
    std::string error;
    auto out = OutputFile::create(o.output, error);
    if (!out) {
        reporter.error(error);
        return ExitStatus::cannot_write;
    }
    // The writer is given the temporary's path, not the user's, so a half-written listing never
    // stands under the requested name.
    if (!write_ascii_listing({out->path(), o.page_length}, *input->image, screen_listing())) {
        reporter.error((o.output ? o.output->string() : std::string("the listing")) +
                       ": cannot be written");
        return ExitStatus::cannot_write;
    }
    // The last point at which a stop can still be honoured with nothing replaced or printed.
    if (stop_requested()) {
        reporter.error("interrupted; " + (o.output ? o.output->string() + " is as it was"
                                                   : std::string("nothing written")));
        return ExitStatus::interrupted;
    }
    // A terminal shows the glyphs; a file or a pipe gets the listing's own bytes.
    const bool for_terminal = !o.output && !o.raw && ::isatty(STDOUT_FILENO) == 1;
    if (!out->commit(error,
                     for_terminal ? OutputFile::Copy::terminal_text : OutputFile::Copy::bytes)) {
        // An empty error means the reader of a pipe left early: no message then, but the status is
        // still a failure.
        if (!error.empty()) reporter.error(error);
        return ExitStatus::cannot_write;
    }
    return ExitStatus::ok;
}

Action define(CLI::App& command) {
    // CLI11 keeps references to these fields and fills them in after define() has returned, so
    // they live on the heap; the returned action holds the pointer that keeps them alive until
    // run().
    auto o = std::make_shared<ListingOptions>();
    command.add_option("FILE", o->file, "The database file, SITE.DBD")->required();
    command
        .add_option("-o,--output", o->output,
                    "Write the listing to FILE (replaced once complete) instead of standard "
                    "output")
        ->option_text("FILE");
    command.add_option("--page-length", o->page_length, "Lines per page, 25 to 99 (default 25)")
        ->check(CLI::Range(kShortestListingPage, kLongestListingPage))
        ->option_text("N");
    command.add_flag("--hide-password", o->hide_password,
                     "List the system password (Miscellaneous) as ****");
    command.add_flag("--raw", o->raw,
                     "On a terminal too, the listing's own bytes (code page 437, CR LF) rather "
                     "than its text in UTF-8");
    return [o](Reporter& reporter) { return run(*o, reporter); };
}

}  // namespace

const Command listing_command = {
    "listing",
    "Write the ASCII listing of a .DBD file (the screens as text, lines ending CR LF)",
    define,
};

}  // namespace e7700::ctl
