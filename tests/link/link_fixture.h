// SPDX-License-Identifier: MIT
// A link on a loopback line as COM1, on the console fixture's virtual clock.
#pragma once

#include "link/link.h"
#include "platform/serial_loopback.h"
#include "support/console_fixture.h"

namespace e7700::testing {

class LinkTest : public ConsoleTest {
  protected:
    LinkTest() { ports.attach(0, line.make_port()); }

    // Opens COM1 as a connection would leave it: open, flow control off, on-line.
    void go_on_line(LinkState state = LinkState::rs232c, NlMode nl = NlMode::cr_lf) {
        ports.at(0)->open({});
        link.record_connection(state, 0, nl, 9600, state == LinkState::modem);
    }

    LoopbackLine line{clock};
    ComPorts ports;
    Link link{console, ports};
};

}  // namespace e7700::testing
