// SPDX-License-Identifier: MIT
// Turns the bytes a terminal sends for a key press into the PC's BIOS key word.
// A pure function: the terminal backend feeds it its input buffer.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/key_codes.h"

namespace e7700 {

enum class DecodeStatus {
    key,         // a key was decoded; `consumed` bytes belong to it
    ignored,     // `consumed` bytes form something that is not a key (unknown sequence, bad byte)
    incomplete,  // the bytes are the start of a longer sequence; wait for more (or the Esc timer)
};

struct DecodeResult {
    DecodeStatus status;
    KeyCode key;
    std::size_t consumed;
    bool operator==(const DecodeResult&) const = default;
};

// Decodes the first key of `input` (which must not be empty). xterm, tmux, rxvt and the Linux
// console sequences are all understood.
DecodeResult decode_key(std::string_view input);

// What the start of `input` means when no more bytes came within the Esc timer: a lone Esc.
DecodeResult decode_after_timeout(std::string_view input);

// The BIOS word of a plain ASCII character (US layout scan code), 0 for none.
KeyCode ascii_key(unsigned char c);

}  // namespace e7700
