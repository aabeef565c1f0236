// SPDX-License-Identifier: MIT
// One telnet connection's protocol over libtelnet, without a socket: the bytes the peer sent go
// in, the data among them come out, and everything to be sent (data with IAC doubled, option
// negotiations, subnegotiations, commands) is collected for the caller to write. What the peer
// negotiates, its subnegotiations and commands, and the protocol errors it makes come out as
// events, in order. Both ends of an RFC 2217 line use it: the tool's rfc2217: port and the
// simulator's --rfc2217.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct telnet_t;
union telnet_event_t;

namespace e7700 {

inline constexpr std::uint8_t kTelnetIac = 255;
inline constexpr std::uint8_t kTelnetBinary = 0;
inline constexpr std::uint8_t kTelnetComPortOption = 44;

// An option this end takes part in. `local`: it agrees to enable the option on its side when
// the peer asks (DO); `remote`: it agrees when the peer offers to enable it on the peer's side
// (WILL). Everything else is refused.
struct TelnetOption {
    std::uint8_t code;
    bool local;
    bool remote;
};

struct TelnetEvent {
    enum class Kind {
        local_on,        // the peer agreed to (or asked for) the option on our side
        local_off,       // ... refused or ended it
        remote_on,       // the option is now on at the peer's side
        remote_off,      // ... refused or ended there
        subnegotiation,  // `option`, `bytes`: its payload with IAC IAC undone
        command,         // `option`: the command byte (BREAK, NOP, ...)
        protocol_error,  // `text`: what libtelnet found wrong; the bytes were dropped
    };
    Kind kind;
    std::uint8_t option = 0;
    std::vector<std::uint8_t> bytes;
    std::string text;
    // How many bytes data() held when the event came: the data before it, in stream order.
    std::size_t data_offset = 0;
};

class TelnetStream {
  public:
    explicit TelnetStream(std::span<const TelnetOption> options);
    ~TelnetStream();
    TelnetStream(const TelnetStream&) = delete;
    TelnetStream& operator=(const TelnetStream&) = delete;

    // Bytes the peer sent, in any pieces: a command cut at the end of one piece goes on in the
    // next.
    void receive(std::span<const std::uint8_t> bytes);

    // Data for the peer, IAC doubled.
    void send_data(std::span<const std::uint8_t> data);
    // WILL `option` (offer it on our side) and DO `option` (ask for it on the peer's side);
    // libtelnet leaves out what would repeat the option's current state.
    void offer(std::uint8_t option);
    void ask(std::uint8_t option);
    void subnegotiate(std::uint8_t option, std::span<const std::uint8_t> payload);
    void send_command(std::uint8_t command);

    // The data received so far, not yet taken; the caller clears what it took.
    std::vector<std::uint8_t>& data() { return data_; }
    // The bytes to send, not yet taken; the caller clears what it wrote.
    std::vector<std::uint8_t>& outgoing() { return outgoing_; }
    std::deque<TelnetEvent>& events() { return events_; }

  private:
    static void on_event(telnet_t* telnet, telnet_event_t* event, void* self);
    void take(const telnet_event_t& event);

    struct OptionTable;
    std::unique_ptr<OptionTable> options_;  // libtelnet reads it for the connection's life
    telnet_t* telnet_ = nullptr;
    std::vector<std::uint8_t> data_;
    std::vector<std::uint8_t> outgoing_;
    std::deque<TelnetEvent> events_;
};

}  // namespace e7700
