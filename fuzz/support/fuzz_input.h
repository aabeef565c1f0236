// SPDX-License-Identifier: MIT
// The bytes of one fuzz input, taken from the front: choices, lengths and payloads. Past the
// end every byte reads 0 and every payload is empty, so a target never runs off its input.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace e7700::fuzz {

class FuzzInput {
  public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data, size) {}

    bool empty() const { return at_ >= data_.size(); }
    std::uint8_t byte() { return empty() ? 0 : data_[at_++]; }
    std::uint16_t word() { return static_cast<std::uint16_t>(byte() << 8 | byte()); }
    // A choice among `n` (n > 0).
    std::size_t pick(std::size_t n) { return byte() % n; }
    // Up to `n` bytes.
    std::span<const std::uint8_t> bytes(std::size_t n) {
        const std::size_t k = std::min(n, data_.size() - std::min(at_, data_.size()));
        const auto taken = data_.subspan(std::min(at_, data_.size()), k);
        at_ += k;
        return taken;
    }
    // A length byte, then that many bytes.
    std::span<const std::uint8_t> counted() { return bytes(byte()); }
    std::string text(std::size_t n) {
        const auto b = bytes(n);
        return std::string(b.begin(), b.end());
    }
    std::span<const std::uint8_t> rest() { return bytes(data_.size()); }

  private:
    std::span<const std::uint8_t> data_;
    std::size_t at_ = 0;
};

inline std::string_view as_text(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace e7700::fuzz
