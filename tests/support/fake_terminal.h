// SPDX-License-Identifier: MIT
// A terminal for tests: keys come from a script in virtual time, the screen is kept for
// assertions, beeps are counted. Waiting costs no real time.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/terminal_backend.h"

namespace e7700::testing {

// Thrown when the program waits for a key for ever (or an hour of virtual time) and the script
// has none left: ends a run.
struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("the key script is exhausted") {}
};

class FakeTerminal final : public TerminalBackend {
  public:
    explicit FakeTerminal(VirtualClock& clock) : clock_(clock) {}

    // A key typed `delay` after the program next starts waiting for one (typed-ahead keys are
    // never seen by flush_keys or key_waiting before that).
    FakeTerminal& type(KeyCode key, Nanos delay = Nanos(0));
    // A key typed at a fixed point of virtual time (seen by flush_keys once that time passed).
    FakeTerminal& type_at(KeyCode key, Nanos at);
    // Each character of an ASCII text as its key word.
    FakeTerminal& type_text(std::string_view text);
    // The terminal resized to columns x rows, `delay` after the program next starts waiting
    // for a key, as the real backend takes a SIGWINCH: the program gets no key for it. While
    // the terminal is smaller than 80x25 it shows only its "please enlarge" message and the
    // keys typed are dropped; once it is large enough it shows the last screen again.
    FakeTerminal& resize(int columns, int rows, Nanos delay = Nanos(0));
    // What is left of the script: keys and resizes.
    std::size_t keys_left() const { return script_.size(); }
    // Whether the terminal is smaller than 80x25 (the program's screen is not shown).
    bool too_small() const { return columns_ < kScreenColumns || rows_ < kScreenRows; }

    int beeps() const { return static_cast<int>(beep_times_.size()); }
    const std::vector<Nanos>& beep_times() const { return beep_times_; }
    int frames() const { return frames_; }
    // How often the program waited for a key (each wait sleeps until a key or its deadline).
    int waits() const { return waits_; }
    // The screen the program presented last (shown again once a terminal too small is
    // enlarged).
    const CellGrid& shown() const { return shown_; }
    const CursorState& shown_cursor() const { return shown_cursor_; }
    bool monochrome() const { return monochrome_; }
    // True when one of the recent frames (the last 256 that differed) showed `text` on `row`.
    bool showed(int row, std::string_view text) const;
    // How often recent frames showed `text` on `row`: each run of frames showing it counts once.
    int times_shown(int row, std::string_view text) const;
    // The longest stretch of virtual time over which the recent frames kept `text` on `row`:
    // from the first frame that showed it to the first one after that did not (or to now).
    Nanos showed_for(int row, std::string_view text) const;
    // What `row` showed over the recent frames: a text each time it changed, with its time.
    struct RowText {
        Nanos at;
        std::string text;
    };
    std::vector<RowText> row_history(int row) const;
    bool shut_down() const { return shut_down_; }
    // `length` characters from (column, row) of the screen shown when the program read key
    // number `key` (from 0, in script order, dropped keys not counted); empty when fewer keys
    // were read.
    std::string text_when_key_read(std::size_t key, int column, int row, int length) const;

    void present(const CellGrid& cells, const CursorState& cursor) override;
    void beep() override;
    std::optional<KeyCode> next_key(std::optional<Nanos> deadline) override;
    bool key_waiting() override;
    std::optional<Nanos> waiting_key_arrival() override;
    void set_monochrome(bool monochrome) override { monochrome_ = monochrome; }
    void shutdown() override { shut_down_ = true; }

  private:
    struct Size {
        int columns, rows;
    };
    struct Entry {
        KeyCode key;
        std::optional<Nanos> at;  // resolved once the program waits for it
        Nanos delay;
        std::optional<Size> size;  // a resize, not a key
    };
    // Takes the resizes and the keys typed while the terminal is too small from the front of
    // the script once they are due, as the real backend handles them between two reads.
    void take_unread();
    bool front_due() const;
    VirtualClock& clock_;
    std::deque<Entry> script_;
    std::vector<Nanos> beep_times_;
    Nanos last_key_time_{0};
    CellGrid shown_{};
    struct Frame {
        Nanos at;
        CellGrid cells;
    };
    std::deque<Frame> history_;
    std::vector<CellGrid> shown_at_keys_;
    CursorState shown_cursor_{};
    int frames_ = 0;
    int waits_ = 0;
    bool monochrome_ = false;
    bool shut_down_ = false;
    int columns_ = kScreenColumns;
    int rows_ = kScreenRows;
};

}  // namespace e7700::testing
