// SPDX-License-Identifier: MIT
#include "support/fake_terminal.h"

#include <algorithm>

#include "platform/key_decoder.h"

namespace e7700::testing {

// Plays a script of keys and resizes to the program in virtual time and keeps what the program
// shows. The type and resize methods append entries; next_key takes them from the front, in script
// order, and moves the shared clock to the time of each. present records every changed screen with
// its time, and the row queries search that history afterwards. An entry given a delay has no time
// until next_key reaches it, and until then front_due, key_waiting and take_unread treat it as not
// yet typed.
FakeTerminal& FakeTerminal::type(KeyCode key, Nanos delay) {
    script_.push_back({key, std::nullopt, delay, std::nullopt});
    return *this;
}

FakeTerminal& FakeTerminal::type_at(KeyCode key, Nanos at) {
    script_.push_back({key, at, Nanos(0), std::nullopt});
    return *this;
}

FakeTerminal& FakeTerminal::resize(int columns, int rows, Nanos delay) {
    script_.push_back({0, std::nullopt, delay, Size{columns, rows}});
    return *this;
}

FakeTerminal& FakeTerminal::type_text(std::string_view text) {
    for (char c : text) type(c == '\r' ? KEY_ENTER : ascii_key(static_cast<unsigned char>(c)));
    return *this;
}

void FakeTerminal::present(const CellGrid& cells, const CursorState& cursor) {
    shown_ = cells;
    shown_cursor_ = cursor;
    // The screen is presented before every wait; only a changed screen is a new frame.
    if (history_.empty() || history_.back().cells != cells) {
        history_.push_back({clock_.now(), cells});
        if (history_.size() > 256) history_.pop_front();
    }
    ++frames_;
}

namespace {
std::string row_of(const CellGrid& frame, int row) {
    std::string line;
    // Rows count from 1 but cells from 0: with 80 columns, row 2 starts at cell 80.
    for (int c = 0; c < kScreenColumns; ++c)
        line.push_back(static_cast<char>(frame[(row - 1) * kScreenColumns + c].ch));
    return line;
}
}  // namespace

bool FakeTerminal::showed(int row, std::string_view text) const {
    for (const Frame& frame : history_)
        if (row_of(frame.cells, row).find(text) != std::string::npos) return true;
    return false;
}

int FakeTerminal::times_shown(int row, std::string_view text) const {
    int times = 0;
    bool shown = false;
    for (const Frame& frame : history_) {
        const bool here = row_of(frame.cells, row).find(text) != std::string::npos;
        // Only the step from hidden to shown counts: shown, shown, hidden, shown gives 2.
        if (here && !shown) ++times;
        shown = here;
    }
    return times;
}

Nanos FakeTerminal::showed_for(int row, std::string_view text) const {
    Nanos longest{0};
    std::optional<Nanos> since;
    for (const Frame& frame : history_) {
        const bool shows = row_of(frame.cells, row).find(text) != std::string::npos;
        if (shows && !since) since = frame.at;
        if (!shows && since) {
            longest = std::max(longest, frame.at - *since);
            since.reset();
        }
    }
    // Text still shown in the last frame has no end yet, so its stretch runs to the present time.
    if (since) longest = std::max(longest, clock_.now() - *since);
    return longest;
}

std::vector<FakeTerminal::RowText> FakeTerminal::row_history(int row) const {
    std::vector<RowText> texts;
    for (const Frame& frame : history_) {
        std::string text = row_of(frame.cells, row);
        if (texts.empty() || texts.back().text != text)
            texts.push_back({frame.at, std::move(text)});
    }
    return texts;
}

std::string FakeTerminal::text_when_key_read(std::size_t key, int column, int row,
                                             int length) const {
    if (key >= shown_at_keys_.size()) return {};
    std::string text;
    // Columns count from 1 and the text stops at the right edge: 5 characters from column 79 of 80
    // give 2.
    for (int c = column; c < column + length && c <= kScreenColumns; ++c)
        text.push_back(
            static_cast<char>(shown_at_keys_[key][(row - 1) * kScreenColumns + c - 1].ch));
    return text;
}

void FakeTerminal::beep() {
    beep_times_.push_back(clock_.now());
}

bool FakeTerminal::front_due() const {
    return !script_.empty() && script_.front().at && *script_.front().at <= clock_.now();
}

void FakeTerminal::take_unread() {
    // too_small is asked again for each entry, so a resize that enlarges the terminal ends the
    // dropping, and the key behind it stays in the script.
    while (front_due() && (script_.front().size || too_small())) {
        if (const auto size = script_.front().size) {
            columns_ = size->columns;
            rows_ = size->rows;
        }
        script_.pop_front();
    }
}

std::optional<KeyCode> FakeTerminal::next_key(std::optional<Nanos> deadline) {
    ++waits_;
    for (;;) {
        if (script_.empty()) {
            // A wait with a deadline may be one slice of a longer wait (the link watch): an
            // hour of waiting with nothing left to type ends the run as a wait for ever does.
            if (!deadline || *deadline - last_key_time_ > std::chrono::minutes(2))
                throw ScriptExhausted();
            clock_.sleep_until(*deadline);
            return std::nullopt;
        }
        Entry& front = script_.front();
        // The time is fixed once, at the first wait that reaches the entry. With a delay of 300
        // ms, a wait that ends after 100 ms leaves the key due at 300 ms, not at 400.
        if (!front.at) front.at = clock_.now() + front.delay;
        // A key due exactly at the deadline is still delivered.
        if (deadline && *front.at > *deadline) {
            clock_.sleep_until(*deadline);
            return std::nullopt;
        }
        clock_.sleep_until(*front.at);
        if (front.size || too_small()) {
            take_unread();
            continue;
        }
        // Kept only for keys handed to the program, so that the index in text_when_key_read skips
        // resizes and dropped keys.
        shown_at_keys_.push_back(shown_);
        const KeyCode key = front.key;
        script_.pop_front();
        last_key_time_ = clock_.now();
        return key;
    }
}

std::optional<Nanos> FakeTerminal::waiting_key_arrival() {
    if (!key_waiting()) return std::nullopt;
    return script_.front().at;
}

bool FakeTerminal::key_waiting() {
    take_unread();
    return front_due();
}

}  // namespace e7700::testing
