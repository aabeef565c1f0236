// SPDX-License-Identifier: MIT
#include "cli/fleet_display.h"

#include <sys/ioctl.h>

#include <algorithm>

#include "cli/fleet_summary.h"
#include "cli/stop_request.h"

namespace e7700::ctl {
namespace {

// Shows a run of many backups as finished summary lines on one stream and, beneath them, redrawn
// progress lines on another. Each event updates its site's row, takes the progress lines away,
// writes what is to stay and draws the progress lines again. The count of lines drawn ties the
// erasing to the drawing, so other output between the two would upset it unless it is counted as
// the stop notices are. The handlers take no lock and rely on the events coming one at a time.
constexpr int kBarWidth = 20;
constexpr int kDefaultWidth = 80;

// The terminal's width; a line as wide would wrap and spoil the redrawing.
int columns(std::FILE* terminal) {
    winsize size{};
    // The call fails when the stream is no terminal, and a terminal may report 0 columns when it
    // does not know its size; both get the default width.
    if (::ioctl(fileno(terminal), TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return kDefaultWidth;
}

std::string bar(std::string_view label, int percent) {
    // Rounds down: 40% fills 8 of the 20 places and 99% fills 19, so the bar is full only at 100%.
    // The percentage must lie within 0 to 100, or one of the two lengths below turns negative and
    // becomes a huge size.
    const int filled = percent * kBarWidth / 100;
    char number[8];
    std::snprintf(number, sizeof number, "%3d%%", percent);
    return std::string(label) + " [" + std::string(static_cast<std::size_t>(filled), '#') +
           std::string(static_cast<std::size_t>(kBarWidth - filled), ' ') + "] " + number;
}

}  // namespace

FleetDisplay::FleetDisplay(const std::vector<Site>& sites, std::FILE* out, std::FILE* err,
                           bool progress_lines, bool verbose)
    : sites_(sites),
      out_(out),
      err_(err),
      progress_lines_(progress_lines),
      verbose_(verbose),
      rows_(sites.size()) {}

FleetEvents FleetDisplay::events() {
    // The order of the functions must match the order of the members of FleetEvents, which are
    // filled by position.
    return {
        [this](std::size_t site) { started(site); },
        [this](std::size_t site, std::string_view label, int percent) {
            progress(site, label, percent);
        },
        [this](std::size_t site, std::string_view text) { message(site, text); },
        [this](std::size_t site, const SiteOutcome& outcome) { ended(site, outcome); },
    };
}

void FleetDisplay::finish() {
    erase_progress();
}

void FleetDisplay::started(std::size_t site) {
    rows_[site].state = State::running;
    // Stands in the line until the site's first progress report replaces it.
    rows_[site].progress = "connecting";
    erase_progress();
    draw_progress();
}

void FleetDisplay::progress(std::size_t site, std::string_view label, int percent) {
    rows_[site].progress = bar(label, percent);
    erase_progress();
    draw_progress();
}

void FleetDisplay::message(std::size_t site, std::string_view text) {
    // Without --verbose the text is dropped here; a failed site's first error still reaches the
    // summary line through its outcome.
    if (!verbose_) return;
    erase_progress();
    // A string_view need not end in a zero byte, so its length goes along as the precision.
    std::fprintf(err_, "e7700ctl: %s: %.*s\n", sites_[site].name.c_str(),
                 static_cast<int>(text.size()), text.data());
    std::fflush(err_);
    draw_progress();
}

void FleetDisplay::ended(std::size_t site, const SiteOutcome& outcome) {
    rows_[site].state = State::ended;
    rows_[site].summary = summary_line(sites_[site], outcome);
    erase_progress();
    // Comes between erasing and drawing so that the summaries stand above the progress lines. It
    // flushes its own stream before the other one is written to, which keeps the two in order on a
    // shared terminal.
    print_summaries();
    draw_progress();
}

void FleetDisplay::erase_progress() {
    // Also the way out when progress lines are switched off, since nothing is ever counted as
    // drawn then.
    if (drawn_ == 0) return;
    // A stop's notice written since the lines were drawn stands below them: it goes up with
    // them and is written again above the lines to come.
    const int notices = stop_notices_written() - notices_seen_;
    // With 3 progress lines and 1 notice below them the cursor goes up 4 lines, then to the first
    // column.
    std::fprintf(err_, "\033[%dA\r\033[J", drawn_ + notices);  // up to the first, clear below
    if (notices > 0)
        std::fprintf(err_, "%.*s\n", static_cast<int>(stop_notice().size()), stop_notice().data());
    std::fflush(err_);
    drawn_ = 0;
}

void FleetDisplay::draw_progress() {
    if (!progress_lines_) return;
    // Taken before the first line is written, so that erase_progress counts only later notices.
    notices_seen_ = stop_notices_written();
    // One column less than the terminal has, yet at least 1. Each row must fit on one terminal
    // line, because drawn_ counts rows.
    const auto width = static_cast<std::size_t>(std::max(columns(err_) - 1, 1));
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].state != State::running) continue;
        const std::string line = sites_[i].name + ": " + rows_[i].progress;
        std::fprintf(err_, "%s\n", line.substr(0, width).c_str());
        ++drawn_;
    }
    std::fflush(err_);
}

void FleetDisplay::print_summaries() {
    // Stops at the first site that has not ended. If the second site ends before the first,
    // nothing is printed; once the first ends, both lines come out together.
    while (printed_ < rows_.size() && rows_[printed_].state == State::ended)
        std::fprintf(out_, "%s\n", rows_[printed_++].summary.c_str());
    std::fflush(out_);
}

}  // namespace e7700::ctl
