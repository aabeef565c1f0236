// SPDX-License-Identifier: MIT
#include "platform/detail/serial_fd_port.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace e7700::detail {
namespace {

// More than the PC's 1024 bytes: the kernel buffers too, and a reader that is slow to poll
// must not lose what already arrived.
constexpr std::size_t kReceiveCapacity = 4 * kSerialBufferSize;
// Enough rounds of reading to empty the kernel's buffers, few enough to end under a flood.
constexpr int kFlushRounds = 64;

}  // namespace

void FdSerialPort::attach(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    fd_ = fd;
    input_ended_ = held_ = flow_on_ = false;
    rx_.clear();
    tx_.clear();
}

void FdSerialPort::detach() {
    fd_ = -1;
    rx_.clear();
    tx_.clear();
    held_ = flow_on_ = false;
}

void FdSerialPort::set_user_flow_control(bool on) {
    flow_on_ = on;
    if (!on) held_ = false;
    drain();
}

void FdSerialPort::fill() {
    if (fd_ < 0 || input_ended_) return;
    std::uint8_t chunk[512];
    while (rx_.size() < kReceiveCapacity) {
        const std::size_t want = std::min(sizeof chunk, kReceiveCapacity - rx_.size());
        const ssize_t n = ::read(fd_, chunk, want);
        if (n > 0) {
            for (ssize_t i = 0; i < n; ++i) {
                const std::uint8_t b = chunk[i];
                if (user_flow_control_ && flow_on_ && (b == kXon || b == kXoff)) {
                    held_ = b == kXoff;
                    continue;
                }
                rx_.push_back(b);
            }
            if (!held_) drain();
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // A socket reads 0 at its end; a terminal in raw mode reads 0 when it has nothing.
        if ((n == 0 && zero_read_is_end()) || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK))
            input_ended_ = true;  // peer closed, or the device hung up
        return;
    }
}

long FdSerialPort::write_some(const std::uint8_t* data, std::size_t size) {
    return ::write(fd_, data, size);
}

void FdSerialPort::drain() {
    while (fd_ >= 0 && !tx_.empty() && !held_) {
        const long n = write_some(tx_.data(), tx_.size());
        if (n > 0) {
            tx_.erase(tx_.begin(), tx_.begin() + n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            tx_.clear();  // the other side is gone; what was queued cannot be sent
            input_ended_ = true;
        }
        return;
    }
}

void FdSerialPort::flush() {
    if (fd_ < 0) return;
    tx_.clear();  // first: reading may release held output
    // Everything the system holds already goes too, not only what fits the buffer at once.
    for (int round = 0; round < kFlushRounds; ++round) {
        fill();
        if (rx_.empty()) break;
        rx_.clear();
    }
    flush_os();
}

bool FdSerialPort::put_byte(std::uint8_t byte) {
    const std::uint8_t one[] = {byte};
    return put_bytes(one);
}

bool FdSerialPort::put_bytes(std::span<const std::uint8_t> bytes) {
    if (fd_ < 0) return false;
    bool all = true;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (tx_.size() >= kSerialBufferSize) drain();
        if (tx_.size() >= kSerialBufferSize) {
            all = false;
            break;
        }
        tx_.push_back(bytes[i]);
    }
    drain();
    return all;
}

std::optional<std::uint8_t> FdSerialPort::get_byte() {
    if (fd_ < 0) return std::nullopt;
    if (rx_.empty()) fill();
    if (rx_.empty()) return std::nullopt;
    const std::uint8_t b = rx_.front();
    rx_.pop_front();
    return b;
}

short FdSerialPort::poll_until(short events, Nanos deadline) {
    for (;;) {
        pollfd p{fd_, events, 0};
        const int r = clock().poll_until(std::span(&p, 1), deadline);
        if (r > 0) return p.revents;
        if (r < 0 && errno == EINTR) continue;
        clock().sleep_until(deadline);  // a virtual clock catches up with the time that passed
        return 0;
    }
}

bool FdSerialPort::wait_readable(Nanos deadline) {
    for (;;) {
        if (!receive_empty()) return true;
        if (fd_ < 0 || input_ended_) {
            clock().sleep_until(deadline);
            return false;
        }
        if (clock().now() >= deadline) return false;
        const short revents = poll_until(POLLIN, deadline);
        if (revents == 0) return !receive_empty();
        // A hung-up device keeps reporting the hang-up and reads nothing: nothing more will
        // come, and polling again would only go round at once.
        if ((revents & (POLLHUP | POLLERR)) != 0 && receive_empty()) input_ended_ = true;
    }
}

bool FdSerialPort::receive_empty() {
    if (rx_.empty()) fill();
    return rx_.empty();
}

bool FdSerialPort::transmit_empty() {
    drain();
    return tx_.empty() && os_output_pending() == 0;
}

bool FdSerialPort::wait_transmit_empty(Nanos deadline) {
    for (;;) {
        if (fd_ < 0) return false;
        if (transmit_empty()) return true;
        if (input_ended_ && !tx_.empty()) return false;
        const Nanos now = clock().now();
        if (now >= deadline) return false;
        if (!tx_.empty() && !held_) {
            poll_until(POLLOUT, deadline);
        } else if (held_) {
            // Only an XON can release the queue: wait for input.
            if (rx_.size() >= kReceiveCapacity)
                clock().sleep_until(std::min(deadline, ticks_from(now, 1)));
            else if (poll_until(POLLIN, deadline) != 0)
                fill();
        } else {
            // The kernel still sends: sleep for about the time its queue needs on the wire.
            const Nanos need = std::max(wire_time(os_output_pending()), Nanos(1'000'000));
            clock().sleep_until(std::min(deadline, now + need));
        }
    }
}

}  // namespace e7700::detail
