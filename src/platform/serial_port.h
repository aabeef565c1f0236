// SPDX-License-Identifier: MIT
// The serial kit: one PC serial port as the tool sees it, whatever carries it (a local device,
// a TCP connection to a terminal server, an in-process loopback). Buffered, non-blocking I/O,
// software flow control, the modem-control and modem-status lines, and break.
//
// Every wait sleeps in the kernel (poll) for the remaining budget, or jumps a virtual clock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace e7700 {

// Parity codes of the line settings: space and mark hold the parity bit at 0 and 1.
enum class Parity : std::uint16_t { none = 0, odd = 1, even = 2, space = 3, mark = 4 };

struct LineSettings {
    std::uint32_t baud = 9600;
    Parity parity = Parity::none;
    std::uint16_t stop_bits = 1;    // 1 or 2
    std::uint16_t word_length = 8;  // 7 or 8
};

// Results of opening a port: 0 open, anything negative a failure. Only already_open is acted
// on (the caller closes and tries again); the others say why, for the trace and the tests.
enum class OpenResult : int {
    ok = 0,
    already_open = -1,       // open in this program, or locked by another one
    no_such_port = -2,       // no such device or host, or no address for the port index
    not_a_serial_port = -3,  // exists, but is not a terminal device
    unsupported_settings = -4,
    failed = -5,            // refused for another reason (permissions, connection refused, ...)
    settings_refused = -6,  // the far port (a terminal server's) set other values than asked
};

struct ModemStatus {
    bool dsr = false;
    bool dcd = false;
};

// What a port tells beyond its results: a note is for the link's trace; a warning is also for
// the person running e7700ctl (a line that cannot be what it was asked to be).
enum class PortNotice { note, warning };
using NoticeSink = std::function<void(PortNotice, std::string_view)>;

inline constexpr std::uint8_t kXon = 0x11;
inline constexpr std::uint8_t kXoff = 0x13;
inline constexpr std::size_t kSerialBufferSize = 1024;  // each direction

class SerialPort {
  public:
    explicit SerialPort(Clock& clock) : clock_(clock) {}
    virtual ~SerialPort() = default;
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens with RTS and DTR low and software flow control off. Opening a port that is open
    // already gives already_open and leaves it as it was. On failure the port stays closed.
    virtual OpenResult open(const LineSettings& settings) = 0;
    // Releases the port and its buffers (puts a device's original settings back); the port can
    // be opened again. Closing a closed port does nothing.
    virtual void close() = 0;
    virtual bool is_open() const = 0;
    // Why the last open() failed, in words for a person: the system's reason ("Permission
    // denied"), who holds the port ("in use by PID 1234"), "timed out after 5 s". Empty once
    // an open succeeded, and where the transport knows no more than its OpenResult.
    virtual std::string open_failure() const { return open_failure_; }

    // Discards everything received and not yet read, and everything queued and not yet sent.
    virtual void flush() = 0;
    // On: XOFF (0x13) and XON (0x11) are sent by the receive buffer's fill and, when received,
    // hold and release transmission; they are not data. Off: both pass as data both ways.
    virtual void set_xon_xoff(bool on) = 0;
    // The modem-control lines follow at once.
    virtual void set_rts(bool on) = 0;
    virtual void set_dtr(bool on) = 0;

    // Queues one byte; false when the transmit buffer is full or the port is not open.
    virtual bool put_byte(std::uint8_t byte) = 0;
    // Queues the bytes in order; false at the first that cannot be queued (those before it stay
    // queued). Transports override it to hand the bytes on in one go.
    virtual bool put_bytes(std::span<const std::uint8_t> bytes);

    // The next received byte, or nothing when the receive buffer is empty.
    virtual std::optional<std::uint8_t> get_byte() = 0;
    // Waits until a byte can be taken or `deadline` (clock time) has passed; true for a byte.
    virtual bool wait_readable(Nanos deadline) = 0;

    virtual bool receive_empty() = 0;
    virtual bool transmit_empty() = 0;
    // Waits until everything queued has left, or `deadline`; true when it has.
    virtual bool wait_transmit_empty(Nanos deadline) = 0;

    // The live modem-status lines; both off while the port is closed.
    virtual ModemStatus modem_status() = 0;

    // Holds the line in the break condition (on) or lets it go (off).
    virtual void set_break(bool on) = 0;

    // The kit's composite operations, built on the ones above.

    // The next byte, or nothing after `ticks` tick boundaries have passed without one.
    std::optional<std::uint8_t> get_byte_wait(std::uint16_t ticks);

    // Reads one text line into `buffer`: at most buffer.size() - 1 characters, then a zero.
    // `end` cr: a CR ends the line. cr_lf: an LF directly after a CR ends it and that CR is
    // dropped; a lone CR or LF is text. The terminator is not stored. `idle` is spent only while
    // nothing arrives; when it runs out the line ends where it stands. A full buffer ends the
    // line too (the rest stays for the next read). The result is the count of characters stored.
    enum class LineEnd { cr, cr_lf };
    std::size_t read_line(std::span<char> buffer, LineEnd end, Nanos idle);

    // Holds break for `ticks` ticks.
    void send_break(std::uint8_t ticks);

    Clock& clock() { return clock_; }

    // Who hears the port's notices; nobody until one is set. A port that wraps another passes
    // the sink on to it.
    virtual void set_notice_sink(NoticeSink sink) { notice_sink_ = std::move(sink); }

  protected:
    // For a transport's open(): records why it failed and gives `result` back, or (ok) clears
    // the reason.
    OpenResult opened(OpenResult result, std::string reason = {}) {
        open_failure_ = result == OpenResult::ok ? std::string() : std::move(reason);
        return result;
    }
    void notice(PortNotice kind, std::string_view text) const {
        if (notice_sink_) notice_sink_(kind, text);
    }

  private:
    Clock& clock_;
    std::string open_failure_;
    NoticeSink notice_sink_;
};

// The time `ticks` tick boundaries after `now`.
Nanos ticks_from(Nanos now, std::uint64_t ticks);
// The length of `ticks` ticks (ticks / 18.2 s).
Nanos tick_duration(std::uint64_t ticks);

}  // namespace e7700
