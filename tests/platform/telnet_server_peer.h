// SPDX-License-Identifier: MIT
// A terminal server for the rfc2217 port's tests, on the far end of a loopback line: it speaks
// telnet through the same libtelnet layer and answers the COM-PORT-OPTION as its script says,
// so that the tests can make it refuse, stay silent, answer wrongly, send garbage or hang up.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/com_port_option.h"
#include "platform/serial_loopback.h"
#include "platform/telnet_stream.h"

namespace e7700::testing {

struct ComPortScript {
    enum class Agreement { agree, refuse, silent };
    Agreement agreement = Agreement::agree;
    // Answers with another value than asked, by command.
    std::map<std::uint8_t, std::vector<std::uint8_t>> answer_with;
    // Commands never answered.
    std::set<std::uint8_t> silent_on;
    // Raw bytes sent once the option is agreed, before any answer.
    std::vector<std::uint8_t> after_agreement;
    // The line is dropped when this command arrives.
    std::optional<std::uint8_t> hang_up_on;
};

class TelnetServerPeer final : public LoopbackPeer {
  public:
    TelnetServerPeer(LoopbackLine& line, ComPortScript script)
        : line_(line), script_(std::move(script)), stream_(options(script_)) {
        line_.set_peer(this);
    }
    ~TelnetServerPeer() override { line_.set_peer(nullptr); }

    std::optional<Nanos> service(LoopbackLine& line, Nanos) override {
        const auto bytes = line.take_received();
        raw_received_.insert(raw_received_.end(), bytes.begin(), bytes.end());
        if (script_.agreement == ComPortScript::Agreement::silent || hung_up_) return {};
        stream_.receive(bytes);
        auto& data = stream_.data();
        data_.insert(data_.end(), data.begin(), data.end());
        data.clear();
        while (!stream_.events().empty()) {
            const TelnetEvent e = std::move(stream_.events().front());
            stream_.events().pop_front();
            handle(e);
        }
        flush_out();
        return {};
    }

    // Data for the tool, 0xFF doubled.
    void send_data(std::span<const std::uint8_t> data) {
        stream_.send_data(data);
        flush_out();
    }
    void notify_modem_state(std::uint8_t state) {
        const std::uint8_t payload[] = {com_port::kNotifyModemState + com_port::kServerOffset,
                                        state};
        stream_.subnegotiate(kTelnetComPortOption, payload);
        flush_out();
    }

    // Each COM-PORT-OPTION command the tool sent, with its value.
    const std::vector<std::pair<std::uint8_t, std::vector<std::uint8_t>>>& requests() const {
        return requests_;
    }
    std::vector<std::uint8_t> take_data() { return std::exchange(data_, {}); }
    const std::vector<std::uint8_t>& raw_received() const { return raw_received_; }

  private:
    static std::vector<TelnetOption> options(const ComPortScript& script) {
        const bool agrees = script.agreement == ComPortScript::Agreement::agree;
        return {{kTelnetBinary, true, true}, {kTelnetComPortOption, false, agrees}};
    }

    void handle(const TelnetEvent& e) {
        if (e.kind == TelnetEvent::Kind::remote_on && e.option == kTelnetComPortOption) {
            line_.send(script_.after_agreement);
            return;
        }
        if (e.kind != TelnetEvent::Kind::subnegotiation || e.option != kTelnetComPortOption ||
            e.bytes.empty())
            return;
        const std::uint8_t command = e.bytes[0];
        std::vector<std::uint8_t> value(e.bytes.begin() + 1, e.bytes.end());
        requests_.emplace_back(command, value);
        if (script_.hang_up_on == command) {
            hung_up_ = true;
            line_.hang_up();
            return;
        }
        if (script_.silent_on.contains(command)) return;
        if (auto other = script_.answer_with.find(command); other != script_.answer_with.end())
            value = other->second;
        std::vector<std::uint8_t> payload{
            static_cast<std::uint8_t>(command + com_port::kServerOffset)};
        payload.insert(payload.end(), value.begin(), value.end());
        stream_.subnegotiate(kTelnetComPortOption, payload);
    }

    void flush_out() {
        auto& out = stream_.outgoing();
        if (!out.empty()) line_.send(out);
        out.clear();
    }

    LoopbackLine& line_;
    ComPortScript script_;
    TelnetStream stream_;
    bool hung_up_ = false;
    std::vector<std::pair<std::uint8_t, std::vector<std::uint8_t>>> requests_;
    std::vector<std::uint8_t> data_;
    std::vector<std::uint8_t> raw_received_;
};

}  // namespace e7700::testing
