// SPDX-License-Identifier: MIT
// libFuzzer target: the carrier watch of a modem link. Bytes arrive in pieces at their times,
// with the modem's "NO CARRIER" line at any place and carrier detect going off and on, while a
// reader takes bytes, waits, reads lines and flushes through the watch. The reader only ever
// gets bytes that arrived, in their order, and none from the "NO CARRIER" line's end onwards;
// the link is lost only after that line or a carrier gone off.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "fuzz/support/fuzz_input.h"
#include "link/carrier_watch.h"
#include "platform/clock.h"
#include "platform/serial_loopback.h"

namespace e7700::fuzz {
namespace {

using namespace std::chrono_literals;

void require(bool holds) {
    if (!holds) __builtin_trap();
}

struct Lost {};

class ThrowingWatch final : public LinkWatch {
  public:
    bool link_alive() override { return true; }
    [[noreturn]] void link_lost() override { throw Lost{}; }
};

// Carrier detect going off and on at its times.
class CarrierPeer final : public LoopbackPeer {
  public:
    struct Change {
        Nanos at;
        bool dcd;
    };
    std::deque<Change> changes;

    std::optional<Nanos> service(LoopbackLine& line, Nanos now) override {
        line.take_received();
        while (!changes.empty() && changes.front().at <= now) {
            line.set_dcd(changes.front().dcd);
            changes.pop_front();
        }
        if (changes.empty()) return std::nullopt;
        return changes.front().at;
    }
};

constexpr std::string_view kNoCarrierLine = "\r\nNO CARRIER\r\n";

// Where the first "NO CARRIER" line of `sent` ends (the index of its CR), as the watch sees
// it: after a line start (or the start of the line), the text, then CR.
std::optional<std::size_t> no_carrier_end(const std::vector<std::uint8_t>& sent) {
    constexpr std::string_view text = "NO CARRIER";
    for (std::size_t end = text.size(); end < sent.size(); ++end) {
        if (sent[end] != '\r') continue;
        const std::size_t first = end - text.size();
        if (std::string_view(reinterpret_cast<const char*>(&sent[first]), text.size()) != text)
            continue;
        if (first == 0 || sent[first - 1] == '\r' || sent[first - 1] == '\n' ||
            sent[first - 1] == '\0')
            return end;
    }
    return std::nullopt;
}

// The end of the earliest match of `read` as a subsequence of `sent`, or nothing.
std::optional<std::size_t> subsequence_end(const std::vector<std::uint8_t>& read,
                                           const std::vector<std::uint8_t>& sent) {
    std::size_t at = 0;
    for (const std::uint8_t b : read) {
        while (at < sent.size() && sent[at] != b) ++at;
        if (at == sent.size()) return std::nullopt;
        ++at;
    }
    return at;
}

}  // namespace
}  // namespace e7700::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace e7700;
    using namespace e7700::fuzz;
    FuzzInput in(data, size);
    VirtualClock clock;
    LoopbackLine line(clock);
    CarrierPeer peer;
    line.set_peer(&peer);
    auto port = line.make_port();
    port->open({});
    ThrowingWatch link;
    Trace trace;
    CarrierWatch watch(clock, link, trace);
    watch.watch(*port, 0);

    // The schedule: pieces of bytes (one maybe with the modem's line inside) and carrier changes.
    std::vector<std::uint8_t> sent;
    bool carrier_went_off = false;
    Nanos at{0};
    const int events = in.byte() % 32;
    for (int i = 0; i < events; ++i) {
        const std::uint8_t kind = in.byte();
        at += 50ms * (kind >> 2);
        switch (kind & 3) {
            case 0:
            case 1: {
                const auto bytes = in.counted();
                std::vector<std::uint8_t> piece(bytes.begin(), bytes.end());
                if ((kind & 3) == 1) {
                    const std::size_t where = piece.empty() ? 0 : in.byte() % (piece.size() + 1);
                    piece.insert(piece.begin() + static_cast<std::ptrdiff_t>(where),
                                 kNoCarrierLine.begin(), kNoCarrierLine.end());
                }
                line.send(piece, at);
                sent.insert(sent.end(), piece.begin(), piece.end());
                break;
            }
            case 2:
                peer.changes.push_back({at, false});
                carrier_went_off = true;
                break;
            case 3:
                peer.changes.push_back({at, true});
                break;
        }
    }

    std::vector<std::uint8_t> read;
    bool lost = false;
    try {
        for (int i = 0; i < 256 && !in.empty(); ++i) {
            const std::uint8_t op = in.byte();
            const Nanos wait = 20ms * in.byte();
            switch (op % 7) {
                case 0:
                    if (const auto b = watch.get_byte()) read.push_back(*b);
                    break;
                case 1:
                    watch.wait_readable(clock.now() + wait);
                    break;
                case 2:
                    watch.receive_empty();
                    break;
                case 3:
                    watch.modem_status();
                    break;
                case 4:
                    // What a flush throws away is not read; the model loses track of nothing,
                    // since the reader's bytes must still be a subsequence.
                    watch.flush();
                    break;
                case 5: {
                    char buffer[64];
                    const std::size_t n = watch.read_line(
                        buffer, op & 8 ? SerialPort::LineEnd::cr : SerialPort::LineEnd::cr_lf,
                        wait);
                    require(n < sizeof buffer);
                    // The terminator is not stored: the bytes of the line are still in order.
                    read.insert(read.end(), buffer, buffer + n);
                    break;
                }
                case 6:
                    watch.carrier_gone();
                    break;
            }
        }
    } catch (const Lost&) {
        lost = true;
    }

    const auto end = subsequence_end(read, sent);
    require(end.has_value());
    const auto modem_line = no_carrier_end(sent);
    if (modem_line) require(*end <= *modem_line);
    if (lost) require(modem_line.has_value() || carrier_went_off);
    return 0;
}
