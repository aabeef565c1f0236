// SPDX-License-Identifier: MIT
#include "forms/dialogs.h"

#include <algorithm>

#include "console/keyboard.h"
#include "console/messages.h"
#include "forms/field_editors.h"
#include "forms/help.h"
#include "forms/key_sets.h"

namespace e7700 {
namespace {

// The range records carry their own row, 24 in all of them. dialog_line clears this row but writes
// at the record's, so the two must stay equal.
constexpr int kDialogRow = 24;

// One entry of a one-line dialog, with its own text buffer.
class DialogEntry {
  public:
    // The width is cut to kMaxWidth, one less than the buffer, so set() leaves a zero after even
    // the longest text.
    DialogEntry(int column, int width, CharSet charset, LineMode mode, std::string_view initial)
        : column_(column), width_(std::min<int>(width, kMaxWidth)), charset_(charset), mode_(mode) {
        set(initial);
    }

    KeyCode edit(Console& console, FormState& state) {
        return edit_line(console, state, buf_, width_, charset_, column_, kDialogRow, mode_);
    }
    void set(std::string_view text) {
        // The zeros come first so that a shorter text ends properly and nothing of the old one is
        // left behind. Text beyond the width is dropped, and the characters are not checked
        // against the set.
        buf_.fill('\0');
        std::copy_n(text.begin(), std::min<std::size_t>(text.size(), width_), buf_.begin());
    }
    // Filling with blanks makes the length the full width, so text() gives a padded string rather
    // than an empty one.
    void blank() { set(std::string(static_cast<std::size_t>(width_), ' ')); }
    std::string text() const { return std::string(buf_.data(), length()); }
    bool is_blank() const {
        return std::all_of(buf_.begin(), buf_.begin() + static_cast<long>(length()),
                           [](char c) { return c == ' ' || c == '\t'; });
    }
    // The leading decimal number after any blanks; -1 when there is none.
    int number() const {
        std::size_t i = 0;
        const std::size_t n = length();
        while (i < n && buf_[i] == ' ') ++i;
        // An entry of blanks gives -1, which lies below each minimum used here, so callers need no
        // separate test for an empty entry.
        if (i == n || buf_[i] < '0' || buf_[i] > '9') return -1;
        int value = 0;
        // Reading stops at the first character that is not a digit, so "7 " gives 7. The entries
        // read as numbers here are at most three characters wide, which keeps the value well
        // inside an int.
        for (; i < n && buf_[i] >= '0' && buf_[i] <= '9'; ++i) value = value * 10 + (buf_[i] - '0');
        return value;
    }

  private:
    static constexpr int kMaxWidth = 40;
    std::size_t length() const {
        return static_cast<std::size_t>(std::find(buf_.begin(), buf_.end(), '\0') - buf_.begin());
    }
    int column_, width_;
    CharSet charset_;
    LineMode mode_;
    std::array<char, kMaxWidth + 1> buf_{};
};

void write_row(Console& console, std::string_view text) {
    console.screen.clear_row(kDialogRow);
    console.screen.put_text(text, attr::normal, 1, kDialogRow);
}

void end_dialog(Console& console) {
    console.screen.clear_row(kDialogRow);
}

const RangeRecord& range_record_at(int i) {
    // An index outside the twelve records gets the nearest one, so a wrong record number still
    // yields a usable prompt.
    return range_records[static_cast<std::size_t>(std::clamp(i, 0, 11))];
}

// Asks one end of a range until a number inside it is entered; false when cancelled.
bool ask_range_end(Console& console, FormState& state, const RangeRecord& record, CopyNumbers range,
                   int& value) {
    std::array<char, 8> target{};
    for (;;) {
        // No start text is passed, so each pass begins with a blank entry, both after a refused
        // number and after a key that is not handled here.
        const KeyCode key = dialog_line(console, state, record, target);
        if (key == KEY_ESC || key == KEY_F2) return false;
        if (key != KEY_ENTER) continue;
        const std::string_view text(target.data());
        // This entry is never edited or shown; it only lends its number parsing to the text, which
        // is why its column is 0.
        DialogEntry entry(0, record.width, record.charset, LineMode::dialog, text);
        const int v = entry.number();
        if (v >= range.minimum && v <= range.maximum) {
            value = v;
            return true;
        }
        beep(console);
    }
}

void mark_source(Console& console, CopyMark mark, int row, std::uint8_t attribute) {
    Screen& s = console.screen;
    switch (mark) {
        case CopyMark::jack_line:
            // The jack line stands at a fixed place, so the cursor row plays no part in this mark.
            s.set_attr_span(attribute, 1, 3, 11);
            break;
        case CopyMark::cursor_row:
            s.set_attr_span(attribute, 1, row, kScreenColumns);
            break;
        case CopyMark::row_pair:
            s.set_attr_span(attribute, 1, row, kScreenColumns);
            // Pairs begin on odd rows: row 7 is marked together with 8, and row 8 together with 7.
            s.set_attr_span(attribute, 1, row % 2 == 1 ? row + 1 : row - 1, kScreenColumns);
            break;
    }
}

// The screen an object's number prompt stands on, with the strip of the keys it takes.
void draw_number_screen(Console& console, FormState& state, std::string_view title, bool has_help) {
    Screen& s = console.screen;
    s.clear_screen();
    s.draw_header();
    s.put_text(title, attr::normal, 1, 1);
    s.put_text(link_state_text(console.link_state), attr::normal, 55, 1);
    // The strip shows HELP on the same condition under which F4 is obeyed in ask_number_text, so
    // the keys on screen match those that work.
    const std::uint8_t keys = has_help ? key_set_id::menu : key_set_id::exit_only;
    s.draw_key_strip(key_sets[keys].strip);
    // The state must name the strip just drawn, or it would still refer to the key set of the
    // screen before.
    state.current_key_set = keys;
}

int ask_number_text(Console& console, FormState& state, const RangeRecord& record,
                    std::string& text, HelpAt help) {
    std::array<char, 4> target{};
    std::string start = text;  // the number typed last time, then what the user left
    for (;;) {
        const KeyCode key = dialog_line(console, state, record, target, start);
        // What was typed is kept before the key is looked at, so the entry comes back unchanged
        // after the help or after a key that does nothing here.
        start.assign(target.data());
        if (key == KEY_F4 && help.item != 0) {
            show_help(console, state, help.page, help.item);
            continue;
        }
        if (key == KEY_F8) {
            end_dialog(console);
            return kDialogCancelled;
        }
        if (key == KEY_ENTER) {
            // The caller's text changes only on Enter; F8 leaves the number it passed in.
            text.assign(target.data());
            end_dialog(console);
            return kDialogAccepted;
        }
    }
}

constexpr std::string_view kFileAndComment =
    "Enter  File Name [        ], Comment [                              ]";
constexpr std::string_view kFileAndPageLength = "Enter  File Name [        ], Page Length [  ]";
constexpr std::string_view kSystemAndAddress =
    "Enter  System Number = [ ], Start Address = [      ]";
// These columns count from 1 and point to the first cell after the opening bracket in the row
// texts above: "Enter  File Name [" is 18 characters, so the name starts at 19. Changing a text
// means changing its columns and widths too.
constexpr int kNameColumn = 19, kNameWidth = 8;
constexpr int kCommentColumn = 39, kCommentWidth = 30;
constexpr int kLengthColumn = 43, kLengthWidth = 2;
constexpr int kShortestPage = 25, kLongestPage = 99;
constexpr int kSystemColumn = 25, kAddressColumn = 46, kAddressWidth = 6;

// Runs a file dialog: the name, then `second` until `accept` takes its text.
template <typename Accept>
int file_dialog(Console& console, FormState& state, std::string_view row_text, DialogEntry& second,
                std::string& name, Accept accept) {
    // The row is written once, outside the loop, and both entries keep their buffers. Going back
    // to the name therefore shows what was typed there before.
    write_row(console, row_text);
    DialogEntry name_entry(kNameColumn, kNameWidth, FILE_NAME_CHARS, LineMode::dialog, "");
    name_entry.blank();
    for (;;) {
        const KeyCode key = name_entry.edit(console, state);
        if (key == KEY_F8) break;
        if (key != KEY_ENTER) continue;
        // A name of blanks is refused here, before the second entry can be reached, so an accepted
        // dialog always has a name.
        if (name_entry.is_blank()) {
            beep(console);
            continue;
        }
        // Any outcome of the second entry but F8 and an accepted Enter goes back to the name.
        const KeyCode k2 = second.edit(console, state);
        if (k2 == KEY_F8) {
            end_dialog(console);
            return kDialogCancelled;
        }
        // Enter with a text that `accept` refuses goes back to the name without a beep. The name
        // reaches the caller only on acceptance, so cancelling leaves the caller's string alone.
        if (k2 == KEY_ENTER && accept(second)) {
            name = name_entry.text();
            end_dialog(console);
            return kDialogAccepted;
        }
    }
    end_dialog(console);
    return kDialogCancelled;
}

}  // namespace

KeyCode dialog_line(Console& console, FormState& state, const RangeRecord& record,
                    std::span<char> target, std::string_view start) {
    const int width = std::clamp(record.width, 0, static_cast<int>(target.size()) - 1);
    if (width >= 0 && !target.empty()) {
        // The target gets its full width in blanks and `start` is laid over them, cut if too long:
        // "7" in a width of 2 becomes "7 ". Whatever the target held before is lost, so callers
        // that want to keep a text must pass it as `start`.
        std::fill_n(target.begin(), width, ' ');
        std::copy_n(start.begin(), std::min(start.size(), static_cast<std::size_t>(width)),
                    target.begin());
        target[static_cast<std::size_t>(width)] = '\0';
    }
    console.screen.clear_row(kDialogRow);
    console.screen.put_text(record.prompt, attr::normal, record.prompt_column, record.prompt_row);
    return edit_line(console, state, target, width, record.charset, record.entry_column,
                     record.entry_row, LineMode::dialog);
}

CopyNumbers copy_range_numbers(int start_record, SystemConfiguration units) {
    // Only the start record is read, as both records of a pair have the same limits.
    const RangeRecord& record = range_record_at(start_record);
    switch (units) {
        case SystemConfiguration::master_only:
            // The halves meet without gap or overlap: for jacks 1 to 64 the master has 1 to 32 and
            // the slave 33 to 64. This relies on records that start at 1 and end at an even
            // number.
            return {record.minimum, record.maximum / 2};
        case SystemConfiguration::slave_only:
            return {record.maximum / 2 + 1, record.maximum};
        case SystemConfiguration::both:
            break;
    }
    return {record.minimum, record.maximum};
}

int copy_range_dialog(Console& console, FormState& state, int& start, int& end, CopyMark mark,
                      int start_record, int end_record, SystemConfiguration units) {
    const auto record = [](int i) -> const RangeRecord& { return range_record_at(i); };
    // The row must be read before the first prompt, because editing on row 24 moves the cursor. It
    // serves to mark the source, to unmark it and as the result.
    const int row = console.screen.cursor().row;
    mark_source(console, mark, row, attr::reverse);
    const CopyNumbers range = copy_range_numbers(start_record, units);
    // The answers are collected in locals, so a cancelled dialog leaves the caller's start and end
    // as they were.
    int first = 0, last = 0;
    bool accepted = false;
    for (;;) {
        if (!ask_range_end(console, state, record(start_record), range, first)) break;
        if (!ask_range_end(console, state, record(end_record), range, last)) break;
        // Equal ends are accepted and name a single object. With the end below the start, as in 9
        // to 5, both numbers are asked again, not just the second.
        if (last >= first) {
            accepted = true;
            break;
        }
        beep(console);
    }
    // Each way out of the loop passes here, so the source loses its mark after a cancel as well.
    mark_source(console, mark, row, attr::normal);
    end_dialog(console);
    if (!accepted) return kDialogCancelled;
    start = first;
    end = last;
    return row;
}

int ask_object_number(Console& console, FormState& state, std::string_view title,
                      const RangeRecord& prompt, std::string& text, HelpAt help) {
    // The screen is drawn once, before the asking loop; repeated questions rewrite only the
    // prompt's row.
    draw_number_screen(console, state, title, help.item != 0);
    return ask_number_text(console, state, prompt, text, help);
}

int ask_file_and_comment(Console& console, FormState& state, std::string& name,
                         std::string& comment) {
    DialogEntry comment_entry(kCommentColumn, kCommentWidth, COMMENT_CHARS, LineMode::text, "");
    comment_entry.blank();
    // Any comment is accepted, even a blank one, so Enter on the comment always completes the
    // dialog.
    const int result = file_dialog(console, state, kFileAndComment, comment_entry, name,
                                   [](const DialogEntry&) { return true; });
    if (result == kDialogAccepted) comment = comment_entry.text();
    return result;
}

int ask_file_and_page_length(Console& console, FormState& state, std::string& name, int& length) {
    // The page length starts at the shortest page.
    DialogEntry length_entry(kLengthColumn, kLengthWidth, charset::digits, LineMode::dialog, "25");
    // The length must be a number from 25 to 99: "12" or a blank entry sends the user back to the
    // name, and the refused text is still in the entry the next time round.
    const int result = file_dialog(console, state, kFileAndPageLength, length_entry, name,
                                   [](const DialogEntry& e) {
                                       const int n = e.number();
                                       return n >= kShortestPage && n <= kLongestPage;
                                   });
    if (result == kDialogAccepted) length = length_entry.number();
    return result;
}

int ask_system_and_address(Console& console, FormState& state, std::string& system,
                           std::string& address) {
    write_row(console, kSystemAndAddress);
    DialogEntry system_entry(kSystemColumn, 1, charset::port_number, LineMode::dialog, system);
    DialogEntry address_entry(kAddressColumn, kAddressWidth, charset::hexadecimal, LineMode::dialog,
                              address);
    // Both texts are shown before the address is edited.
    console.screen.put_text_n(system, attr::normal, kSystemColumn, kDialogRow, 1);
    int result = kDialogCancelled;
    for (bool on_address = true;;) {
        // Editing starts on the address although the system number stands first in the row. F8 and
        // Esc end the dialog from either entry.
        const KeyCode key = (on_address ? address_entry : system_entry).edit(console, state);
        if (key == KEY_F8) break;
        if (key == KEY_ESC) {
            result = kDialogEscaped;
            break;
        }
        if (on_address) {
            // Enter accepts only on the address. Tab, Shift+Tab, Left and Right move to the system
            // number, and other keys edit the address again.
            if (key == KEY_ENTER) {
                result = kDialogAccepted;
                break;
            }
            if (key == KEY_TAB || key == KEY_SHIFT_TAB || key == KEY_LEFT || key == KEY_RIGHT)
                on_address = false;
        } else {
            // From the system number, any key that ends the edit, Enter included, leads back to
            // the address, so accepting from there takes a second Enter.
            on_address = true;
        }
    }
    // Both texts go back to the caller whatever the result, F8 and Esc included, unlike the file
    // dialogs. A caller that needs the old values after a cancel must keep its own copy.
    system = system_entry.text();
    address = address_entry.text();
    end_dialog(console);
    return result;
}

}  // namespace e7700
