// SPDX-License-Identifier: MIT
// What backup-all shows while its sites run. On standard output, one summary line a site in
// the sites' order, each as soon as its site and those before it have ended (cron mails just
// these). On a terminal, beneath them, a progress line for each running site, redrawn in place
// and gone at the end; with --verbose, each site's messages as they come.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "cli/fleet_backup.h"

namespace e7700::ctl {

class FleetDisplay {
  public:
    // `progress_lines`: draw them on `err` (only sensible when it is a terminal).
    FleetDisplay(const std::vector<Site>& sites, std::FILE* out, std::FILE* err,
                 bool progress_lines, bool verbose);

    // The events of a run to show; they must not outlive the display.
    FleetEvents events();
    // Takes the progress lines away.
    void finish();

  private:
    enum class State { waiting, running, ended };
    struct Row {
        State state = State::waiting;
        std::string progress;  // "Reading system data [####      ]  40%"
        std::string summary;
    };

    void started(std::size_t site);
    void progress(std::size_t site, std::string_view label, int percent);
    void message(std::size_t site, std::string_view text);
    void ended(std::size_t site, const SiteOutcome& outcome);

    void erase_progress();
    void draw_progress();
    void print_summaries();

    const std::vector<Site>& sites_;
    std::FILE* out_;
    std::FILE* err_;
    bool progress_lines_;
    bool verbose_;
    std::vector<Row> rows_;
    std::size_t printed_ = 0;  // summary lines printed, in the sites' order
    int drawn_ = 0;            // progress lines on the terminal
    int notices_seen_ = 0;     // stop notices written before they were drawn
};

}  // namespace e7700::ctl
