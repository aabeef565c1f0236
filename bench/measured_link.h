// SPDX-License-Identifier: MIT
// What the link benchmarks share: the tool's port with its bytes counted and its turnaround
// timed (paced like a wire when asked), and one connection through it to a fresh e7700-pbxsim
// over loopback TCP, on a console nobody looks at.
#pragma once

#include <sys/prctl.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "console/console.h"
#include "link/connection.h"
#include "platform/forwarding_port.h"
#include "platform/headless_terminal.h"
#include "platform/serial_com_ports.h"
#include "sim/simulator_process.h"

namespace e7700::bench {

using Steady = std::chrono::steady_clock;

inline constexpr const char* kPassword = "4711";  // the simulators' password
inline constexpr unsigned kBaud = 9600;           // the paced runs

// The tool's port with its bytes counted and its turnaround timed. Paced, what the tool sends
// reaches the peer only once a wire of that speed would have carried it.
class MeasuredPort final : public ForwardingPort {
  public:
    MeasuredPort(Clock& clock, std::unique_ptr<SerialPort> inner, unsigned pace_baud)
        : ForwardingPort(clock, std::move(inner)), pace_baud_(pace_baud) {
        // The pacing sleeps are not the tool's time: without this, the kernel's default 50 us
        // slack on each adds up over a screen's read.
        if (pace_baud_ != 0) ::prctl(PR_SET_TIMERSLACK, 1UL);
    }

    bool put_byte(std::uint8_t b) override { return put_bytes(std::span(&b, 1)); }
    bool put_bytes(std::span<const std::uint8_t> bytes) override {
        const auto start = Steady::now();
        if (last_rx_ && counting) turnarounds.push_back(start - *last_rx_);
        last_rx_.reset();
        if (counting) sent += bytes.size();
        if (pace_baud_ != 0)
            std::this_thread::sleep_until(start +
                                          std::chrono::nanoseconds(10'000'000'000LL / pace_baud_) *
                                              static_cast<long>(bytes.size()));
        const bool ok = ForwardingPort::put_bytes(bytes);
        if (counting) exchanges.push_back({Steady::now(), {}, {}, 0});
        return ok;
    }
    std::optional<std::uint8_t> get_byte() override {
        auto b = ForwardingPort::get_byte();
        if (b) {
            if (counting) ++received;
            last_rx_ = Steady::now();
            if (counting && !exchanges.empty()) {
                auto& e = exchanges.back();
                if (e.rx == 0) e.first = *last_rx_;
                e.last = *last_rx_;
                ++e.rx;
            }
        }
        return b;
    }
    void start_counting() {
        sent = received = 0;
        turnarounds.clear();
        exchanges.clear();
        last_rx_.reset();
        counting = true;
    }

    std::size_t sent = 0, received = 0;
    bool counting = false;
    std::vector<Steady::duration> turnarounds;
    struct Exchange {
        Steady::time_point sent, first, last;
        int rx;
    };
    std::vector<Exchange> exchanges;

  private:
    unsigned pace_baud_;
    std::optional<Steady::time_point> last_rx_;
};

// How the tool reaches the simulator: raw TCP, or the simulator as an RFC 2217 terminal server.
enum class LineKind { tcp, rfc2217 };

// A fresh simulator (paced at `baud` when not 0) and the tool's link connected to it over
// RS-232C; released again at the end. Through RFC 2217 the speed the tool sets paces it. The
// console's terminal shows its frames to `on_present` and takes its keys from `keys`, when
// given.
struct MeasuredConnection {
    explicit MeasuredConnection(unsigned baud, LineKind kind = LineKind::tcp,
                                HeadlessTerminal::PresentHook on_present = {},
                                HeadlessTerminal::KeySource keys = {})
        : baud_(baud),
          simulator(E7700_SIMULATOR, arguments(baud, kind), kPassword),
          terminal(clock, std::move(on_present), std::move(keys)) {
        const int port = simulator.port();
        if (port == 0) return;
        const char* prefix = kind == LineKind::rfc2217 ? "rfc2217:" : "tcp:";
        auto inner = make_port_for_address(clock, prefix + ("127.0.0.1:" + std::to_string(port)));
        auto measured = std::make_unique<MeasuredPort>(clock, std::move(inner), baud);
        port_ = measured.get();
        ports.attach(0, std::move(measured));
        link = std::make_unique<Link>(console, ports);
        if (connect_direct(*link, 0, {kBaud, Parity::none, 1, 8}, NlMode::cr_lf, kPassword) !=
            ConnectResult::connected)
            return;
        link->record_connection(LinkState::rs232c, 0, NlMode::cr_lf, kBaud, false);
        connected = true;
    }
    ~MeasuredConnection() {
        if (connected) release_active_link(*link);
    }
    MeasuredConnection(const MeasuredConnection&) = delete;
    MeasuredConnection& operator=(const MeasuredConnection&) = delete;

    // Paced: how much later than the wire allows the replies began and ended, on average over
    // the exchanges counted.
    struct Lateness {
        double first_ms = 0, last_ms = 0;
    };
    Lateness lateness() const {
        const double byte_ms = 10'000.0 / baud_;
        double first = 0, last = 0;
        int n = 0;
        for (const auto& e : port_->exchanges) {
            if (e.rx == 0) continue;
            const double f = std::chrono::duration<double, std::milli>(e.first - e.sent).count();
            const double l = std::chrono::duration<double, std::milli>(e.last - e.sent).count();
            first += f - byte_ms;
            last += l - e.rx * byte_ms;
            ++n;
        }
        if (n == 0) return {};
        return {first / n, last / n};
    }

    static std::vector<std::string> arguments(unsigned baud, LineKind kind) {
        std::vector<std::string> a = {"--listen", "127.0.0.1:0"};
        if (kind == LineKind::rfc2217) {
            a.push_back("--rfc2217");
            if (baud == 0) a.insert(a.end(), {"--baud", "0"});  // takes the speed, unpaced
        } else if (baud != 0) {
            a.insert(a.end(), {"--baud", std::to_string(baud)});
        }
        return a;
    }

    unsigned baud_;
    sim::SimulatorProcess simulator;
    RealClock clock;
    HeadlessTerminal terminal;
    Console console{terminal, clock};
    ComPorts ports;
    std::unique_ptr<Link> link;
    MeasuredPort* port_ = nullptr;
    bool connected = false;
};

}  // namespace e7700::bench
