// SPDX-License-Identifier: MIT
#include "cli/fleet_summary.h"

namespace e7700::ctl {
namespace {

// The differences a summary line lists; the others are in the history.
constexpr std::size_t kListed = 3;
// The longest commit subject that git tools show whole.
constexpr std::size_t kSubjectLength = 72;

// Joins a number with its word: 1 gives "1 field", while 0 and 3 take the plural.
std::string counted(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "3 fields", "the configuration, 1 field, 2 blocks".
std::string what_changed(const Differences& d) {
    // Starts with the configuration, if that differs, and appends the counts, with a comma only
    // where something stands before. The text is empty for equal data; both callers ask only for
    // changed sites.
    std::string text = d.configuration ? "the configuration" : "";
    const auto add = [&](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
    if (!d.fields.empty()) add(counted(d.fields.size(), "field", "fields"));
    if (!d.blocks.empty()) add(counted(d.blocks.size(), "block", "blocks"));
    return text;
}

// The site's own message says why ("cannot open the line on tcp:ts1:4001 (...): Connection
// refused"): the status alone would not tell a refused connection from a time-out or a missing
// device, and cron's mail holds nothing else.
std::string failure(const SiteOutcome& outcome) {
    // An interrupted site gets the plain word even if its session left a message. Without a
    // message the status speaks: "wrong password (exit 5)".
    const bool told = !outcome.reason.empty() && outcome.status != ExitStatus::interrupted;
    return (told ? outcome.reason : std::string(describe(outcome.status))) + " (exit " +
           std::to_string(exit_code(outcome.status)) + ")";
}

// Builds the commit's first line, with names if they fit and with counts if not. Sites and
// outcomes are matched by index, so there must be an outcome for every site.
std::string subject(const std::vector<Site>& sites, const std::vector<SiteOutcome>& outcomes) {
    std::vector<std::string> changed, added;
    for (std::size_t i = 0; i < sites.size(); ++i) {
        if (outcomes[i].result == SiteResult::changed) changed.push_back(sites[i].name);
        if (outcomes[i].result == SiteResult::added) added.push_back(sites[i].name);
    }
    const auto names = [](const std::vector<std::string>& list) {
        std::string text;
        for (const std::string& name : list) text += (text.empty() ? "" : ", ") + name;
        return text;
    };
    // With hq and depot changed and branch-7 added this becomes "changed hq, depot; new branch-7";
    // with additions alone it starts at "new".
    std::string named;
    if (!changed.empty()) named = "changed " + names(changed);
    if (!added.empty()) named += (named.empty() ? "new " : "; new ") + names(added);
    // Nothing changed and nothing added, as when all sites are unchanged or failed. This short
    // text fits the limit, so the counts further down are reached only with at least one name to
    // count.
    if (named.empty()) named = "backups";
    const std::string text = "backup-all: " + named;
    if (text.size() <= kSubjectLength) return text;
    // The names made the line too long, so it says how many instead: "backup-all: 12 sites
    // changed, 3 new".
    std::string counts;
    if (!changed.empty()) counts = counted(changed.size(), "site changed", "sites changed");
    if (!added.empty())
        counts += (counts.empty() ? "" : ", ") + counted(added.size(), "new", "new");
    return "backup-all: " + counts;
}

}  // namespace

std::string summary_line(const Site& site, const SiteOutcome& outcome) {
    const std::string name = site.name + ": ";
    switch (outcome.result) {
        case SiteResult::unchanged:
            return name + "unchanged";
        case SiteResult::added:
            return name + "new";
        case SiteResult::failed:
            return name + "failed: " + failure(outcome);
        case SiteResult::changed:
            break;
    }
    // The flag hides the system password, as these lines go to mail and terminals.
    const std::vector<std::string> lines = difference_lines(outcome.differences, true);
    std::string listed;
    for (std::size_t i = 0; i < lines.size() && i < kListed; ++i)
        listed += (i == 0 ? "" : "; ") + lines[i];
    // With 5 differences the first three are listed and the ellipsis marks the rest; the counts in
    // front of the parenthesis still cover all 5.
    if (lines.size() > kListed) listed += "; …";
    return name + "changed: " + what_changed(outcome.differences) + " (" + listed + ")";
}

std::string commit_message(const std::vector<Site>& sites,
                           const std::vector<SiteOutcome>& outcomes) {
    // Each section below begins with a line break of its own, which leaves the blank line that git
    // expects between subject and body.
    std::string message = subject(sites, outcomes) + "\n";
    // Collected apart, so that the failed sites follow all the others under one heading whatever
    // their place in the list.
    std::string failed;
    for (std::size_t i = 0; i < sites.size(); ++i) {
        const SiteOutcome& o = outcomes[i];
        if (o.result == SiteResult::added) message += "\n" + sites[i].name + ": new\n";
        if (o.result == SiteResult::failed)
            failed += "  " + sites[i].name + ": " + failure(o) + "\n";
        // Unchanged sites leave no trace in the message; new and failed ones have been dealt with
        // above.
        if (o.result != SiteResult::changed) continue;
        message += "\n" + sites[i].name + ": " + what_changed(o.differences) + "\n";
        // Lists every difference, without the limit that the summary line has.
        for (const std::string& line : difference_lines(o.differences, true))
            message += "  " + line + "\n";
    }
    if (!failed.empty()) message += "\nNot backed up (the last backup stays):\n" + failed;
    return message;
}

}  // namespace e7700::ctl
