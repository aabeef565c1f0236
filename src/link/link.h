// SPDX-License-Identifier: MIT
// The PBX link of one run: the console it reports on, the COM ports, the connection in use and
// the link's buffers. Created once by the shell (and by each test) and handed down by
// reference; it watches the line for the key reader while a connection is up.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "console/console.h"
#include "link/carrier_watch.h"
#include "link/trace.h"
#include "platform/serial_com_ports.h"
#include "platform/serial_port.h"

namespace e7700 {

// The line end of text exchanged with the PBX.
enum class NlMode : std::uint16_t { cr_lf = 0, cr = 1 };
enum class DialMode : std::uint16_t { tone = 0, pulse = 1, plain = 2 };
enum class ModemInterface : std::uint16_t {
    ccitt_v21 = 0,  // 300 bit/s
    ccitt_v22 = 1,  // 1200 bit/s
    bell_103 = 2,   // 300 bit/s
    bell_212a = 3,  // 1200 bit/s
};

inline constexpr std::size_t kLinkBufferSize = 1024;
inline constexpr std::size_t kPbxIdLength = 9;

// The connection in use; meaningful while the console's link_state is not off-line.
struct ActiveLink {
    int port = 0;
    NlMode nl_mode = NlMode::cr_lf;
    std::uint16_t reply_timeout = 5;  // seconds a reply may take
    std::uint32_t baud = 9600;        // the line's speed, for the wire time of a reply
    bool auto_dialled = false;        // a modem link the tool dialled
    std::string pbx_id;               // from the banner, at most kPbxIdLength characters
};

// 256 bytes' time on the line plus a margin, in whole seconds: 256 / (baud / 12) + 5 on a
// direct line, + 10 through a modem (integer divisions).
std::uint16_t reply_timeout_for(std::uint32_t baud, bool modem);

class Link final : public LinkWatch {
  public:
    // Registers itself as the console's link watch for its lifetime.
    Link(Console& console, ComPorts& ports, Trace trace = Trace());
    ~Link() override;
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    LinkState state() const { return console.link_state; }
    // Records a connection that has just been made: state, port, line end, reply time-out.
    void record_connection(LinkState state, int port, NlMode nl, std::uint32_t baud,
                           bool auto_dialled);

    // For the active link: DSR on a direct line; carrier, no "NO CARRIER" received, and DSR
    // through a modem. True while off-line.
    bool link_alive() override;
    // Error 11, the disconnection messages, the port released (a modem reset), "Off-line";
    // then LinkLost is thrown. Nothing is sent to the PBX.
    [[noreturn]] void link_lost() override;
    // link_lost() unless the link is alive; every text and packet operation begins with it.
    void check_link();

    // The port of an index, or nullptr for an index without one. The port of a modem link is
    // handed out through its carrier watch, so that every reader notices a lost carrier.
    SerialPort* port(int index);
    // The tool ends the call itself (escape, hang-up, reset): the carrier goes on purpose.
    void stop_carrier_watch() { carrier_watch_.stop(); }

    // Why the last connection attempt failed, in words for a person ("Permission denied",
    // "the modem answered BUSY", "no reply within 10 s"), as the port, the modem or the PBX
    // told it; empty where nothing more than the result is known. Opening a line clears it.
    const std::string& failure() const { return failure_; }
    // Records the reason and notes it in the trace, after what failed when that is given
    // ("port cannot be opened: Permission denied").
    void record_failure(int port, std::string reason, std::string_view what = {});
    void clear_failure() { failure_.clear(); }

    // What the port of `index` tells about itself goes into the trace; its warnings also to
    // on_warning. Opening a line starts it.
    void hear_port(int index);
    // Told each warning of a port (e7700ctl shows them); nobody by default.
    std::function<void(std::string_view)> on_warning;
    // Told at least every quarter second while a reply is awaited, so that a screen's share
    // shows on a line that has gone quiet; nobody by default.
    std::function<void()> while_waiting;

    // The text of the last line read into line_buffer.
    std::string_view line() const { return std::string_view(line_buffer.data()); }
    // The reply buffer as a text line (command replies), and as a packet.
    std::string_view reply_text() const;
    std::span<const std::uint8_t> reply() const { return response_buffer; }

    Console& console;
    ComPorts& ports;
    Trace trace;
    ActiveLink active;
    // Once modem_init has run, every Hayes command waits for the modem's "OK".
    bool hayes_wait_mode = false;
    // Requests sent less whole packets received since replies were last waited for: answers
    // the PBX may still send to attempts the tool has given up on.
    std::uint32_t replies_owed = 0;
    // The same for text commands: reply lines the PBX may still send.
    std::uint32_t lines_owed = 0;

    std::array<char, kLinkBufferSize> line_buffer{};
    std::array<std::uint8_t, kLinkBufferSize> command_buffer{};
    std::array<std::uint8_t, kLinkBufferSize> response_buffer{};

  private:
    CarrierWatch carrier_watch_;
    std::string failure_;
};

}  // namespace e7700
