// SPDX-License-Identifier: MIT
#include "cli/fleet_backup.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "cli/site_backup.h"
#include "cli/stop_request.h"
#include "files/database_file.h"

namespace e7700::ctl {
namespace {

// The backup a new one replaces, when a complete one is there.
std::unique_ptr<SystemDataImage> previous_backup(const std::filesystem::path& file) {
    std::error_code ec;
    // The overload with an error code does not throw: a missing file or an unreadable folder just
    // counts as no previous backup. An exception leaving a worker thread would end the program.
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    auto image = std::make_unique<SystemDataImage>();
    // A file that does not load counts as no backup either, so its site is reported as added, not
    // as changed.
    if (!succeeded(load_database_file(*image, file))) return nullptr;
    return image;
}

// One run over the sites. The workers share next_, from which each takes the index of its next
// site, and each writes only the outcome of the site it took; the events go through tell(). The
// sites, the folder and the events are held by reference and must outlive the run.
class FleetRun {
  public:
    FleetRun(const std::vector<Site>& sites, const std::filesystem::path& folder, bool verbose,
             const FleetEvents& events)
        : sites_(sites),
          folder_(folder),
          verbose_(verbose),
          events_(events),
          outcomes_(sites.size()) {}

    std::vector<SiteOutcome> run(int jobs) {
        // At least one worker and no more than there are sites: 8 jobs for 3 sites start 3
        // threads, 0 jobs count as 1, and an empty list starts none.
        const std::size_t workers =
            std::min<std::size_t>(sites_.size(), static_cast<std::size_t>(std::max(jobs, 1)));
        std::vector<std::jthread> threads;
        for (std::size_t i = 0; i < workers; ++i) threads.emplace_back([this] { work(); });
        // The joining must come before the outcomes are moved out, since the workers write into
        // them until they end.
        threads.clear();  // joins them
        // Leaves the member emptied, so an object serves for one run only.
        return std::move(outcomes_);
    }

  private:
    void work() {
        // The atomic increment hands out each index once, whichever worker asks; a worker ends
        // when it draws an index past the last site.
        for (std::size_t site = next_++; site < sites_.size(); site = next_++) {
            tell([&] { events_.started(site); });
            // Needs no lock: the vector keeps its size during the run and no other worker has this
            // index.
            outcomes_[site] = back_up_site(site);
            tell([&] { events_.ended(site, outcomes_[site]); });
        }
    }

    SiteOutcome back_up_site(std::size_t index) {
        const Site& site = sites_[index];
        SiteOutcome outcome;
        // After a stop the remaining sites still pass through here, with their started and ended
        // events, but are not called.
        if (stop_requested()) {
            outcome.status = ExitStatus::interrupted;
            return outcome;
        }
        const std::filesystem::path file = backup_file(folder_, site);
        // Must be loaded before back_up, which writes to the same path.
        const auto previous = previous_backup(file);
        BackupSettings settings = site.settings;
        settings.pbx.prompt = PasswordPrompt::never;
        // No percentage equals -1, so the first report is passed on even at 0%.
        int percent = -1;
        Reporter reporter(
            ReportSinks{[&](std::string_view text) { tell([&] { events_.message(index, text); }); },
                        [&](std::string_view label, std::uint32_t done, std::uint32_t total) {
                            // A total of 0 would divide by zero. The factor 100ull makes the
                            // product 64 bits wide: 50,000,000 done gives 5,000,000,000, too much
                            // for 32 bits.
                            const int now =
                                total == 0 ? 0 : static_cast<int>(done * 100ull / total);
                            if (now == percent) return;
                            percent = now;
                            tell([&] { events_.progress(index, label, std::min(now, 100)); });
                        }},
            verbose_);
        auto image = std::make_unique<SystemDataImage>();
        outcome.status = back_up(site.plan, settings, file, *image, reporter);
        // The result keeps its initial value, failed.
        if (outcome.status != ExitStatus::ok) {
            outcome.reason = reporter.first_error();
            return outcome;
        }
        if (!previous) {
            outcome.result = SiteResult::added;
            return outcome;
        }
        outcome.differences = find_differences(*previous, *image);
        outcome.result = outcome.differences.empty() ? SiteResult::unchanged : SiteResult::changed;
        return outcome;
    }

    // One event at a time, whichever thread it comes from.
    template <typename Call>
    void tell(Call call) {
        // The mutex is not recursive, so an event's function must not lead to another tell();
        // while it runs, the other sites' events wait.
        const std::lock_guard lock(events_mutex_);
        call();
    }

    const std::vector<Site>& sites_;
    const std::filesystem::path& folder_;
    bool verbose_;
    const FleetEvents& events_;
    std::vector<SiteOutcome> outcomes_;
    std::atomic<std::size_t> next_{0};
    std::mutex events_mutex_;
};

}  // namespace

std::filesystem::path backup_file(const std::filesystem::path& folder, const Site& site) {
    return folder / (site.name + ".DBD");
}

std::vector<SiteOutcome> back_up_sites(const std::vector<Site>& sites,
                                       const std::filesystem::path& folder, int jobs, bool verbose,
                                       const FleetEvents& events) {
    FleetRun run(sites, folder, verbose, events);
    return run.run(jobs);
}

}  // namespace e7700::ctl
