// SPDX-License-Identifier: MIT
// The far end of a loopback line played by the fuzz input: whenever the tool has sent
// something, the next piece of the input is what comes back. A piece is
//
//   flags   bits 0-5: delay in tenths of a second (0-6.3 s, past every reply time-out)
//           bit 6: the status lines (DSR, DCD) drop as the piece is sent (a pulled cable)
//           bit 7: another piece follows at once (several answers to one request)
//   length  the count of bytes that follow
//   bytes
//
// Once the input runs out the far end is silent, so every wait of the tool ends by its
// time-out (in virtual time).
#pragma once

#include <chrono>
#include <optional>

#include "fuzz/support/fuzz_input.h"
#include "platform/serial_loopback.h"

namespace e7700::fuzz {

class FuzzedPeer final : public LoopbackPeer {
  public:
    explicit FuzzedPeer(FuzzInput& input) : input_(input) {}

    std::optional<Nanos> service(LoopbackLine& line, Nanos now) override {
        if (line.take_received().empty()) return std::nullopt;
        bool more = true;
        Nanos at = now;
        while (more && !input_.empty()) {
            const std::uint8_t flags = input_.byte();
            at += std::chrono::milliseconds(100) * (flags & 0x3F);
            line.send(input_.counted(), at);
            if (flags & 0x40) {
                line.set_dsr(false);
                line.set_dcd(false);
            }
            more = (flags & 0x80) != 0;
        }
        return std::nullopt;
    }

  private:
    FuzzInput& input_;
};

}  // namespace e7700::fuzz
