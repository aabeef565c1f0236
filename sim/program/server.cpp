// SPDX-License-Identifier: MIT
#include "sim/program/server.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>

#include "sim/program/line_devices.h"

namespace e7700::sim {

namespace {
using namespace std::chrono_literals;
// Serves a set of open descriptors from one loop: run() waits in ppoll, read_line feeds what
// arrived to the line's Connection, and write_line takes out what the Connection has ready. A
// line's descriptor and its Connection have separate lives: drop_line closes a TCP client for
// good, but gives a pseudo-terminal or serial line a new Connection on the same descriptor.
// Dropped clients are only marked, and run() erases them at the end of the pass. Timed work, such
// as paced bytes, idle limits and raising DTR, is found again by poll_timeout before each wait.
constexpr std::size_t kReadChunk = 4096;
constexpr Nanos kDtrDrop = 1s;
// A pseudo-terminal whose client has closed its end reports a hang-up until one opens it
// again; it is looked at this often meanwhile.
constexpr Nanos kPtyReopenCheck = 200ms;
}  // namespace

struct Server::Line {
    int fd = -1;
    LineKind kind = LineKind::TcpClient;
    std::unique_ptr<Connection> connection;
    std::unique_ptr<ComPortServer> com_port;  // an RFC 2217 client's telnet layer
    packet::Bytes unwritten;  // taken from the connection, not yet accepted by the fd
    // Compared with the connection's own count in after_activity; it goes back to 0 with each new
    // Connection.
    int ended_sessions_seen = 0;
    bool closed = false;
    // While set, run() keeps the descriptor out of ppoll and tries a read on each pass instead.
    bool pty_hung_up = false;
    std::optional<Nanos> raise_dtr_at;
    Nanos last_activity{0};  // the last byte received or sent
};

Server::Server(Pbx& pbx, const SessionSettings& settings, TraceSink& trace, Clock& clock,
               std::function<void()> session_ended, Nanos idle_timeout)
    : pbx_(pbx),
      settings_(settings),
      trace_(trace),
      clock_(clock),
      session_ended_(std::move(session_ended)),
      idle_timeout_(idle_timeout) {}

// Closes TCP clients only; the listener, pseudo-terminal and serial descriptors stay open for the
// caller.
Server::~Server() {
    for (auto& l : lines_) {
        if (l->kind == LineKind::TcpClient && l->fd >= 0) close(l->fd);
    }
}

void Server::add_listener(int fd) {
    listener_ = fd;
}

void Server::add_line(int fd, LineKind kind) {
    auto line = std::make_unique<Line>();
    line->fd = fd;
    line->kind = kind;
    line->pty_hung_up = kind == LineKind::Pty;  // until a client opens it
    line->last_activity = clock_.now();
    open_connection(*line);
    lines_.push_back(std::move(line));
}

// Begins a session under a new id. Clearing unwritten keeps bytes meant for the previous caller
// from reaching the next one.
void Server::open_connection(Line& line) {
    line.connection =
        std::make_unique<Connection>(pbx_, settings_, trace_, next_id_++, clock_.now());
    line.ended_sessions_seen = 0;
    line.unwritten.clear();
    // Without pace_client_speed_, a baud of 1200 gives `held` at 1200 and a baud of 0 gives
    // `unpaced`.
    if (rfc2217_ && line.kind == LineKind::TcpClient)
        line.com_port =
            std::make_unique<ComPortServer>(trace_,
                                            pace_client_speed_ ? ComPortServer::Speed::set_by_client
                                            : settings_.baud   ? ComPortServer::Speed::held
                                                               : ComPortServer::Speed::unpaced,
                                            settings_.baud);
}

// Takes waiting clients until accept4 fails, so the listener must be non-blocking: otherwise the
// call would block here once the queue is empty.
void Server::accept_clients() {
    for (;;) {
        const int fd = accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        // Pseudo-terminal and serial lines count too: with one of them open, 15 clients fit.
        if (lines_.size() >= kMaxLines) {
            // Closed at once, so that the client hears of it instead of waiting for a greeting.
            record_event(0,
                         "too many lines (" + std::to_string(kMaxLines) + "): connection closed");
            close(fd);
            continue;
        }
        // Each byte goes out when the paced line would send it, not held back to be merged
        // with the next ones.
        const int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        add_line(fd, LineKind::TcpClient);
    }
}

// The order matters: after_activity must see a session that hang_up ended before open_connection
// replaces the Connection and resets the count. The line stays in lines_, since callers may be
// looping over it.
void Server::drop_line(Line& line) {
    line.connection->hang_up(clock_.now());
    after_activity(line);
    switch (line.kind) {
        case LineKind::TcpClient:
            close(line.fd);
            line.closed = true;
            break;
        case LineKind::Pty:
            open_connection(line);
            break;
        case LineKind::Serial:
            // DTR goes low without blocking the loop; run() raises it once kDtrDrop has passed,
            // and the new Connection is in place meanwhile.
            set_dtr(line.fd, false);
            line.raise_dtr_at = clock_.now() + kDtrDrop;
            open_connection(line);
            break;
    }
}

// Reads until nothing is left, so the descriptor must be non-blocking.
void Server::read_line(Line& line) {
    std::uint8_t buffer[kReadChunk];
    for (;;) {
        const ssize_t n = read(line.fd, buffer, sizeof buffer);
        if (n > 0) {
            line.pty_hung_up = false;
            line.last_activity = clock_.now();
            const auto bytes = std::span(buffer, static_cast<std::size_t>(n));
            if (line.com_port)
                line.com_port->receive(bytes, *line.connection, clock_.now());
            else
                line.connection->receive(bytes, clock_.now());
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            line.pty_hung_up = false;  // open at the far end, nothing more to read
            return;
        }
        // End of file, or (pseudo-terminal) EIO: the far end went away.
        if (line.kind == LineKind::Pty) {
            // Only the change from open to hung up drops the session. Without this test, each 200
            // ms check would open another Connection and use up an id.
            if (!line.pty_hung_up) drop_line(line);
            line.pty_hung_up = true;
            return;
        }
        drop_line(line);
        return;
    }
}

packet::Bytes Server::take_output(Line& line) {
    if (line.com_port) return line.com_port->output(*line.connection, clock_.now());
    return line.connection->output(clock_.now());
}

void Server::write_line(Line& line) {
    // New output is taken only after the old has gone, which keeps the bytes in order.
    if (line.unwritten.empty()) line.unwritten = take_output(line);
    while (!line.unwritten.empty()) {
        const ssize_t n =
            line.kind == LineKind::TcpClient
                ? send(line.fd, line.unwritten.data(), line.unwritten.size(), MSG_NOSIGNAL)
                : write(line.fd, line.unwritten.data(), line.unwritten.size());
        if (n <= 0) return;  // full (or failing: the read side finds out)
        line.last_activity = clock_.now();
        // A write may take only part: if 4 of 10 bytes go, 6 stay for the next round.
        line.unwritten.erase(line.unwritten.begin(), line.unwritten.begin() + n);
        if (line.unwritten.empty()) line.unwritten = take_output(line);
    }
}

// Calls the hook once per change of the count, even if two sessions ended since the last look.
void Server::after_activity(Line& line) {
    if (line.connection->ended_sessions() != line.ended_sessions_seen) {
        line.ended_sessions_seen = line.connection->ended_sessions();
        session_ended_();
    }
}

void Server::record_event(int line_id, std::string text) {
    trace_.record({clock_.now(), line_id, Direction::Event, "event", std::move(text), {}, {}});
}

// With a 120 s limit, a client whose last byte passed at 50 s is due at 170 s; traffic in either
// direction moves that on.
std::optional<Nanos> Server::idle_deadline(const Line& line) const {
    if (line.kind != LineKind::TcpClient || idle_timeout_ <= Nanos(0) || line.closed)
        return std::nullopt;
    return line.last_activity + idle_timeout_;
}

void Server::close_idle_clients() {
    const Nanos now = clock_.now();
    for (auto& l : lines_) {
        const auto deadline = idle_deadline(*l);
        if (!deadline || now < *deadline) continue;
        char text[64];
        std::snprintf(text, sizeof text, "idle for %g s: connection closed",
                      std::chrono::duration<double>(idle_timeout_).count());
        record_event(l->connection->id(), text);
        drop_line(*l);
    }
}

// Gives the time until the earliest deadline of all lines, or nothing when none is set, which
// makes ppoll wait without limit.
std::optional<timespec> Server::poll_timeout() const {
    const Nanos now = clock_.now();
    std::optional<Nanos> next;
    auto consider = [&](std::optional<Nanos> t) {
        if (t && (!next || *t < *next)) next = t;
    };
    for (const auto& l : lines_) {
        // While bytes are stuck, POLLOUT does the waking. A due time counted here would cut the
        // wait to zero and spin the loop, as write_line takes no new output yet.
        if (l->unwritten.empty()) consider(l->connection->next_event_time());
        consider(l->raise_dtr_at);
        consider(idle_deadline(*l));
        if (l->pty_hung_up) consider(now + kPtyReopenCheck);
    }
    if (!next) return std::nullopt;
    // A deadline already past gives 0. A wait cut to 60 s does no harm, as run() simply works it
    // out again; 1.5 s becomes 1 s and 500,000,000 ns.
    const auto wait = std::clamp<Nanos>(*next - now, Nanos(0), std::chrono::seconds(60));
    return timespec{static_cast<time_t>(wait.count() / 1'000'000'000),
                    static_cast<long>(wait.count() % 1'000'000'000)};
}

// Returns the signal's number, or 0 when ppoll fails for a reason other than an interruption.
int Server::run(int signal_fd) {
    for (;;) {
        std::vector<pollfd> fds;
        fds.push_back({signal_fd, POLLIN, 0});
        if (listener_ >= 0) fds.push_back({listener_, POLLIN, 0});
        const std::size_t first_line = fds.size();
        for (const auto& l : lines_) {
            // A hung-up pseudo-terminal would report POLLHUP at once: it is left out and
            // looked at on the time-out instead.
            const short events = static_cast<short>(POLLIN | (l->unwritten.empty() ? 0 : POLLOUT));
            // ppoll skips a negative descriptor, yet the entry keeps fds[first_line + i] in step
            // with lines_[i].
            fds.push_back({l->pty_hung_up ? -1 : l->fd, events, 0});
        }
        const auto timeout = poll_timeout();
        if (ppoll(fds.data(), fds.size(), timeout ? &*timeout : nullptr, nullptr) < 0 &&
            errno != EINTR)
            return 0;

        if (fds[0].revents & POLLIN) {
            signalfd_siginfo info{};
            if (read(signal_fd, &info, sizeof info) == sizeof info)
                return static_cast<int>(info.ssi_signo);
        }
        if (listener_ >= 0 && (fds[1].revents & POLLIN)) accept_clients();
        const Nanos now = clock_.now();
        // accept_clients may have added lines that have no entry in fds. With a listener and two
        // polled lines, fds has 4 entries, so a third line (2 + 2) ends the loop.
        for (std::size_t i = 0; i < lines_.size() && first_line + i < fds.size(); ++i) {
            Line& line = *lines_[i];
            const short revents = fds[first_line + i].revents;
            if (line.pty_hung_up || (revents & (POLLIN | POLLHUP | POLLERR))) read_line(line);
            if (line.raise_dtr_at && now >= *line.raise_dtr_at) {
                set_dtr(line.fd, true);
                line.raise_dtr_at.reset();
            }
        }
        // Every open line is tried, whatever ppoll reported, because paced bytes fall due by the
        // clock alone.
        for (auto& l : lines_) {
            if (l->closed) continue;
            write_line(*l);
            after_activity(*l);
            // A connection that closed itself is dropped only after its last bytes have been
            // written.
            if (l->connection->closed() && l->unwritten.empty()) drop_line(*l);
        }
        close_idle_clients();
        std::erase_if(lines_, [](const auto& l) { return l->closed; });
    }
}

}  // namespace e7700::sim
