// SPDX-License-Identifier: MIT
#include "sim/packet_assembler.h"

namespace e7700::sim {

// Gathers bytes until one more than the first byte's value is held: a length byte of 5 completes
// at the sixth byte. Accepted bytes restart the timeout, but feed does not test it, so the caller
// runs expire first.
PacketAssembler::Result PacketAssembler::feed(std::uint8_t byte, Nanos now) {
    if (bytes_.empty() && byte < 2) return {Event::LengthDropped, {byte}};
    bytes_.push_back(byte);
    last_byte_ = now;
    if (bytes_.size() < std::size_t{bytes_[0]} + 1) return {};
    Result r{Event::Complete, std::move(bytes_)};
    bytes_.clear();
    return r;
}

std::optional<Nanos> PacketAssembler::deadline() const {
    if (bytes_.empty()) return std::nullopt;
    return last_byte_ + kByteTimeout;
}

std::optional<packet::Bytes> PacketAssembler::expire(Nanos now) {
    const auto due = deadline();
    if (!due || now < *due) return std::nullopt;
    packet::Bytes dropped = std::move(bytes_);
    bytes_.clear();
    return dropped;
}

}  // namespace e7700::sim
