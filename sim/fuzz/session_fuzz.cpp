// SPDX-License-Identifier: MIT
// libFuzzer target: arbitrary bytes, in arbitrary pieces at arbitrary times, into a line of the
// simulated PBX (direct or through the modem, logged in to the binary mode or not). Built with
// the other fuzz targets by make fuzz (clang): build/fuzz/bin/sim_session_fuzz.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sim/connection.h"
#include "sim/factory_data.h"

using namespace e7700;
using namespace e7700::sim;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::uint8_t flags = data[0];
    SessionSettings settings;
    settings.password = "1234";
    settings.modem.enabled = flags & 1;
    settings.line_end = flags & 2 ? LineEnd::Cr : LineEnd::CrLf;
    settings.baud = flags & 4 ? 1200 : 0;
    settings.faults.close_after = flags & 8 ? std::optional<std::uint32_t>(7) : std::nullopt;
    static const SystemDataImage factory = factory_image();
    Pbx pbx(static_cast<Units>((flags >> 4) % 3), factory, {93, 10, 4, 1, 4, 22, 0, 1}, Nanos(0));
    NullTrace trace;
    Nanos now{0};
    Connection line(pbx, settings, trace, 1, now);
    auto feed = [&](std::string_view text) {
        line.receive(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                     now);
    };
    if (flags & 0x80) {  // start in the binary mode
        if (settings.modem.enabled) {
            feed("ATD\r");
            now += std::chrono::seconds(5);
            line.output(now);
        }
        feed("\r1234\rPRG\r");
    }
    // Pieces: a length byte, a time step byte (tens of milliseconds), then the bytes.
    std::size_t i = 1;
    std::size_t sent = 0;
    while (i + 2 <= size) {
        const std::size_t length = data[i];
        now += std::chrono::milliseconds(10 * data[i + 1]);
        i += 2;
        const std::size_t n = std::min(length, size - i);
        line.receive(std::span(data + i, n), now);
        i += n;
        sent += line.output(now).size();
        if (line.closed()) break;
    }
    now += std::chrono::seconds(600);
    sent += line.output(now).size();
    // Everything queued leaves within its bound.
    if (sent > Transmitter::kCapacity + 256 * size + 4096) __builtin_trap();
    line.hang_up(now);
    return 0;
}
