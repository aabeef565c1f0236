// SPDX-License-Identifier: MIT
// The BIOS key words the whole program compares against: scan code in the high byte,
// character in the low byte (0 for function, cursor and Alt keys).
#pragma once

#include <cstdint>

namespace e7700 {

using KeyCode = std::uint16_t;

// Must stay zero: the decoder tests a looked-up key as true or false to tell a known sequence from
// an ignored one.
inline constexpr KeyCode KEY_NONE = 0x0000;
inline constexpr KeyCode KEY_ESC = 0x011B;
inline constexpr KeyCode KEY_BS = 0x0E08;
inline constexpr KeyCode KEY_SHIFT_TAB = 0x0F00;
inline constexpr KeyCode KEY_TAB = 0x0F09;
inline constexpr KeyCode KEY_ENTER = 0x1C0D;
inline constexpr KeyCode KEY_SPACE = 0x3920;
// Both cases share scan code 0x15 and differ only in the character, so a test that ignores case
// has to accept both words.
inline constexpr KeyCode KEY_Y = 0x1559;
inline constexpr KeyCode KEY_y = 0x1579;
inline constexpr KeyCode KEY_N = 0x314E;
inline constexpr KeyCode KEY_n = 0x316E;

// F1 to F8 must stay in one unbroken run, because the decoder picks them out with a range test.
inline constexpr KeyCode KEY_F1 = 0x3B00;
inline constexpr KeyCode KEY_F2 = 0x3C00;
inline constexpr KeyCode KEY_F3 = 0x3D00;
inline constexpr KeyCode KEY_F4 = 0x3E00;
inline constexpr KeyCode KEY_F5 = 0x3F00;
inline constexpr KeyCode KEY_F6 = 0x4000;
inline constexpr KeyCode KEY_F7 = 0x4100;
inline constexpr KeyCode KEY_F8 = 0x4200;
inline constexpr KeyCode KEY_F9 = 0x4300;
inline constexpr KeyCode KEY_F10 = 0x4400;

inline constexpr KeyCode KEY_HOME = 0x4700;
inline constexpr KeyCode KEY_UP = 0x4800;
inline constexpr KeyCode KEY_PGUP = 0x4900;
inline constexpr KeyCode KEY_LEFT = 0x4B00;
inline constexpr KeyCode KEY_RIGHT = 0x4D00;
inline constexpr KeyCode KEY_END = 0x4F00;
inline constexpr KeyCode KEY_DOWN = 0x5000;
inline constexpr KeyCode KEY_PGDN = 0x5100;
inline constexpr KeyCode KEY_INS = 0x5200;
inline constexpr KeyCode KEY_DEL = 0x5300;
inline constexpr KeyCode KEY_CTRL_HOME = 0x7700;

inline constexpr KeyCode KEY_SHIFT_F1 = 0x5400;
inline constexpr KeyCode KEY_SHIFT_F2 = 0x5500;
inline constexpr KeyCode KEY_SHIFT_F3 = 0x5600;
inline constexpr KeyCode KEY_SHIFT_F4 = 0x5700;
inline constexpr KeyCode KEY_SHIFT_F5 = 0x5800;
inline constexpr KeyCode KEY_SHIFT_F6 = 0x5900;
inline constexpr KeyCode KEY_SHIFT_F7 = 0x5A00;
inline constexpr KeyCode KEY_SHIFT_F8 = 0x5B00;

// Each lies 0x2D00 above its plain key (0x3B00 + 0x2D00 = 0x6800); the decoder adds that distance
// when Esc precedes a function key.
inline constexpr KeyCode KEY_ALT_F1 = 0x6800;
inline constexpr KeyCode KEY_ALT_F2 = 0x6900;
inline constexpr KeyCode KEY_ALT_F3 = 0x6A00;
inline constexpr KeyCode KEY_ALT_F4 = 0x6B00;
inline constexpr KeyCode KEY_ALT_F5 = 0x6C00;
inline constexpr KeyCode KEY_ALT_F6 = 0x6D00;
inline constexpr KeyCode KEY_ALT_F7 = 0x6E00;
inline constexpr KeyCode KEY_ALT_F8 = 0x6F00;

inline constexpr KeyCode KEY_ALT_P = 0x1900;
inline constexpr KeyCode KEY_ALT_V = 0x2F00;

// Produced by the key reader itself when the hidden engineering sequence is complete.
inline constexpr KeyCode KEY_HIDDEN_SEQUENCE = 0xFFFF;

// Counts from 1 and checks no range: 3 gives 0x3B00 + 0x200 = 0x3D00, which is KEY_F3. Past 10 the
// result matches no function key named here.
constexpr KeyCode function_key(int n) {
    return static_cast<KeyCode>(KEY_F1 + (n - 1) * 0x100);
}
// Meant for 1 to 8, the keys named above: 8 gives 0x5400 + 0x700 = 0x5B00.
constexpr KeyCode shift_function_key(int n) {
    return static_cast<KeyCode>(KEY_SHIFT_F1 + (n - 1) * 0x100);
}
// The decoder passes the digit typed after Esc, 1 to 8, so 2 gives 0x6900.
constexpr KeyCode alt_function_key(int n) {
    return static_cast<KeyCode>(KEY_ALT_F1 + (n - 1) * 0x100);
}
// Gives 0 for characters beyond ASCII, which the decoder delivers without a scan code.
constexpr std::uint8_t key_scan(KeyCode key) {
    return static_cast<std::uint8_t>(key >> 8);
}
// A result of 0 means the key has no character. KEY_HIDDEN_SEQUENCE yields 0xFF here, so compare
// the whole word before treating the low byte as text.
constexpr std::uint8_t key_char(KeyCode key) {
    return static_cast<std::uint8_t>(key & 0xFF);
}

}  // namespace e7700
