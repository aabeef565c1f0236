// SPDX-License-Identifier: MIT
// The port of a modem link as every reader of the link sees it. Each received byte is looked
// at as soon as it has arrived, before any reader takes it and also when a flush would throw
// it away. The modem's own "NO CARRIER" result is taken out of the data: what came before it
// is still read, and the link counts as lost the moment the tool waits for more, flushes the
// line or asks whether the link stands. Carrier detect gone for three seconds while the tool
// waits on the line is a lost link too. A line without a carrier-detect wire (a terminal
// server) can only tell by the text.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>

#include "console/console.h"
#include "link/trace.h"
#include "platform/serial_port.h"

namespace e7700 {

class CarrierWatch final : public SerialPort {
  public:
    // `lost` is told when the carrier is gone; it does not return (it leaves for the main menu).
    CarrierWatch(Clock& clock, LinkWatch& lost, Trace& trace);

    // Watches `port` (COM port index `index`) from now until stop() or until it is closed
    // through the watch. Only a watched port is handed out; a reader that still holds the watch
    // after stop() reaches the port unwatched.
    void watch(SerialPort& port, int index);
    void stop();
    // True while `port` is the one watched and still open.
    bool watches(const SerialPort* port) const;
    // True once the modem has said "NO CARRIER" on the watched port (what has arrived is
    // looked at first).
    bool carrier_gone();

    OpenResult open(const LineSettings& settings) override;
    void close() override;
    bool is_open() const override;
    std::string open_failure() const override;
    void flush() override;
    void set_xon_xoff(bool on) override;
    void set_rts(bool on) override;
    void set_dtr(bool on) override;
    bool put_byte(std::uint8_t byte) override;
    bool put_bytes(std::span<const std::uint8_t> bytes) override;
    std::optional<std::uint8_t> get_byte() override;
    bool wait_readable(Nanos deadline) override;
    bool receive_empty() override;
    bool transmit_empty() override;
    bool wait_transmit_empty(Nanos deadline) override;
    // Carrier detect reads off once the modem has said "NO CARRIER".
    ModemStatus modem_status() override;
    void set_break(bool on) override;
    void set_notice_sink(NoticeSink sink) override;

  private:
    // Takes what the port has received into `ahead_`, looking at each byte; nothing more once
    // the modem has said "NO CARRIER".
    void take_arrived();
    // True when `byte` ends the modem's "NO CARRIER" line.
    bool ends_no_carrier(std::uint8_t byte);
    // Carrier detect, looked at during a wait: off for 54 ticks is a lost link.
    void look_at_carrier();
    // Hands the loss to the link, which leaves for the main menu.
    void carrier_lost(std::string_view how);

    LinkWatch& lost_;
    Trace& trace_;
    // The port last watched: what a reader that still holds the watch after stop() reaches.
    SerialPort* port_ = nullptr;
    bool watching_ = false;
    bool gone_ = false;  // the modem said "NO CARRIER"
    int index_ = 0;
    // The last bytes received: a line start, "NO CARRIER" and the CR that ends it.
    std::array<std::uint8_t, 12> recent_{};
    std::optional<Nanos> carrier_off_since_;
    std::deque<std::uint8_t> ahead_;  // received and looked at, not yet read
};

}  // namespace e7700
