// SPDX-License-Identifier: MIT
// Reading keys: the central reader behind every editor, menu and question, with its hot keys
// (Alt+P print, Alt+V version), the hidden engineering sequence and the link watch. Every key
// wait of the tool goes through wait_key, so that each serves both hot keys.
#pragma once

#include <array>
#include <optional>

#include "console/console.h"

namespace e7700 {

// The hidden sequence that opens "Other Function" from the main menu: Alt+E, Alt+N, Alt+G,
// Alt+I. It is documented for service engineers in docs/engineering-keys.md.
inline constexpr std::array<KeyCode, 4> kHiddenSequence = {0x1200, 0x3100, 0x2200, 0x1700};

// A waiting key, taken as it is (a hot key too); 0 when none is waiting. For the looks of a busy
// transfer at the keyboard, which take F8 and drop the rest.
KeyCode poll_key(Console& console);
// Discards every key waiting.
void flush_keys(Console& console);
// True when a key is waiting; it stays waiting.
bool key_waiting(Console& console);

// Serves a hot key: Alt+P appends the screen to the print file, Alt+V shows the version screen
// until a key is pressed, each after a beep. True when `key` was one of them (it is used up).
bool serve_hot_key(Console& console, KeyCode key);

// The key wait behind every other: the next key before `deadline` (for ever without one; a
// deadline that has come takes only a key already waiting), with the hot keys served on the way
// and never returned. While a link is up it is watched, as read_key says. Nothing when no other
// key came in time.
std::optional<KeyCode> wait_key(Console& console, std::optional<Nanos> deadline);

// A key already waiting, the hot keys among them served; 0 when no other key is waiting.
KeyCode take_waiting_key(Console& console);

// F8 typed since `since`, taken: true. Other keys typed since then are dropped, as keys typed
// while the tool is busy are; keys that came earlier stay waiting.
bool f8_typed_since(Console& console, Nanos since);

// Waits for a fresh key: keys typed while the tool was busy are dropped (keys that arrived
// together with the last key taken, as one burst of terminal input, are kept). Serves Alt+P and
// Alt+V itself and returns KEY_HIDDEN_SEQUENCE when the hidden sequence is complete. While a link
// is up the link is watched; a dead link leaves through LinkWatch::link_lost.
KeyCode read_key(Console& console);

// Waits for a key, then discards it and everything else waiting.
void wait_any_key(Console& console);

// A key within n changes of the clock's seconds value, or 0; the hot keys are served and the
// wait goes on.
KeyCode wait_key_seconds(Console& console, int n);

// The link layer's key read: the character alone for character keys (Enter = 0x000D), else the
// scan code in the high byte (F8 = 0x4200).
KeyCode kit_read_key(Console& console);

void beep(Console& console);

}  // namespace e7700
