// SPDX-License-Identifier: MIT
#include "scripted_peer.h"

#include <algorithm>
#include <memory>

namespace e7700::testing {

// Plays the far end of the line for the link tests. Each service call runs the timed actions that
// are due, then cuts the received bytes into command lines or, while the binary flag is set, into
// packets, logs them and hands them to the callbacks. The callbacks answer through say and send,
// which queue output on the line at a later time. script_pbx fills in callbacks that act out a PBX
// with password, commands and packet replies, the last built by scripted_reply.
void ScriptedPeer::say(std::string_view text, Nanos delay) {
    const std::string whole = std::string(text) + line_end;
    // An answer is not due before the one queued ahead of it. With now at 100 ms, a delay of 10 ms
    // and the last answer due at 150 ms, this one also goes out at 150 ms.
    line_.send_text(whole, std::max(now_ + delay, last_answer_));
    last_answer_ = std::max(now_ + delay, last_answer_);
}

// Sends the bytes as they are, without a line end, but in the same order of due times as say.
void ScriptedPeer::send(std::span<const std::uint8_t> bytes, Nanos delay) {
    line_.send(bytes, std::max(now_ + delay, last_answer_));
    last_answer_ = std::max(now_ + delay, last_answer_);
}

void ScriptedPeer::at(Nanos when, std::function<void(LoopbackLine&)> action) {
    timed_.push_back({when, std::move(action)});
}

// Returns the time of the earliest action still waiting, or nothing if there is none.
std::optional<Nanos> ScriptedPeer::service(LoopbackLine& line, Nanos now) {
    // Kept for say and send, which are called from callbacks and take only a delay.
    now_ = now;
    last_answer_ = std::max(last_answer_, now);
    for (auto it = timed_.begin(); it != timed_.end();) {
        if (it->at <= now) {
            // Erasing destroys the entry, so the action is moved out first; it is then off the
            // list when it runs.
            auto action = std::move(it->action);
            it = timed_.erase(it);
            action(line);
        } else {
            ++it;
        }
    }
    for (std::uint8_t b : line.take_received()) {
        raw_.push_back(static_cast<char>(b));
        const bool lf_after_cr = b == '\n' && after_cr_;
        after_cr_ = b == '\r';
        if (lf_after_cr) continue;  // also right after the line that switched to binary
        // Tested for each byte, so a callback that switches the mode affects the very next byte of
        // the same batch.
        if (binary) {
            pending_packet_.push_back(b);
            // The first byte counts the bytes after it: 02 0B 0D is complete at three.
            if (pending_packet_.size() == std::size_t{pending_packet_[0]} + 1u) {
                packet::Bytes p;
                // The swap leaves the buffer empty for the next packet before the callback runs.
                p.swap(pending_packet_);
                packets_.push_back(p);
                if (on_packet) on_packet(*this, p);
            }
            continue;
        }
        if (b != '\r') {
            pending_.push_back(static_cast<char>(b));
            continue;
        }
        std::string text;
        text.swap(pending_);
        lines_.push_back(text);
        if (on_line) on_line(*this, text);
    }
    // Worked out last, so that actions added by the callbacks are included.
    std::optional<Nanos> next;
    for (const Timed& t : timed_)
        if (!next || t.at < *next) next = t.at;
    return next;
}

packet::Bytes scripted_reply(const packet::Bytes& request) {
    const packet::Decoded d = packet::decode_request(request);
    const packet::Request& r = d.request;
    packet::Bytes data;
    switch (static_cast<packet::PacketType>(r.type)) {
        case packet::PacketType::RecordRead:
            // The words can be predicted from the request: table 0x25 and record 300 give 0x262C,
            // then 0x262D, cut to 16 bits.
            for (int i = 0; i < r.word_count; ++i)
                packet::append_word(data, static_cast<std::uint16_t>(r.table * 256 + r.record + i));
            break;
        case packet::PacketType::MemoryReadUnit0:
        case packet::PacketType::MemoryReadUnit1:
            for (int i = 0; i < r.word_count; ++i)
                packet::append_word(data, static_cast<std::uint16_t>((r.address & 0xFFFF) + i));
            break;
        case packet::PacketType::UnitProbe: {
            // Both texts are 16 characters long, the size a probe's reply must have to fit.
            const std::string_view v = r.unit == 0 ? "LM7700-M Ver2.00" : "LM7700-S Ver2.00";
            data.assign(v.begin(), v.end());
            break;
        }
        default:
            break;
    }
    return packet::accepted_reply(r.type, data);
}

void script_pbx(ScriptedPeer& peer, PbxScript script) {
    peer.line_end = script.line_end;
    // The callbacks outlive this function and use up the list of actions, so they share one copy
    // of the script. The line end is read above, before the move.
    auto s = std::make_shared<PbxScript>(std::move(script));
    auto greet = [s](ScriptedPeer& p) {
        for (int i = 0; i < s->noise_lines_before_banner; ++i)
            p.say("%$#@ line noise", s->answer_delay);
        p.say(kBanner, s->answer_delay);
        p.say("Enter Password", s->answer_delay);
    };
    // Shared by the timed greeting and the line callback, since either may print the prompt.
    auto awaiting_password = std::make_shared<bool>(false);
    if (s->greet_unasked_at) {
        peer.at(*s->greet_unasked_at, [&peer, greet, awaiting_password](LoopbackLine&) {
            greet(peer);
            *awaiting_password = true;
        });
    }
    peer.on_line = [s, greet, awaiting_password](ScriptedPeer& p, const std::string& text) {
        // After a prompt the next line is taken as the password whatever it says, even if it is
        // empty or a command.
        if (*awaiting_password) {
            *awaiting_password = false;
            if (text == s->password) {
                p.say(s->another_terminal ? "Another Terminal Connected" : "EIA Mode Start",
                      s->answer_delay);
                return;
            }
            greet(p);  // refused: banner and prompt again
            *awaiting_password = true;
            return;
        }
        if (text.empty()) {
            greet(p);
            *awaiting_password = true;
        } else if (text == "ECS OF" || text == "BYE") {
            p.say("OK", s->answer_delay);
        } else if (text == "PRG") {
            p.say("OK", s->answer_delay);
            // Only the parsing of what arrives changes; the OK just queued still goes out as text.
            p.binary = true;
        } else if (s->command_reply) {
            // Sees only commands not handled above; without it they get ER.
            p.say(s->command_reply(text), s->answer_delay);
        } else {
            p.say("ER", s->answer_delay);
        }
    };
    peer.on_packet = [s](ScriptedPeer& p, const packet::Bytes& request) {
        PacketAction action = PacketAction::answer;
        if (!s->actions.empty()) {
            action = s->actions.front();
            // Silence stays at the head of the list, so later requests go unanswered too. Once the
            // list is empty, requests are answered normally.
            if (action != PacketAction::silence_from_here) s->actions.pop_front();
        }
        packet::Bytes reply = scripted_reply(request);
        switch (action) {
            case PacketAction::answer:
                if (request.size() > 1 && request[1] == 10) return;  // the notice has no reply
                // Binary mode ends only when the request is really answered; a dropped, refused or
                // corrupted reply leaves it on.
                if (request.size() > 1 && request[1] == 11) p.binary = false;
                break;
            case PacketAction::drop:
            case PacketAction::silence_from_here:
                return;
            case PacketAction::corrupt_checksum:
                // XOR with a nonzero value changes the byte whatever it was, so the checksum
                // cannot come out right by chance.
                reply.back() ^= 0x5A;
                break;
            case PacketAction::refuse:
                reply = packet::refused_reply(request[1], s->refusal_reason);
                break;
        }
        p.send(reply, s->answer_delay);
    };
}

}  // namespace e7700::testing
