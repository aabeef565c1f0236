// SPDX-License-Identifier: MIT
#include "link/modem.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "console/clock_services.h"
#include "console/keyboard.h"
#include "link/line.h"

namespace e7700 {
namespace {

constexpr int kAttempts = 3;
constexpr std::uint16_t kOkWaitTicks = 90;
constexpr std::uint16_t kAfterOkTicks = 9;
constexpr std::uint16_t kGuardTicks = 36;
constexpr std::size_t kOkLineKept = 39;
constexpr KeyCode kAbortKey = 0x4200;  // F8 as the link layer reads it
constexpr int kBytesPerLook = 256;

// F8 typed: taken and reported. Other keys waiting are dropped.
bool abort_key_typed(Link& link) {
    bool abort = false;
    // The loop goes on after F8 is found, so the keys already waiting are used up and do not reach
    // whatever reads the keyboard next.
    while (key_waiting(link.console))
        if (kit_read_key(link.console) == kAbortKey) abort = true;
    return abort;
}

enum class ModemRead { line, timed_out, aborted };

// One modem line (CR ends it, LF is skipped, at most `keep` characters are kept) into `out`,
// before `deadline`. Keys are looked at once a tick, so F8 ends the wait.
ModemRead read_modem_line(Link& link, int port, Nanos deadline, std::size_t keep,
                          std::string& out) {
    // The deadline is a point in time, not a duration, so a caller that reads several lines passes
    // the same one each time. A line cut off by time-out or F8 stays in `out` until the next call
    // clears it.
    out.clear();
    SerialPort* p = link.port(port);
    Clock& clock = link.console.clock;
    for (;;) {
        if (p) {
            // A modem that never stops talking still cannot hold the wait past its deadline.
            for (int n = 0; n < kBytesPerLook; ++n) {
                const auto b = p->get_byte();
                if (!b) break;
                if (*b == '\r') {
                    link.trace.line_received(port, out);
                    return ModemRead::line;
                }
                if (*b != '\n' && out.size() < keep) out.push_back(static_cast<char>(*b));
            }
        }
        if (abort_key_typed(link)) {
            link.trace.note(port, "F8 during the wait for the modem");
            return ModemRead::aborted;
        }
        const Nanos now = clock.now();
        if (now >= deadline) return ModemRead::timed_out;
        // Waits until the next tick or the deadline, whichever comes first. Without a port it
        // sleeps for the same slice, so F8 and the deadline still count.
        const Nanos slice = std::min(deadline, ticks_from(now, 1));
        if (p)
            p->wait_readable(slice);
        else
            clock.sleep_until(slice);
    }
}

bool send_raw(Link& link, int port, std::string_view text, bool with_cr) {
    SerialPort* p = link.port(port);
    if (!p) return false;
    link.trace.line_sent(port, with_cr ? std::string(text) + "\r" : std::string(text));
    for (char c : text)
        if (!p->put_byte(static_cast<std::uint8_t>(c))) return false;
    return !with_cr || p->put_byte('\r');
}

// A Hayes command: the text and CR, then (in wait mode) the wait for "OK".
bool hayes_command(Link& link, int port, std::string_view text) {
    if (!send_raw(link, port, text, true)) return false;
    if (!link.hayes_wait_mode) return true;
    const Nanos deadline = ticks_from(link.console.clock.now(), kOkWaitTicks);
    std::string answer;
    // Lines other than "OK" are passed over under the one deadline: CR LF OK CR LF reads as an
    // empty line, then "OK". An "ERROR" does not end the wait early.
    for (;;) {
        const ModemRead r = read_modem_line(link, port, deadline, kOkLineKept, answer);
        if (r != ModemRead::line) return false;
        if (answer == "OK") break;
    }
    wait_ticks(link.console, kAfterOkTicks);
    return true;
}

std::string_view standard_command(ModemInterface interface) {
    return interface == ModemInterface::ccitt_v21 || interface == ModemInterface::ccitt_v22
               ? "ATB0"
               : "ATB1";
}

bool blank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

std::string_view dial_prefix(DialMode mode) {
    switch (mode) {
        case DialMode::tone:
            return "ATDT";
        case DialMode::pulse:
            return "ATDP";
        case DialMode::plain:
            break;
    }
    return "ATD";
}

}  // namespace

bool modem_init(Link& link, int port, ModemInterface interface, NlMode nl,
                std::string_view init_text) {
    // A command the modem did not answer "OK" ends the attempt, and says why.
    const auto answered = [&](std::string_view command) {
        if (hayes_command(link, port, command)) return true;
        link.record_failure(port, "no \"OK\" from the modem to " + std::string(command));
        return false;
    };
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        link.hayes_wait_mode = true;
        if (!answered("ATZ")) continue;
        if (!answered("ATE0V1X0S10=30S12=50")) continue;
        // The answers to these three do not matter: not every modem knows them.
        hayes_command(link, port, "AT\\N0");
        hayes_command(link, port, "AT&C1");
        hayes_command(link, port, nl == NlMode::cr_lf ? "ATS4=10" : "ATS4=0");
        if (!answered(standard_command(interface))) return false;
        if (!blank(init_text) && !answered(init_text)) return false;
        return true;
    }
    return false;
}

bool modem_dial(Link& link, int port, DialMode mode, std::string_view dial_text) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const bool sent =
            blank(dial_text)
                ? send_raw(link, port, "ATD", true)
                : send_raw(link, port, std::string(dial_prefix(mode)) + std::string(dial_text),
                           true);
        if (sent) return true;
    }
    return false;
}

bool modem_wait_connect(Link& link, int port, int seconds) {
    const Nanos deadline =
        ticks_from(link.console.clock.now(), static_cast<std::uint64_t>(seconds) * kTicksPerSecond);
    const auto no_connect = [&] {
        link.record_failure(port,
                            "no CONNECT from the modem within " + std::to_string(seconds) + " s");
        return false;
    };
    std::string line;
    while (link.console.clock.now() < deadline) {
        const ModemRead read = read_modem_line(link, port, deadline, kLinkBufferSize - 1, line);
        if (read == ModemRead::timed_out) return no_connect();
        if (read != ModemRead::line) return false;
        std::snprintf(link.line_buffer.data(), link.line_buffer.size(), "%s", line.c_str());
        for (std::size_t i = 0; i < kModemResults.size(); ++i) {
            if (!line.starts_with(kModemResults[i])) continue;
            if (i == 0) return true;
            link.record_failure(port, "the modem answered " + std::string(kModemResults[i]));
            return false;
        }
    }
    return no_connect();
}

void modem_escape_hangup(Link& link, int port) {
    link.stop_carrier_watch();  // the call ends on purpose from here
    wait_ticks(link.console, kGuardTicks);
    // A Hayes modem takes "+++" as the escape only with silence before and after it, hence the two
    // pauses and no CR.
    send_raw(link, port, "+++", false);
    wait_ticks(link.console, kGuardTicks);
    hayes_command(link, port, "ATH0");
}

void modem_reset_close(Link& link, int port) {
    link.stop_carrier_watch();
    // Without DSR no modem is there to answer (a terminal server's connection closed, a modem
    // switched off or unplugged): the tries would only hold the screen for some 20 seconds.
    const int attempts = dsr_present(link, port) ? kAttempts : 0;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (hayes_command(link, port, "ATZ")) break;
        if (SerialPort* p = link.port(port)) p->set_dtr(false);
        wait_ticks(link.console, kGuardTicks);
        if (SerialPort* p = link.port(port)) p->set_dtr(true);
    }
    close_line(link, port);
}

}  // namespace e7700
