// SPDX-License-Identifier: MIT
// Reading keys: the central reader behind every editor, menu and question, with its hot keys
// (Alt+P print, Alt+V version), the hidden engineering sequence and the link watch.
#pragma once

#include <array>

#include "console/console.h"

namespace e7700 {

// The hidden sequence that opens "Other Function" from the main menu: Alt+E, Alt+N, Alt+G,
// Alt+I. It is documented for service engineers in docs/engineering-keys.md.
inline constexpr std::array<KeyCode, 4> kHiddenSequence = {0x1200, 0x3100, 0x2200, 0x1700};

// A waiting key, taken; 0 when none is waiting.
KeyCode poll_key(Console& console);
// Discards every key waiting.
void flush_keys(Console& console);
// True when a key is waiting; it stays waiting.
bool key_waiting(Console& console);

// Waits for a fresh key: keys typed while the tool was busy are dropped (keys that arrived
// together with the last key taken, as one burst of terminal input, are kept). Serves Alt+P and
// Alt+V itself and returns KEY_HIDDEN_SEQUENCE when the hidden sequence is complete. While a link
// is up the link is watched; a dead link leaves through LinkWatch::link_lost.
KeyCode read_key(Console& console);

// Waits for a key, then discards it and everything else waiting.
void wait_any_key(Console& console);

// A key within n changes of the clock's seconds value, or 0. Alt+P prints the screen (no beep)
// and is returned.
KeyCode wait_key_seconds(Console& console, int n);

// The link layer's key read: the character alone for character keys (Enter = 0x000D), else the
// scan code in the high byte (F8 = 0x4200).
KeyCode kit_read_key(Console& console);

void beep(Console& console);

}  // namespace e7700
