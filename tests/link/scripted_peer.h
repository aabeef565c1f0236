// SPDX-License-Identifier: MIT
// A PBX stand-in at the far end of a loopback line that answers by script: the test says what
// each line or packet gets, and the peer can delay, corrupt, drop or hang up on cue.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "link/packet.h"
#include "platform/serial_loopback.h"

namespace e7700::testing {

class ScriptedPeer final : public LoopbackPeer {
  public:
    using LineHandler = std::function<void(ScriptedPeer&, const std::string&)>;
    using PacketHandler = std::function<void(ScriptedPeer&, const packet::Bytes&)>;

    explicit ScriptedPeer(LoopbackLine& line) : line_(line) { line.set_peer(this); }
    ~ScriptedPeer() override { line_.set_peer(nullptr); }

    // Lines from the tool (CR ends one, an LF after it is skipped) while in text mode.
    LineHandler on_line;
    // Whole packets (length byte, then L bytes) while in binary mode.
    PacketHandler on_packet;
    bool binary = false;
    std::string line_end = "\r\n";

    // Answers, `delay` after the moment the tool's bytes were taken.
    void say(std::string_view text, Nanos delay = Nanos(0));
    void send(std::span<const std::uint8_t> bytes, Nanos delay = Nanos(0));
    // Runs `action` once the clock reaches `at`.
    void at(Nanos at, std::function<void(LoopbackLine&)> action);

    const std::vector<std::string>& lines() const { return lines_; }
    const std::vector<packet::Bytes>& packets() const { return packets_; }
    // Everything the tool sent, as received.
    const std::string& raw() const { return raw_; }
    LoopbackLine& line() { return line_; }

    std::optional<Nanos> service(LoopbackLine& line, Nanos now) override;

  private:
    struct Timed {
        Nanos at;
        std::function<void(LoopbackLine&)> action;
    };
    LoopbackLine& line_;
    Nanos now_{0};
    Nanos last_answer_{0};
    std::string pending_;
    bool after_cr_ = false;
    std::vector<std::uint8_t> pending_packet_;
    std::vector<std::string> lines_;
    std::vector<packet::Bytes> packets_;
    std::string raw_;
    std::vector<Timed> timed_;
};

// What a scripted PBX does with a request packet.
enum class PacketAction { answer, drop, corrupt_checksum, refuse, silence_from_here };

// A scripted PBX with the usual login dialogue and a queue of packet actions (answer when the
// queue is empty). Accepted reads answer words table*256 + record + i.
struct PbxScript {
    std::string password = "1234";
    std::string line_end = "\r\n";
    int noise_lines_before_banner = 0;
    bool another_terminal = false;
    std::optional<Nanos> greet_unasked_at;  // a modem link: the banner comes without asking
    Nanos answer_delay{0};
    std::deque<PacketAction> actions;
    std::uint8_t refusal_reason = 7;
    std::function<std::string(const std::string&)> command_reply;  // text commands after BYE etc.
};

void script_pbx(ScriptedPeer& peer, PbxScript script);
// The reply an accepted request gets from the scripted PBX.
packet::Bytes scripted_reply(const packet::Bytes& request);

inline constexpr std::string_view kBanner = "Welcome To ZR-LM7700  Ver 2.0 Marovelle CO.,LTD.";

}  // namespace e7700::testing
