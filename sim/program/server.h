// SPDX-License-Identifier: MIT
// The program's one poll() loop: the lines (TCP clients, a pseudo-terminal or a serial device)
// and their Connections, waiting in the kernel until bytes arrive, a line can take bytes, the
// next paced byte or timer is due, or a signal comes.
#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/clock.h"
#include "sim/com_port_server.h"
#include "sim/connection.h"
#include "sim/pbx.h"
#include "sim/trace.h"

namespace e7700::sim {

enum class LineKind {
    TcpClient,  // closed when either side hangs up
    Pty,        // stays; a client closing its end hangs up the session
    Serial,     // stays; the PBX hanging up drops DTR for a second
};

// More TCP clients than this at once are turned away (closed at once).
inline constexpr std::size_t kMaxLines = 16;

class Server {
  public:
    // `session_ended` runs whenever a PBX session ends (the --save hook). A TCP client that
    // neither sends nor is sent anything for `idle_timeout` is closed (zero: never), so that
    // clients that went quiet cannot hold every line.
    Server(Pbx& pbx, const SessionSettings& settings, TraceSink& trace, Clock& clock,
           std::function<void()> session_ended, Nanos idle_timeout);
    ~Server();

    // TCP clients are served through the telnet COM-PORT-OPTION (RFC 2217), as a terminal
    // server in telnet mode serves them; `pace_client_speed`: the speed a client sets paces
    // its line (else the settings' pacing holds, and their speed is the only one taken).
    void speak_rfc2217(bool pace_client_speed) {
        rfc2217_ = true;
        pace_client_speed_ = pace_client_speed;
    }

    void add_listener(int fd);
    void add_line(int fd, LineKind kind);
    // Serves until a signal arrives on `signal_fd`; gives the signal number.
    int run(int signal_fd);

  private:
    struct Line;
    void accept_clients();
    void open_connection(Line& line);
    void read_line(Line& line);
    void write_line(Line& line);
    // What the line's connection has sent by now, through its telnet layer if it has one.
    packet::Bytes take_output(Line& line);
    void drop_line(Line& line);
    void after_activity(Line& line);
    void close_idle_clients();
    std::optional<Nanos> idle_deadline(const Line& line) const;
    void record_event(int line_id, std::string text);
    // How long the next wait may last: until the earliest byte or event is due (to the
    // nanosecond, so a paced line keeps the wire's time), or for ever.
    std::optional<timespec> poll_timeout() const;

    Pbx& pbx_;
    const SessionSettings& settings_;
    TraceSink& trace_;
    Clock& clock_;
    std::function<void()> session_ended_;
    Nanos idle_timeout_;
    bool rfc2217_ = false;
    bool pace_client_speed_ = false;
    int listener_ = -1;
    int next_id_ = 1;
    std::vector<std::unique_ptr<Line>> lines_;
};

}  // namespace e7700::sim
