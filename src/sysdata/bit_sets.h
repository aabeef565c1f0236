// SPDX-License-Identifier: MIT
// Runs of words read as one set of bits, member n in bit n % 16 of word n / 16: the member
// masks of trunk and extension groups, doorphone answering, outgoing CO lines, XDP jacks.
#pragma once

#include <cstddef>

#include "sysdata/bit_fields.h"
#include "sysdata/words.h"

namespace e7700 {

// Whether member n is in the set; n must lie within the words.
inline bool has_member(ConstWordSpan set, std::size_t n) {
    return get_bits(set[n / 16], 1, static_cast<unsigned>(n % 16)) != 0;
}

inline void set_member(WordSpan set, std::size_t n, bool in) {
    const std::size_t w = n / 16;
    set.set(w, set_bits(set[w], 1, static_cast<unsigned>(n % 16), in ? 1 : 0));
}

}  // namespace e7700
