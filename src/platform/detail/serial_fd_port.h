// SPDX-License-Identifier: MIT
// The part of a serial port that both real transports share: a file descriptor in non-blocking
// mode with a receive and a transmit buffer in user space, and waits by poll() for the remaining
// budget. A virtual clock is moved on to the deadline after a wait that timed out, so a real
// transport can run under a virtual clock in tests.
#pragma once

#include <deque>
#include <vector>

#include "platform/serial_port.h"

namespace e7700::detail {

class FdSerialPort : public SerialPort {
  public:
    bool is_open() const override { return fd_ >= 0; }
    void flush() override;
    bool put_byte(std::uint8_t byte) override;
    bool put_bytes(std::span<const std::uint8_t> bytes) override;
    std::optional<std::uint8_t> get_byte() override;
    bool wait_readable(Nanos deadline) override;
    bool receive_empty() override;
    bool transmit_empty() override;
    bool wait_transmit_empty(Nanos deadline) override;

  protected:
    // `user_flow_control`: XON/XOFF is handled here (a socket) rather than by the kernel.
    FdSerialPort(Clock& clock, bool user_flow_control)
        : SerialPort(clock), user_flow_control_(user_flow_control) {}

    void attach(int fd);
    // Forgets the descriptor and both buffers; the caller closes the descriptor.
    void detach();
    int fd() const { return fd_; }
    // End of input seen (peer closed, device hung up).
    bool input_ended() const { return input_ended_; }
    // Reads what the descriptor has into the receive buffer, without waiting.
    void fill();

    void set_user_flow_control(bool on);
    // Bytes the operating system still holds for sending (a device's output queue).
    virtual std::size_t os_output_pending() { return 0; }
    // How long `bytes` bytes take on the wire; 0 when there is no wire to wait for.
    virtual Nanos wire_time(std::size_t bytes) {
        (void)bytes;
        return Nanos(0);
    }
    virtual long write_some(const std::uint8_t* data, std::size_t size);
    // True for a stream whose read of 0 bytes means the other side has gone (a socket).
    virtual bool zero_read_is_end() const { return true; }
    // Called for bytes dropped by flush(): a device also empties the kernel's queues.
    virtual void flush_os() {}

  private:
    void drain();
    // poll() for `events` until `deadline`; the revents, 0 on time-out.
    short poll_until(short events, Nanos deadline);

    bool user_flow_control_;
    bool flow_on_ = false;
    bool held_ = false;  // an XOFF was received
    int fd_ = -1;
    bool input_ended_ = false;
    std::deque<std::uint8_t> rx_;
    std::vector<std::uint8_t> tx_;
};

}  // namespace e7700::detail
