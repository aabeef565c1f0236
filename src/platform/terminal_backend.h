// SPDX-License-Identifier: MIT
// The stand-in for the PC's text display and keyboard: shows an 80x25 grid of CP437 cells and
// delivers key presses as BIOS key words.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/clock.h"
#include "platform/key_codes.h"

namespace e7700 {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 0x07;
    bool operator==(const Cell&) const = default;
};

using CellGrid = std::array<Cell, kScreenColumns * kScreenRows>;

// The hardware cursor: place (1-based) and shape as BIOS start/end scan lines.
struct CursorState {
    int column = 1;
    int row = 1;
    std::uint8_t start_line = 15;  // 15..0 hides the cursor; 0..15 is the full block
    std::uint8_t end_line = 0;
    bool visible() const { return start_line <= end_line; }
    bool operator==(const CursorState&) const = default;
};

class TerminalBackend {
  public:
    virtual ~TerminalBackend() = default;

    // Shows the cells and the cursor. Only cells that changed since the last call are sent.
    virtual void present(const CellGrid& cells, const CursorState& cursor) = 0;

    // Rings the terminal bell (BEL).
    virtual void beep() = 0;

    // The next key press. Waits until `deadline` (clock time), or for ever without one;
    // nothing on time-out. The wait sleeps in the kernel.
    virtual std::optional<KeyCode> next_key(std::optional<Nanos> deadline) = 0;

    // True when a key is waiting; the key stays waiting.
    virtual bool key_waiting() = 0;

    // When the first waiting key arrived (clock time); nothing when no key is waiting.
    virtual std::optional<Nanos> waiting_key_arrival() = 0;

    // Monochrome: the terminal's own default colours; otherwise light grey on black.
    virtual void set_monochrome(bool monochrome) = 0;

    // Gives the terminal back as it was before the program started. Safe to call twice.
    virtual void shutdown() = 0;
};

}  // namespace e7700
