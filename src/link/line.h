// SPDX-License-Identifier: MIT
// The serial line: opening and closing a COM port, bytes and text lines with time-outs, the
// modem-status tests. Ports are COM port indexes (0 = COM1). An index without a port behaves as
// a port that cannot be opened.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "link/link.h"

namespace e7700 {

// Up to three attempts; a port found open is closed and opened again. >= 0 open, else the
// kit's failure code (OpenResult). Once open: XON/XOFF on, RTS and DTR raised, buffers empty.
int open_line(Link& link, int port, const LineSettings& settings);
// RTS and DTR dropped, the port released.
void close_line(Link& link, int port);
void flush_line(Link& link, int port);
// From now until the port is closed 0x11 and 0x13 are data.
void flow_control_off(Link& link, int port);

bool put_byte(Link& link, int port, std::uint8_t byte);
void put_bytes(Link& link, int port, std::span<const std::uint8_t> bytes);
std::optional<std::uint8_t> get_byte(Link& link, int port);
std::optional<std::uint8_t> get_byte_wait(Link& link, int port, std::uint16_t ticks);

// The text, then CR (and LF for CR+LF); true once the transmit buffer has emptied (within about
// ten seconds). `secret` keeps the text out of the trace.
bool send_text_line(Link& link, int port, std::string_view text, NlMode nl, bool secret = false);
// One line into `buffer` (1023 characters at most) within an idle budget of `seconds`;
// true when at least one character was stored (an empty line counts as none).
bool read_text_line(Link& link, int port, int seconds, std::span<char> buffer, NlMode nl);
// The same into link.line_buffer.
bool read_text_line(Link& link, int port, int seconds, NlMode nl);

void send_break(Link& link, int port, std::uint8_t ticks);
// The line is read again after a short wait (DSR 4 ticks, carrier 54 ticks) before it counts
// as off.
bool dsr_present(Link& link, int port);
bool carrier_present(Link& link, int port);
// When something was received: one line of it (CR LF ends it, 1 s idle budget), consumed;
// true when it says "NO CARRIER" anywhere.
bool no_carrier_pending(Link& link, int port);

// The budget that stands for "while the clock's seconds value changes fewer than n times":
// between n - 1 and n seconds; the middle of it, so that the wait is one poll.
Nanos seconds_changes_budget(int n);

}  // namespace e7700
