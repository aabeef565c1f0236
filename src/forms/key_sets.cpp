// SPDX-License-Identifier: MIT
#include "forms/key_sets.h"

namespace e7700 {

// Maps a key to one bit and tests it against the current key set's mask, which is how the page
// loop knows when to stop.
std::uint16_t key_set_bit(KeyCode key) {
    if (key_char(key) != 0) return 0;
    const int scan = key_scan(key);
    if (scan >= key_scan(KEY_F1) && scan <= key_scan(KEY_F8))
        return static_cast<std::uint16_t>(0x80 >> (scan - key_scan(KEY_F1)));
    if (key == KEY_PGUP) return 0x08;
    if (key == KEY_PGDN) return 0x04;
    if (scan >= key_scan(KEY_SHIFT_F1) && scan <= key_scan(KEY_SHIFT_F8))
        return static_cast<std::uint16_t>(0x8000 >> (scan - key_scan(KEY_SHIFT_F1)));
    // Shares the high byte with Shift+F1-F8: the bit 0x0200 in mask 0x0213 accepts Shift+F7 and
    // Alt+F7 alike.
    if (scan >= key_scan(KEY_ALT_F1) && scan <= key_scan(KEY_ALT_F8))
        return static_cast<std::uint16_t>(0x8000 >> (scan - key_scan(KEY_ALT_F1)));
    return 0;
}

bool key_ends_page(const FormState& state, KeyCode key) {
    if (state.current_key_set >= kKeySetCount) return false;
    return (key_sets[state.current_key_set].mask & key_set_bit(key)) != 0;
}

}  // namespace e7700
