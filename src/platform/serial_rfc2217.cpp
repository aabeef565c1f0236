// SPDX-License-Identifier: MIT
#include "platform/serial_rfc2217.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <vector>

#include "platform/com_port_client.h"
#include "platform/com_port_option.h"

namespace e7700 {
namespace {

// As a local port: more than the PC's 1024 bytes, so that a reader slow to look loses nothing;
// beyond it the connection's own buffers hold the rest.
constexpr std::size_t kReceiveCapacity = 4 * kSerialBufferSize;
constexpr int kFlushRounds = 64;
constexpr std::uint8_t kModemStateMask = com_port::kCarrierDetect | com_port::kDataSetReady |
                                         com_port::kDeltaCarrierDetect |
                                         com_port::kDeltaDataSetReady;

std::string seconds(Nanos time) {
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(time).count()) + " s";
}

class Rfc2217SerialPort final : public SerialPort {
  public:
    Rfc2217SerialPort(Clock& clock, std::unique_ptr<SerialPort> connection)
        : SerialPort(clock), tcp_(std::move(connection)) {}
    ~Rfc2217SerialPort() override { close(); }

    OpenResult open(const LineSettings& settings) override {
        if (open_) return OpenResult::already_open;
        const OpenResult connected = tcp_->open(settings);
        if (connected != OpenResult::ok) return opened(connected, tcp_->open_failure());
        client_ = std::make_unique<ComPortClient>();
        rx_.clear();
        out_.clear();
        held_ = flow_on_ = false;
        open_ = true;
        client_->start();
        take_outgoing();
        push_out();
        const OpenResult negotiated = negotiate(settings);
        if (negotiated != OpenResult::ok) close();
        return opened(negotiated, failure_);
    }

    void close() override {
        if (!open_) return;
        push_out();
        tcp_->close();
        open_ = false;
        rx_.clear();
        out_.clear();
    }

    bool is_open() const override { return open_; }

    void flush() override {
        if (!open_) return;
        bool dropped = !out_.empty();
        out_.clear();
        // Everything that has arrived is read through the telnet layer first, so that a modem
        // state among it is not lost with the data.
        for (int round = 0; round < kFlushRounds; ++round) {
            pump();
            if (rx_.empty()) break;
            dropped = true;
            rx_.clear();
        }
        held_ = false;
        // Stale bytes here mean the server may hold more of them (the rest of a late reply): its
        // buffers are emptied too. A flush that finds nothing costs no round trip.
        if (!dropped) return;
        const std::uint8_t purge[] = {com_port::kPurgeBoth};
        request(com_port::kPurgeData, purge);
    }

    void set_xon_xoff(bool on) override {
        flow_on_ = on;
        if (!on) held_ = false;
        push_out();
    }
    void set_rts(bool on) override { control(on ? com_port::kRtsOn : com_port::kRtsOff); }
    void set_dtr(bool on) override { control(on ? com_port::kDtrOn : com_port::kDtrOff); }
    void set_break(bool on) override { control(on ? com_port::kBreakOn : com_port::kBreakOff); }

    bool put_byte(std::uint8_t byte) override {
        const std::uint8_t one[] = {byte};
        return put_bytes(one);
    }

    bool put_bytes(std::span<const std::uint8_t> bytes) override {
        if (!open_) return false;
        push_out();
        // What fits the transmit buffer as it goes out, 0xFF doubled.
        std::size_t room = out_.size() < kSerialBufferSize ? kSerialBufferSize - out_.size() : 0;
        std::size_t fit = 0;
        for (; fit < bytes.size(); ++fit) {
            const std::size_t size = bytes[fit] == kTelnetIac ? 2 : 1;
            if (size > room) break;
            room -= size;
        }
        client_->send_data(bytes.first(fit));
        take_outgoing();
        push_out();
        return fit == bytes.size();
    }

    std::optional<std::uint8_t> get_byte() override {
        if (!open_) return std::nullopt;
        if (rx_.empty()) pump();
        if (rx_.empty()) return std::nullopt;
        const std::uint8_t b = rx_.front();
        rx_.pop_front();
        return b;
    }

    bool wait_readable(Nanos deadline) override {
        if (!open_) return false;
        for (;;) {
            pump();
            if (!rx_.empty()) return true;
            // The connection may hold telnet commands only: they are taken and the wait goes on.
            if (!tcp_->wait_readable(deadline)) {
                pump();
                return !rx_.empty();
            }
        }
    }

    bool receive_empty() override {
        if (open_ && rx_.empty()) pump();
        return rx_.empty();
    }

    bool transmit_empty() override {
        if (!open_) return true;
        push_out();
        return out_.empty() && tcp_->transmit_empty();
    }

    bool wait_transmit_empty(Nanos deadline) override {
        for (;;) {
            if (!open_) return false;
            push_out();
            if (out_.empty()) return tcp_->wait_transmit_empty(deadline);
            if (clock().now() >= deadline) return false;
            if (held_) {
                // Only an XON can release the queue.
                if (tcp_->wait_readable(deadline)) pump();
            } else {
                tcp_->wait_transmit_empty(deadline);
            }
        }
    }

    ModemStatus modem_status() override {
        if (!open_) return {};
        const bool up = tcp_->modem_status().dcd;
        pump();
        if (!up) return {};
        // A line the server never reported on has no wire there, and counts as present, as
        // on a local device without status lines.
        const std::uint8_t state = client_->modem_state().value_or(0);
        const std::uint8_t seen = client_->lines_seen();
        const auto line = [&](std::uint8_t bit) { return (seen & bit) == 0 || (state & bit) != 0; };
        return {line(com_port::kDataSetReady), line(com_port::kCarrierDetect)};
    }

    void set_notice_sink(NoticeSink sink) override {
        tcp_->set_notice_sink(sink);
        SerialPort::set_notice_sink(std::move(sink));
    }

  private:
    struct Setting {
        std::uint8_t command;
        std::vector<std::uint8_t> value;
    };

    OpenResult negotiate(const LineSettings& s) {
        failure_.clear();
        const bool decided =
            wait_until([&] { return client_->agreement() != ComPortClient::Agreement::pending; },
                       kComPortAgreementTimeout);
        if (!decided && !connection_up()) return closed_while_negotiating();
        // libtelnet says nothing when an offer is turned down: silence and a refusal look
        // alike, and both end here.
        if (client_->agreement() != ComPortClient::Agreement::agreed)
            return failed(OpenResult::failed,
                          "the terminal server did not take up COM-PORT-OPTION within " +
                              seconds(kComPortAgreementTimeout) +
                              ": its port does not speak RFC 2217 (telnet mode)");
        notice(PortNotice::note, "COM-PORT-OPTION agreed");
        const auto baud = com_port::baud_value(s.baud);
        const Setting settings[] = {
            {com_port::kSetBaudRate, {baud.begin(), baud.end()}},
            {com_port::kSetDataSize, {static_cast<std::uint8_t>(s.word_length)}},
            {com_port::kSetParity, {com_port::parity_value(s.parity)}},
            {com_port::kSetStopSize, {static_cast<std::uint8_t>(s.stop_bits)}},
        };
        for (const Setting& setting : settings) {
            const OpenResult r = set(setting);
            if (r != OpenResult::ok) return r;
        }
        const std::uint8_t mask[] = {kModemStateMask};
        request(com_port::kSetModemStateMask, mask);
        return OpenResult::ok;
    }

    // Asks for one setting and judges the answer.
    OpenResult set(const Setting& setting) {
        const std::string name = com_port::command_name(setting.command);
        const std::string asked = com_port::setting_text(setting.command, setting.value);
        request(setting.command, setting.value);
        const auto& answer = client_->answer(setting.command);
        wait_until([&] { return answer.has_value(); }, kComPortAnswerTimeout);
        if (!answer) {
            if (!connection_up()) return closed_while_negotiating();
            notice(PortNotice::note, "no answer to " + name + " (" + asked + ") within " +
                                         seconds(kComPortAnswerTimeout) + ": going on");
            return OpenResult::ok;
        }
        const std::string got = com_port::setting_text(setting.command, *answer);
        if (*answer != setting.value)
            return failed(OpenResult::settings_refused, "the terminal server refused " + asked +
                                                            ": it set " + got + " (" + name + ")");
        notice(PortNotice::note, name + ": " + got);
        return OpenResult::ok;
    }

    OpenResult closed_while_negotiating() {
        return failed(OpenResult::failed,
                      "the terminal server closed the connection during the RFC 2217 "
                      "negotiation");
    }

    OpenResult failed(OpenResult result, std::string reason) {
        failure_ = std::move(reason);
        return result;
    }

    bool connection_up() { return tcp_->modem_status().dcd; }

    // Waits until `done` holds or `timeout` has passed, or the connection is gone; true when
    // `done` holds.
    bool wait_until(const std::function<bool()>& done, Nanos timeout) {
        const Nanos deadline = clock().now() + timeout;
        for (;;) {
            pump();
            if (done()) return true;
            if (clock().now() >= deadline || !connection_up()) return false;
            tcp_->wait_readable(deadline);
        }
    }

    void request(std::uint8_t command, std::span<const std::uint8_t> value) {
        client_->request(command, value);
        take_outgoing();
        push_out();
    }

    void control(std::uint8_t value) {
        if (!open_) return;
        const std::uint8_t one[] = {value};
        request(com_port::kSetControl, one);
    }

    // Takes what the connection has received through the telnet layer: data into the receive
    // buffer (XON and XOFF taken out while flow control is on), the server's answers into the
    // client, its notes into the trace.
    void pump() {
        if (rx_.size() >= kReceiveCapacity) return;
        raw_.clear();
        while (raw_.size() < kReceiveCapacity) {
            const auto b = tcp_->get_byte();
            if (!b) break;
            raw_.push_back(*b);
        }
        if (raw_.empty()) return;
        client_->receive(raw_);
        for (const std::uint8_t b : client_->data()) {
            if (flow_on_ && (b == kXon || b == kXoff)) {
                held_ = b == kXoff;
                continue;
            }
            rx_.push_back(b);
        }
        client_->data().clear();
        for (const std::string& text : client_->take_notes()) notice(PortNotice::note, text);
        take_outgoing();  // libtelnet's own answers to the server's negotiations
        push_out();
    }

    void take_outgoing() {
        auto& bytes = client_->outgoing();
        out_.insert(out_.end(), bytes.begin(), bytes.end());
        bytes.clear();
    }

    // Hands the queued bytes to the connection whenever it has sent all it held, at most its
    // buffer's size at a time, so that it takes all of them and never half of a doubled 0xFF.
    void push_out() {
        while (open_ && !held_ && !out_.empty() && tcp_->transmit_empty()) {
            const std::size_t n = std::min(out_.size(), kSerialBufferSize);
            tcp_->put_bytes(std::span(out_).first(n));
            out_.erase(out_.begin(), out_.begin() + static_cast<std::ptrdiff_t>(n));
        }
    }

    std::unique_ptr<SerialPort> tcp_;
    std::unique_ptr<ComPortClient> client_;
    std::string failure_;  // why the negotiation failed
    bool open_ = false;
    bool flow_on_ = false;
    bool held_ = false;  // an XOFF was received
    std::deque<std::uint8_t> rx_;
    std::vector<std::uint8_t> out_;  // telnet bytes for the connection
    std::vector<std::uint8_t> raw_;  // scratch: what the connection received
};

}  // namespace

std::unique_ptr<SerialPort> make_rfc2217_port(Clock& clock,
                                              std::unique_ptr<SerialPort> connection) {
    return std::make_unique<Rfc2217SerialPort>(clock, std::move(connection));
}

}  // namespace e7700
