// SPDX-License-Identifier: MIT
// The tool's link layer on a virtual clock with nobody at the keyboard, COM1 a loopback line
// whose far end is the fuzz input.
#pragma once

#include <filesystem>

#include "console/console.h"
#include "fuzz/support/fuzzed_peer.h"
#include "link/link.h"
#include "platform/clock.h"
#include "platform/headless_terminal.h"

namespace e7700::fuzz {

// A directory of its own for the console's files, made once per process.
std::filesystem::path work_directory();

struct ToolOnLine {
    explicit ToolOnLine(FuzzInput& input, HeadlessTerminal::KeySource keys = {})
        : terminal(clock, {}, std::move(keys)), peer(input) {
        line.set_peer(&peer);
        ports.attach(0, line.make_port());
    }
    // COM1 open and on-line, as a connection leaves it.
    void go_on_line(LinkState state, NlMode nl, std::uint32_t baud) {
        ports.at(0)->open({.baud = baud});
        link.record_connection(state, 0, nl, baud, state == LinkState::modem);
    }

    VirtualClock clock;
    HeadlessTerminal terminal;
    Console console{terminal, clock, work_directory()};
    LoopbackLine line{clock};
    FuzzedPeer peer;
    ComPorts ports;
    Link link{console, ports};
};

}  // namespace e7700::fuzz
