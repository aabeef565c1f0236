// SPDX-License-Identifier: MIT
#include "sim/line_assembler.h"

namespace e7700::sim {

namespace {
constexpr std::uint8_t kCr = 0x0D;
constexpr std::uint8_t kLf = 0x0A;
constexpr std::uint8_t kNul = 0x00;
constexpr std::uint8_t kXon = 0x11;
constexpr std::uint8_t kXoff = 0x13;
}  // namespace

std::optional<LineAssembler::Line> LineAssembler::feed(std::uint8_t byte) {
    const bool after_cr = after_cr_;
    after_cr_ = byte == kCr;
    if (byte == kLf && after_cr) return std::nullopt;
    // NUL: the padding some terminals send after CR; XON and XOFF: flow control, not text.
    if (byte == kNul || byte == kXon || byte == kXoff) return std::nullopt;
    if (byte == kCr || byte == kLf) {
        Line line{std::move(text_), overlong_, byte == kCr};
        // A moved-from string has an unspecified value, so it must be cleared before the next line
        // is gathered in it.
        text_.clear();
        overlong_ = false;
        return line;
    }
    if (text_.size() < kMaxLine) {
        text_.push_back(static_cast<char>(byte));
    } else {
        overlong_ = true;
    }
    return std::nullopt;
}

void LineAssembler::reset() {
    text_.clear();
    overlong_ = false;
    after_cr_ = false;
}

}  // namespace e7700::sim
