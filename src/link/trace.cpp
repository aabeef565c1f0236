// SPDX-License-Identifier: MIT
#include "link/trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <string>

#include "link/packet.h"

namespace e7700 {
namespace {

// Printable ASCII as it is; CR, LF and everything else as escapes, so that each trace entry
// stays on one line.
std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    // The unsigned type matters: as a signed char, a byte such as 0x80 would be negative and print
    // as more than two hex digits.
    for (unsigned char c : text) {
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\\' || c == '"') {
            // Callers put the result between double quotes, so a quote in the text gets a
            // backslash to keep it apart from the closing one, and a backslash is doubled to keep
            // it apart from an escape.
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            // Holds the longest escape, four characters such as \x1B, and the terminating zero.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string hex_dump(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size() * 3);
    for (auto b : bytes) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X ", b);
        out += hex;
    }
    // Each byte adds a trailing space, so the last one is dropped; an empty span has none, and
    // pop_back on an empty string is undefined.
    if (!out.empty()) out.pop_back();
    return out;
}

std::string packet_text(std::span<const std::uint8_t> packet) {
    std::string out = "[" + hex_dump(packet) + "]";
    // The type is the packet's second byte, so a packet cut to one byte or none is shown as hex
    // alone.
    if (packet.size() >= 2) {
        out += ' ';
        out += packet::type_name(packet[1]);
    }
    return out;
}

// Block 0x14 holds the system password.
constexpr std::uint8_t kPasswordTable = 0x14;
constexpr std::size_t kRecordHeaderBytes = 6;  // length, type, table, record (2), word offset
constexpr std::size_t kReplyHeaderBytes = 3;   // length, type, status
constexpr std::string_view kNotTraced = "(system password, not traced)";

// The table number is read at index 2, so a packet shorter than three bytes never matches.
bool is_record_request(std::span<const std::uint8_t> packet, packet::PacketType type) {
    return packet.size() > 2 && packet[1] == static_cast<std::uint8_t>(type) &&
           packet[2] == kPasswordTable;
}

// The packet's first bytes and its type, without the rest.
std::string header_text(std::span<const std::uint8_t> packet, std::size_t header,
                        std::uint8_t type) {
    // The min is needed because first() with a count above the span's size is undefined.
    return "[" + hex_dump(packet.first(std::min(header, packet.size()))) + " " +
           std::string(kNotTraced) + "] " + std::string(packet::type_name(type));
}

}  // namespace

Trace Trace::to_file(const std::filesystem::path& path, const Clock& clock) {
    Trace t;
    t.clock_ = &clock;
    // O_APPEND keeps the entries of earlier runs; the mode 0600 takes effect only when this call
    // creates the file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return t;
    t.file_.reset(::fdopen(fd, "a"));
    // fdopen takes over the descriptor only when it succeeds, so on failure it must still be
    // closed here.
    if (!t.file_) {
        ::close(fd);
        return t;
    }
    const std::time_t now = clock.wall_now();
    char stamp[32];
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    std::fprintf(t.file_.get(), "# link trace started %s\n", stamp);
    std::fflush(t.file_.get());
    return t;
}

Trace Trace::from_environment(const EnvironmentReader& getenv, const Clock& clock) {
    const auto path = getenv("E7700_TRACE");
    // A variable set to an empty string counts as unset.
    if (!path || path->empty()) return Trace();
    return to_file(*path, clock);
}

void Trace::write(int port, char direction, std::string_view body) {
    if (!file_) return;
    // Entries carry the clock's now(), not the wall time of the start line. 5,000,042 microseconds
    // print as 5.000042; the zero padding to six digits keeps the fraction right.
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(clock_->now()).count();
    // Ports count from 0 here and from 1 in the trace, so port 0 prints as COM1. The explicit
    // length is needed because a string_view need not end in a zero.
    std::fprintf(file_.get(), "%lld.%06lld COM%d %c %.*s\n", static_cast<long long>(us / 1'000'000),
                 static_cast<long long>(us % 1'000'000), port + 1, direction,
                 static_cast<int>(body.size()), body.data());
    // Flushed after each entry, so that the entries so far are in the file even if the program
    // ends abruptly.
    std::fflush(file_.get());
}

void Trace::line_sent(int port, std::string_view text) {
    // write() checks the file too; testing it here saves building the escaped text for a trace
    // that is off.
    if (file_) write(port, '>', "\"" + escaped(text) + "\"");
}
void Trace::secret_sent(int port) {
    write(port, '>', "(password, not traced)");
}
void Trace::line_received(int port, std::string_view text) {
    if (file_) write(port, '<', "\"" + escaped(text) + "\"");
}
void Trace::packet_sent(int port, std::span<const std::uint8_t> packet) {
    if (!file_) return;
    using packet::PacketType;
    // Set anew by each packet sent, so a request for anything else clears a flag left by a read
    // that got no reply.
    password_reply_due_ = is_record_request(packet, PacketType::RecordRead);
    if (is_record_request(packet, PacketType::RecordWrite))
        write(port, '>', header_text(packet, kRecordHeaderBytes, packet[1]));
    else
        write(port, '>', packet_text(packet));
}
void Trace::packet_received(int port, std::span<const std::uint8_t> packet) {
    if (!file_) return;
    // A packet of three bytes or fewer has nothing beyond the reply header: it is traced whole and
    // the flag stays set for the next packet.
    if (password_reply_due_ && packet.size() > kReplyHeaderBytes) {
        password_reply_due_ = false;
        write(port, '<', header_text(packet, kReplyHeaderBytes, packet[1]));
        return;
    }
    write(port, '<', packet_text(packet));
}
void Trace::note(int port, std::string_view text) {
    write(port, '!', text);
}

}  // namespace e7700
