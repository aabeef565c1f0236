// SPDX-License-Identifier: MIT
// A serial port that tells its owner each time the link waits on it, so that a program without
// screens can show how a transfer goes on while the link layer waits for the PBX.
#pragma once

#include <functional>
#include <memory>

#include "platform/forwarding_port.h"

namespace e7700::ctl {

class ObservedPort final : public ForwardingPort {
  public:
    ObservedPort(Clock& clock, std::unique_ptr<SerialPort> port, std::function<void()> on_wait)
        : ForwardingPort(clock, std::move(port)), on_wait_(std::move(on_wait)) {}

    bool wait_readable(Nanos deadline) override {
        on_wait_();
        return ForwardingPort::wait_readable(deadline);
    }
    bool wait_transmit_empty(Nanos deadline) override {
        on_wait_();
        return ForwardingPort::wait_transmit_empty(deadline);
    }

  private:
    std::function<void()> on_wait_;
};

}  // namespace e7700::ctl
