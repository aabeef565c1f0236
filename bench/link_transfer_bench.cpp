// SPDX-License-Identifier: MIT
// Whole-system transfers of the tool's link against the e7700-pbxsim program over loopback
// TCP, on the real clock:
//  - paced at 9600 baud (the simulator paces what it sends; the tool's requests are paced here
//    the same way, as a wire would carry them): measured time / wire time of every byte
//    exchanged, for a whole read and a whole write (goal <= 1.01);
//  - unpaced: the time of a whole read and a whole write (goal: a read under 100 ms);
//  - the tool's turnaround from the last byte of a reply taken from the port to the first byte
//    of the next request handed to it, over the unpaced transfers (goal: median under 0.2 ms);
//  - through rfc2217: (the simulator as an RFC 2217 terminal server): a whole read paced at the
//    9600 baud the tool sets (goal <= 1.01 of the wire time), and unpaced against raw TCP
//    (goal: the telnet layer costs under 20 %).
// Usage: link_transfer_bench [--unpaced-only]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "link/block_transfer.h"
#include "measured_link.h"
#include "sysdata/image.h"

namespace {

using namespace e7700;
using namespace e7700::bench;

struct Transfer {
    double seconds = 0;
    std::size_t sent = 0, received = 0;
    bool ok = false;
    // Paced: how much later than the wire allows the replies began and ended, on average.
    double first_late_ms = 0, last_late_ms = 0;
};

// One connection to a fresh simulator; a whole read, then a whole write of what was read.
struct Session : MeasuredConnection {
    explicit Session(unsigned baud, LineKind kind = LineKind::tcp)
        : MeasuredConnection(baud, kind) {}
    Transfer run(bool write) {
        Transfer t;
        port_->start_counting();
        const auto start = Steady::now();
        t.ok = (write ? write_all_blocks(*link, image) : read_all_blocks(*link, image)) ==
               TransferResult::done;
        t.seconds = std::chrono::duration<double>(Steady::now() - start).count();
        port_->counting = false;
        t.sent = port_->sent;
        t.received = port_->received;
        if (baud_ != 0) {
            const Lateness l = lateness();
            t.first_late_ms = l.first_ms;
            t.last_late_ms = l.last_ms;
        }
        return t;
    }

    SystemDataImage image;
};

double wire_seconds(const Transfer& t, unsigned baud) {
    return static_cast<double>(t.sent + t.received) * 10.0 / baud;
}

void print_paced(const char* what, const Transfer& t) {
    const double wire = wire_seconds(t, kBaud);
    std::printf(
        "%-34s %s  %6zu bytes sent, %6zu received  %8.3f s, wire %8.3f s  ratio %.4f"
        "  (goal <= 1.01)\n",
        what, t.ok ? "ok    " : "FAILED", t.sent, t.received, t.seconds, wire, t.seconds / wire);
    std::printf("%-34s replies begin %.3f ms and end %.3f ms later than the wire allows (mean)\n",
                "", t.first_late_ms, t.last_late_ms);
}

void print_unpaced(const char* what, const Transfer& t, const char* goal) {
    std::printf("%-34s %s  %6zu bytes sent, %6zu received  %8.2f ms%s\n", what,
                t.ok ? "ok    " : "FAILED", t.sent, t.received, t.seconds * 1000, goal);
}

}  // namespace

int main(int argc, char** argv) {
    const bool unpaced_only = argc > 1 && std::strcmp(argv[1], "--unpaced-only") == 0;

    std::printf("Whole-system transfers against e7700-pbxsim over loopback TCP\n");
    Transfer raw_read;
    {
        Session s(0);
        if (!s.connected) {
            std::printf("could not connect to the simulator\n");
            return 1;
        }
        std::vector<Steady::duration> turnarounds;
        Transfer best_read, best_write;
        constexpr int kRounds = 5;
        for (int i = 0; i < kRounds; ++i) {
            const Transfer r = s.run(false);
            turnarounds.insert(turnarounds.end(), s.port_->turnarounds.begin(),
                               s.port_->turnarounds.end());
            const Transfer w = s.run(true);
            turnarounds.insert(turnarounds.end(), s.port_->turnarounds.begin(),
                               s.port_->turnarounds.end());
            if (i == 0 || r.seconds < best_read.seconds) best_read = r;
            if (i == 0 || w.seconds < best_write.seconds) best_write = w;
        }
        print_unpaced("unpaced whole read (best of 5)", best_read, "  (goal < 100 ms)");
        print_unpaced("unpaced whole write (best of 5)", best_write, "");
        raw_read = best_read;
        std::sort(turnarounds.begin(), turnarounds.end());
        auto us = [](Steady::duration d) {
            return std::chrono::duration<double, std::micro>(d).count();
        };
        if (!turnarounds.empty())
            std::printf(
                "turnaround reply -> next request    %zu samples: median %.1f us, 90%% %.1f us,"
                " max %.1f us  (goal: median < 200 us)\n",
                turnarounds.size(), us(turnarounds[turnarounds.size() / 2]),
                us(turnarounds[turnarounds.size() * 9 / 10]), us(turnarounds.back()));
    }
    {
        Session s(0, LineKind::rfc2217);
        if (!s.connected) {
            std::printf("could not connect to the simulator through RFC 2217\n");
            return 1;
        }
        Transfer best;
        for (int i = 0; i < 5; ++i) {
            const Transfer r = s.run(false);
            if (i == 0 || r.seconds < best.seconds) best = r;
        }
        print_unpaced("rfc2217: unpaced whole read (best)", best, "");
        std::printf("%-34s %.3f of raw TCP's  (goal < 1.20)\n", "",
                    best.seconds / raw_read.seconds);
    }
    if (unpaced_only) return 0;
    {
        Session s(kBaud, LineKind::rfc2217);
        if (!s.connected) {
            std::printf("could not connect to the simulator through RFC 2217\n");
            return 1;
        }
        print_paced("rfc2217: paced 9600 baud whole read", s.run(false));
    }
    {
        Session s(kBaud);
        if (!s.connected) {
            std::printf("could not connect to the paced simulator\n");
            return 1;
        }
        print_paced("paced 9600 baud: whole read", s.run(false));
        print_paced("paced 9600 baud: whole write", s.run(true));
    }
    return 0;
}
