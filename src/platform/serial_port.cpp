// SPDX-License-Identifier: MIT
#include "platform/serial_port.h"

namespace e7700 {

Nanos ticks_from(Nanos now, std::uint64_t ticks) {
    return tick_start(tick_count_at(now) + ticks);
}

Nanos tick_duration(std::uint64_t ticks) {
    // One tick is 10,000,000,000 / 182 = 54,945,054 ns, rounded down.
    return Nanos(static_cast<std::int64_t>(ticks * 10'000'000'000ull / 182ull));
}

bool SerialPort::put_bytes(std::span<const std::uint8_t> bytes) {
    for (auto b : bytes)
        if (!put_byte(b)) return false;
    return true;
}

std::optional<std::uint8_t> SerialPort::get_byte_wait(std::uint16_t ticks) {
    if (auto b = get_byte()) return b;
    const Nanos deadline = ticks_from(clock_.now(), ticks);
    // A wait can succeed on an XON or XOFF that get_byte() then swallows, so the loop waits again
    // until the deadline.
    while (wait_readable(deadline)) {
        if (auto b = get_byte()) return b;
    }
    return get_byte();
}

std::size_t SerialPort::read_line(std::span<char> buffer, LineEnd end, Nanos idle) {
    if (buffer.empty()) return 0;
    const std::size_t max = buffer.size() - 1;
    std::size_t count = 0;
    bool after_cr = false;  // the last byte stored was a CR read just before
    while (count < max) {
        auto b = get_byte();
        if (!b) {
            if (idle <= Nanos(0)) break;
            const Nanos start = clock_.now();
            wait_readable(start + idle);
            idle -= clock_.now() - start;
            continue;
        }
        if (*b == '\r' && end == LineEnd::cr) break;
        // For "AB", CR, LF the CR was stored as the third character, so count drops from 3 to 2
        // and the closing zero overwrites it.
        if (*b == '\n' && end == LineEnd::cr_lf && after_cr) {
            --count;  // the CR belongs to the terminator
            break;
        }
        after_cr = *b == '\r';
        buffer[count++] = static_cast<char>(*b);
    }
    buffer[count] = '\0';
    return count;
}

void SerialPort::send_break(std::uint8_t ticks) {
    set_break(true);
    clock_.sleep_until(ticks_from(clock_.now(), ticks));
    set_break(false);
}

}  // namespace e7700
