// SPDX-License-Identifier: MIT
// A serial port that passes everything to another one: the base of wrappers that watch or
// shape a port's traffic (a progress display, a measurement) by overriding only what they need.
#pragma once

#include <memory>

#include "platform/serial_port.h"

namespace e7700 {

// Hands each call straight to the port it owns and returns that port's answer unchanged. The one
// exception is the notice sink, which is given to the inner port and kept in the base as well, so
// that both can report. The inner pointer is used without a check, so it must not be null.
class ForwardingPort : public SerialPort {
  public:
    // The clock goes to the base alone; the inner port keeps the one it was built with.
    ForwardingPort(Clock& clock, std::unique_ptr<SerialPort> inner)
        : SerialPort(clock), inner_(std::move(inner)) {}

    OpenResult open(const LineSettings& settings) override { return inner_->open(settings); }
    void close() override { inner_->close(); }
    bool is_open() const override { return inner_->is_open(); }
    std::string open_failure() const override { return inner_->open_failure(); }
    void flush() override { inner_->flush(); }
    void set_xon_xoff(bool on) override { inner_->set_xon_xoff(on); }
    void set_rts(bool on) override { inner_->set_rts(on); }
    void set_dtr(bool on) override { inner_->set_dtr(on); }
    bool put_byte(std::uint8_t byte) override { return inner_->put_byte(byte); }
    // Goes directly to the inner port, not through put_byte: a wrapper that watches what is sent
    // must override both.
    bool put_bytes(std::span<const std::uint8_t> bytes) override {
        return inner_->put_bytes(bytes);
    }
    std::optional<std::uint8_t> get_byte() override { return inner_->get_byte(); }
    bool wait_readable(Nanos deadline) override { return inner_->wait_readable(deadline); }
    bool receive_empty() override { return inner_->receive_empty(); }
    bool transmit_empty() override { return inner_->transmit_empty(); }
    bool wait_transmit_empty(Nanos deadline) override {
        return inner_->wait_transmit_empty(deadline);
    }
    ModemStatus modem_status() override { return inner_->modem_status(); }
    void set_break(bool on) override { inner_->set_break(on); }
    void set_notice_sink(NoticeSink sink) override {
        // The copy for the inner port has to come first, as the move below gives the sink away.
        inner_->set_notice_sink(sink);
        SerialPort::set_notice_sink(std::move(sink));
    }

  private:
    std::unique_ptr<SerialPort> inner_;
};

}  // namespace e7700
