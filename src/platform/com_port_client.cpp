// SPDX-License-Identifier: MIT
#include "platform/com_port_client.h"

#include <cstdio>
#include <utility>

#include "platform/com_port_option.h"

namespace e7700 {
namespace {

constexpr TelnetOption kOptions[] = {
    {kTelnetBinary, true, true},
    {kTelnetComPortOption, true, false},
};

// A server that sends nothing but garbage must not fill the trace: the first notes are enough.
constexpr std::size_t kMaxNotes = 32;

std::string hex(std::span<const std::uint8_t> bytes) {
    std::string out;
    char two[4];
    for (std::size_t i = 0; i < bytes.size() && i < 16; ++i) {
        std::snprintf(two, sizeof two, i == 0 ? "%02X" : " %02X", bytes[i]);
        out += two;
    }
    if (bytes.size() > 16) out += " ...";
    return out;
}

// The length a server's answer to `command` has; nothing where any length goes.
std::optional<std::size_t> answer_length(std::uint8_t command) {
    switch (command) {
        case com_port::kSignature:
            return std::nullopt;
        case com_port::kSetBaudRate:
            return 4;
        case com_port::kFlowControlSuspend:
        case com_port::kFlowControlResume:
            return 0;
        default:
            return 1;
    }
}

}  // namespace

ComPortClient::ComPortClient() : stream_(kOptions) {}

void ComPortClient::start() {
    stream_.offer(kTelnetBinary);
    stream_.ask(kTelnetBinary);
    stream_.offer(kTelnetComPortOption);
}

void ComPortClient::receive(std::span<const std::uint8_t> bytes) {
    stream_.receive(bytes);
    take_events();
}

void ComPortClient::send_data(std::span<const std::uint8_t> data) {
    stream_.send_data(data);
}

void ComPortClient::request(std::uint8_t command, std::span<const std::uint8_t> value) {
    if (command <= com_port::kLastCommand) answers_[command].reset();
    std::vector<std::uint8_t> payload{command};
    payload.insert(payload.end(), value.begin(), value.end());
    stream_.subnegotiate(kTelnetComPortOption, payload);
}

const std::optional<std::vector<std::uint8_t>>& ComPortClient::answer(std::uint8_t command) const {
    static const std::optional<std::vector<std::uint8_t>> none;
    return command <= com_port::kLastCommand ? answers_[command] : none;
}

std::vector<std::string> ComPortClient::take_notes() {
    return std::exchange(notes_, {});
}

void ComPortClient::note(std::string text) {
    if (notes_made_ >= kMaxNotes) return;
    if (++notes_made_ == kMaxNotes) text += " (further ones not noted)";
    notes_.push_back(std::move(text));
}

void ComPortClient::take_events() {
    using Kind = TelnetEvent::Kind;
    auto& events = stream_.events();
    while (!events.empty()) {
        const TelnetEvent e = std::move(events.front());
        events.pop_front();
        switch (e.kind) {
            case Kind::local_on:
                if (e.option == kTelnetComPortOption) agreement_ = Agreement::agreed;
                break;
            case Kind::local_off:
                if (e.option == kTelnetComPortOption) {
                    if (agreement_ == Agreement::agreed)
                        note("the terminal server ended COM-PORT-OPTION");
                    agreement_ = Agreement::refused;
                } else if (e.option == kTelnetBinary) {
                    note("the terminal server refused binary mode towards it");
                }
                break;
            case Kind::remote_off:
                if (e.option == kTelnetBinary)
                    note("the terminal server refused binary mode from it");
                break;
            case Kind::subnegotiation:
                if (e.option == kTelnetComPortOption) take_subnegotiation(e.bytes);
                break;
            case Kind::protocol_error:
                note("telnet protocol error from the terminal server: " + e.text);
                break;
            case Kind::remote_on:
            case Kind::command:
                break;
        }
    }
}

void ComPortClient::take_subnegotiation(std::span<const std::uint8_t> payload) {
    const auto garbage = [&] {
        note("COM-PORT-OPTION subnegotiation that makes no sense: " + hex(payload));
    };
    if (payload.empty() || payload[0] < com_port::kServerOffset ||
        payload[0] - com_port::kServerOffset > com_port::kLastCommand)
        return garbage();
    const auto command = static_cast<std::uint8_t>(payload[0] - com_port::kServerOffset);
    const auto value = payload.subspan(1);
    if (const auto length = answer_length(command); length && value.size() != *length)
        return garbage();
    if (command == com_port::kNotifyModemState) {
        modem_state_ = value[0];
        lines_seen_ |= value[0];
    }
    answers_[command] = std::vector<std::uint8_t>(value.begin(), value.end());
}

}  // namespace e7700
