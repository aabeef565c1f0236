// SPDX-License-Identifier: MIT
// Collects received bytes into packets: the first byte is the length L, then L more bytes
// (the checksum included). A length byte below 2 cannot start a packet and is dropped. A
// packet whose next byte does not come within kByteTimeout is dropped, so a peer that stops
// mid-packet cannot leave the line blocked. At most one packet (256 bytes) is held.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "link/packet.h"
#include "platform/clock.h"

namespace e7700::sim {

class PacketAssembler {
  public:
    static constexpr Nanos kByteTimeout = std::chrono::seconds(2);

    enum class Event { None, Complete, LengthDropped };
    struct Result {
        Event event = Event::None;
        packet::Bytes packet;  // the whole packet for Complete, the dropped byte otherwise
    };

    Result feed(std::uint8_t byte, Nanos now);
    // When the partial packet will be dropped, if one is held.
    std::optional<Nanos> deadline() const;
    // Drops a partial packet whose deadline has passed; gives its bytes, if it did.
    std::optional<packet::Bytes> expire(Nanos now);
    void reset() { bytes_.clear(); }
    bool partial() const { return !bytes_.empty(); }

  private:
    packet::Bytes bytes_;
    Nanos last_byte_{0};
};

}  // namespace e7700::sim
