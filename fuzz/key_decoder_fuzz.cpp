// SPDX-License-Identifier: MIT
// libFuzzer target: the bytes a terminal (or someone pasting into it) sends, decoded into keys
// as the terminal backend does: a decoded key or an ignored sequence takes at least one byte and
// no more than there are; a sequence is left incomplete only while it is short enough to be
// the start of a real one, so the decoder never waits for ever; the Esc timer always ends it;
// and a key decodes the same from its own bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/key_decoder.h"

namespace {

void require(bool holds) {
    if (!holds) __builtin_trap();
}

// Longer than any sequence a terminal sends for one key.
constexpr std::size_t kLongestSequence = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace e7700;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty()) {
        DecodeResult r = decode_key(input);
        if (r.status == DecodeStatus::incomplete) {
            require(input.size() < kLongestSequence);
            // No more bytes came: the Esc timer decides.
            r = decode_after_timeout(input);
            require(r.status != DecodeStatus::incomplete);
        }
        require(r.consumed >= 1 && r.consumed <= input.size());
        if (r.status == DecodeStatus::key) {
            const DecodeResult alone = decode_key(input.substr(0, r.consumed));
            require(alone.status == DecodeStatus::incomplete || alone == r);
        }
        input.remove_prefix(r.consumed);
    }
    return 0;
}
