// SPDX-License-Identifier: MIT
// The entry of every programming screen module in INTERACTIVE mode, against the e7700-pbxsim
// program paced at 9600 baud over loopback TCP, on the real clock: from the screen's start to
// its first key wait (the page, or the number prompt, shown), against the wire time of every byte
// exchanged meanwhile, which is the read of its load list (goal <= 1.01). F8 then leaves it.
// A screen read in under a second counts by the median of five entries.
// Usage: screen_entry_bench [first words of a screen's title, e.g. "Caller"]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/form_state.h"
#include "measured_link.h"
#include "screens/registry.h"
#include "screens/screen_module.h"
#include "sysdata/image.h"

namespace {

using namespace e7700;
using namespace e7700::bench;

// Whether a frame shows a screen: the title row drawn (the entry read leaves it blank).
bool title_shown(const CellGrid& cells) {
    for (int c = 0; c < kScreenColumns / 2; ++c)
        if (cells[static_cast<std::size_t>(c)].ch != ' ') return true;
    return false;
}

struct Entry {
    double seconds = 0;
    std::size_t sent = 0, received = 0;
    bool ok = false;
    // How much of the time the PBX's replies took beyond the wire, in all: the simulator's and
    // the system's share, not the tool's.
    double replies_late_ms = 0;
    // From the last byte of the last reply to the screen shown: the tool's fill and draw.
    double shown_after_ms = 0;
};

// One connection for every screen: each is entered, timed up to its first frame with a title,
// and left with F8.
class EntrySession {
  public:
    EntrySession()
        : connection_(
              kBaud, LineKind::tcp, [this](const CellGrid& cells) { on_present(cells); },
              [this]() -> std::optional<KeyCode> {
                  if (!entered_ || left_) return std::nullopt;
                  left_ = true;
                  return KEY_F8;
              }) {}

    bool connected() const { return connection_.connected; }

    Entry enter(const ScreenModule& module) {
        MeasuredPort& port = *connection_.port_;
        connection_.console.screen.clear_screen();
        entered_ = left_ = false;
        port.start_counting();
        start_ = Steady::now();
        ScreenContext context{connection_.console, forms_, image_, *connection_.link,
                              LinkState::rs232c};
        const ScreenResult result = run_screen(context, module);
        Entry e;
        e.ok = result == ScreenResult::left && entered_;
        e.seconds = std::chrono::duration<double>(entry_end_ - start_).count();
        e.sent = sent_;
        e.received = received_;
        e.replies_late_ms = replies_late_ms_;
        e.shown_after_ms = shown_after_ms_;
        return e;
    }

  private:
    void on_present(const CellGrid& cells) {
        if (entered_ || connection_.port_ == nullptr || !title_shown(cells)) return;
        entry_end_ = Steady::now();
        MeasuredPort& port = *connection_.port_;
        port.counting = false;
        sent_ = port.sent;
        received_ = port.received;
        std::size_t replies = 0;
        for (const MeasuredPort::Exchange& x : port.exchanges) replies += x.rx > 0 ? 1 : 0;
        replies_late_ms_ = connection_.lateness().last_ms * static_cast<double>(replies);
        shown_after_ms_ =
            port.exchanges.empty()
                ? 0
                : std::chrono::duration<double, std::milli>(entry_end_ - port.exchanges.back().last)
                      .count();
        entered_ = true;
    }

    // Before the connection, which presents frames while it logs in.
    Steady::time_point start_, entry_end_;
    std::size_t sent_ = 0, received_ = 0;
    double replies_late_ms_ = 0, shown_after_ms_ = 0;
    bool entered_ = false, left_ = false;
    FormState forms_;
    SystemDataImage image_;
    MeasuredConnection connection_;
};

}  // namespace

// A screen read in under a second is entered five times and the median entry taken: one
// scheduling delay of a busy machine is a large share of a few short exchanges.
Entry median_entry(EntrySession& session, const ScreenModule& module) {
    std::vector<Entry> entries{session.enter(module)};
    if (entries[0].ok && entries[0].seconds < 1.0)
        while (entries.size() < 5) entries.push_back(session.enter(module));
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.seconds < b.seconds; });
    return entries[entries.size() / 2];
}

int main(int argc, char** argv) {
    const std::string_view only = argc > 1 ? argv[1] : "";
    EntrySession session;
    if (!session.connected()) {
        std::printf("could not connect to the paced simulator\n");
        return 1;
    }
    std::printf("Entry of every screen in INTERACTIVE mode, e7700-pbxsim paced at %u baud\n",
                kBaud);
    double worst = 0;
    for (const ScreenModule* module : screen_modules()) {
        const std::string_view title = module->screen.items[0].text;
        if (!title.starts_with(only)) continue;
        const Entry e = median_entry(session, *module);
        const double wire = static_cast<double>(e.sent + e.received) * 10.0 / kBaud;
        const double ratio = wire > 0 ? e.seconds / wire : 0;
        if (ratio > worst) worst = ratio;
        std::printf(
            "%-30.*s %s %5zu bytes sent, %5zu received  %7.3f s, wire %7.3f s  ratio %.4f"
            "  (replies late %.1f ms in all, shown %.2f ms after the last)\n",
            static_cast<int>(title.size()), title.data(), e.ok ? "ok    " : "FAILED", e.sent,
            e.received, e.seconds, wire, ratio, e.replies_late_ms, e.shown_after_ms);
    }
    std::printf("worst ratio %.4f  (goal <= 1.01)\n", worst);
    return 0;
}
