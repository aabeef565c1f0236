// SPDX-License-Identifier: MIT
#include "platform/raw_tcp_watch.h"

#include <vector>

#include "platform/forwarding_port.h"
#include "platform/telnet_stream.h"

namespace e7700 {
namespace {

// Passes a TCP port's traffic through unchanged while it records the first two bytes received
// after an open. get_byte and flush feed the same record, and the second byte decides whether the
// telnet warning is given. A successful open starts the record afresh, while the note about line
// settings is given once in the object's life.
constexpr std::uint8_t kTelnetWill = 251;
constexpr std::uint8_t kTelnetDont = 254;

class RawTcpWatch final : public ForwardingPort {
  public:
    RawTcpWatch(Clock& clock, std::unique_ptr<SerialPort> tcp, std::string host_port)
        : ForwardingPort(clock, std::move(tcp)), host_port_(std::move(host_port)) {}

    OpenResult open(const LineSettings& settings) override {
        const OpenResult r = ForwardingPort::open(settings);
        // A failed open leaves settings_noted_ alone, so the note comes with the first open that
        // succeeds.
        if (r != OpenResult::ok) return r;
        first_.clear();
        if (!settings_noted_) {
            settings_noted_ = true;
            notice(PortNotice::note,
                   "raw TCP cannot set the line's speed, data bits, parity or stop bits: the "
                   "terminal server's port keeps its own (rfc2217:" +
                       host_port_ + " sets them)");
        }
        return r;
    }

    std::optional<std::uint8_t> get_byte() override {
        const auto b = ForwardingPort::get_byte();
        if (b) look_at(*b);
        return b;
    }

    void flush() override {
        // A telnet server's greeting comes at once and would be thrown away unseen.
        while (first_.size() < 2) {
            // The base class's get_byte is called because the override would pass the byte to
            // look_at a second time.
            const auto b = ForwardingPort::get_byte();
            if (!b) break;
            look_at(*b);
        }
        ForwardingPort::flush();
    }

  private:
    void look_at(std::uint8_t b) {
        if (first_.size() >= 2) return;
        first_.push_back(b);
        if (first_.size() == 2 && telnet_negotiation(first_[0], first_[1]))
            notice(PortNotice::warning,
                   "the port speaks telnet: use rfc2217:" + host_port_ + " for this line");
    }

    std::string host_port_;
    bool settings_noted_ = false;
    std::vector<std::uint8_t> first_;  // the connection's first two bytes
};

}  // namespace

bool telnet_negotiation(std::uint8_t first, std::uint8_t second) {
    // 255 then 253 (DO) counts; 255 then 255, a doubled data byte, lies above 254 and does not.
    return first == kTelnetIac && second >= kTelnetWill && second <= kTelnetDont;
}

std::unique_ptr<SerialPort> watch_raw_tcp(Clock& clock, std::unique_ptr<SerialPort> tcp,
                                          std::string host_port) {
    return std::make_unique<RawTcpWatch>(clock, std::move(tcp), std::move(host_port));
}

}  // namespace e7700
