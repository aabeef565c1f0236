// SPDX-License-Identifier: MIT
#include "sim/reason_codes.h"

#include <array>

namespace e7700::sim {

// Indexes a table by the code itself, so its order must follow Reason: 3 gives "unit not
// installed", while 0 and 11 give "unknown".
std::string_view reason_name(std::uint8_t code) {
    constexpr std::array<std::string_view, 11> kNames = {
        "",           "bad checksum",  "unknown type", "unit not installed",
        "bad length", "unknown table", "out of range", "bad address",
        "bad value",  "table refused", "memory full",
    };
    return code < kNames.size() && code > 0 ? kNames[code] : std::string_view("unknown");
}

}  // namespace e7700::sim
