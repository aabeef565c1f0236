// SPDX-License-Identifier: MIT
#include "console/messages.h"

#include <array>

#include "console/clock_services.h"
#include "console/keyboard.h"

namespace e7700 {
namespace {

// Writes the tool's messages into the console's screen and, where an answer or a delay is needed,
// waits through the keyboard and clock services. What is drawn here reaches the terminal at the
// next blocking wait, not at the call itself. The three kinds of question share one key loop, ask.
// Errors and the version screen save what they cover and put it back, whereas questions and
// operation messages leave their text standing.
constexpr std::array<std::string_view, 28> error_texts = {
    "Error",
    "Input error",
    "No PASSWORD",
    "No Dial number",
    "File not found",
    "Internal memory error",
    "Communication port initialize error",
    "ORVA Connect error",
    "MODEM Initialize error",
    "MODEM Connecting error",
    "User Aborted connection",
    "Communication line disconnected",
    "Communication error",
    "Please connect with ORVA by ORVA Connect/Disconnect Screen",
    "Illegal ADDRESS",
    "Illegal PASSWORD",
    "Parameter error",
    "Data Base file error",
    "Card not installed",
    "Save error",
    "Load error",
    "Please re-read with System Data by Disk File Management/ORVA Management Screen",
    "Anoter Terminal Connected",
    "Cannot Test",
    "No Support Drive",
    "",
    "No Data Base error",
    "Cannot use in BATCH",
};

// Indexed by LinkState's value. Each text is 24 characters wide, so a new state covers the old one
// completely.
constexpr std::array<std::string_view, 3> status_texts = {
    "       Off-line         ",
    "    On-line (RS-232C)   ",
    "    On-line (MODEM)     ",
};

constexpr int kMessageRow = 24;
constexpr std::size_t kMessageColumns = 80;

// What a question makes of the keys beside Y and N.
enum class OtherKeys { beep, f8_cancels, exit_keys_say_no };

// Loops until a key counts as an answer; any other key, a completed hidden sequence included, only
// beeps. Keys come from read_key, so one typed ahead while the tool was busy does not answer the
// question.
int ask(Console& console, std::string_view text, OtherKeys others) {
    Screen& s = console.screen;
    s.clear_row(kMessageRow);
    s.put_text(text, attr::normal, 1, kMessageRow);
    // The text starts in column 1, so this leaves one blank after it: the 22 characters of "Are
    // you sure ?(Y/N) =>" put the answer in column 24.
    const int column = static_cast<int>(text.size()) + 2;
    s.set_cursor(column, kMessageRow);
    s.cursor_visible(true);
    for (;;) {
        const KeyCode key = read_key(console);
        if (others == OtherKeys::f8_cancels && key == KEY_F8) {
            s.cursor_visible(false);
            return kCancelled;
        }
        const bool exit_key = key == KEY_F8 || key == KEY_ESC;
        const bool yes = key == KEY_Y || key == KEY_y;
        const bool no =
            key == KEY_N || key == KEY_n || (others == OtherKeys::exit_keys_say_no && exit_key);
        if (yes || no) {
            // Shows the answer taken, not the key pressed: y gives Y, and an F8 or Esc that counts
            // as no gives N.
            s.put_cell(yes ? 'Y' : 'N', attr::normal, column, kMessageRow);
            s.cursor_visible(false);
            return yes ? kYes : kNo;
        }
        beep(console);
    }
}

}  // namespace

std::string_view error_text(ErrorCode code) {
    const auto i = static_cast<std::size_t>(code);
    // The table's order must follow the numbers of ErrorCode; a number beyond its end reads as
    // "Error".
    return i < error_texts.size() ? error_texts[i] : error_texts[0];
}

std::string error_with_reason(ErrorCode code, std::string_view reason) {
    std::string text(error_text(code));
    if (!reason.empty()) text.append(": ").append(reason);
    return text;
}

void show_error(Console& console, ErrorCode code) {
    show_error(console, code, {});
}

// Blocks for the whole display time. The row's former content is saved first and put back
// afterwards, so a prompt standing there survives the error.
void show_error(Console& console, ErrorCode code, std::string_view reason) {
    Screen& s = console.screen;
    auto saved = s.save_row(kMessageRow);
    // With a reason the text takes the whole row, so that no prompt shows through after it.
    std::string text = error_with_reason(code, reason);
    // Pads a short text with blanks to 80 characters and cuts a longer one.
    if (!reason.empty()) text.resize(kMessageColumns, ' ');
    s.put_text(std::string_view(text).substr(0, kMessageColumns), attr::normal, 1, kMessageRow);
    beep(console);
    // 54 ticks are 3 seconds at kTicksPerSecond.
    wait_ticks(console, 54);
    // Keys pressed while the error stood are dropped, so they cannot answer whatever the caller
    // asks next.
    flush_keys(console);
    if (saved)
        s.restore_row(std::move(saved), kMessageRow);
    else
        s.clear_row(kMessageRow);  // without the copy the row is at least not left stale
}

void show_op_message(Console& console, const OperationMessage& message) {
    console.screen.clear_row(message.row);
    console.screen.put_text(message.text, message.attribute, message.column, message.row);
}

void show_op_message_wait(Console& console, const OperationMessage& message, int seconds) {
    show_op_message(console, message);
    wait_seconds(console, seconds);
}

void show_confirmation(Console& console, const OperationMessage& message) {
    show_op_message_wait(console, message, kConfirmationSeconds);
}

void show_op_message_during(Console& console, const OperationMessage& message, int seconds,
                            const std::function<void()>& work) {
    show_op_message(console, message);
    // Counted from before the work, so the time the work takes is part of the minimum display
    // time.
    const std::uint64_t shown = tick_count(console);
    work();
    const std::uint64_t due = shown + static_cast<std::uint64_t>(seconds) * kTicksPerSecond;
    const std::uint64_t now = tick_count(console);
    // With seconds = 2 the message is due for 36 ticks: work of 30 ticks leaves 6 to wait, work of
    // 40 leaves none. The test also keeps the unsigned subtraction from wrapping.
    if (now < due) wait_ticks(console, static_cast<std::uint16_t>(due - now));
}

int ask_yes_no(Console& console, std::string_view text) {
    return ask(console, text, OtherKeys::beep);
}

int ask_yes_no_cancel(Console& console, std::string_view text) {
    return ask(console, text, OtherKeys::f8_cancels);
}

int ask_yes_no_or_exit(Console& console, std::string_view text) {
    return ask(console, text, OtherKeys::exit_keys_say_no);
}

bool confirm_discard(Console& console, bool changed) {
    if (!changed) return true;
    return ask_yes_no(console, question::discard) != kNo;
}

std::string_view link_state_text(LinkState state) {
    const auto i = static_cast<std::size_t>(state);
    return i < status_texts.size() ? status_texts[i] : status_texts[0];
}

void show_link_state(Console& console, LinkState state) {
    // More than display: the key waits watch the link only while this is not off_line and
    // link_watch is set.
    console.link_state = state;
    console.screen.put_text(link_state_text(state), attr::normal, 55, 1);
}

void highlight_key_label(Console& console, int key_number, bool on) {
    // Labels are ten columns apart on row 25: key 1 covers columns 3 to 9, key 8 columns 73 to 79.
    console.screen.set_attr_span(on ? attr::blink_bright : attr::normal, 10 * key_number - 7, 25,
                                 10 * key_number - 1);
}

void draw_progress_scale(Console& console) {
    Screen& s = console.screen;
    s.put_text("0 10 20 30 40 50 60 70 80 90 100", attr::normal, 24, 20);
    std::string scale = "\xC3";
    // Three cells for each ten per cent: 1 + 9 x 3 + 3 = 31 cells, columns 24 to 54.
    // update_progress_bar relies on this spacing.
    for (int i = 0; i < 9; ++i) scale += "\xC4\xC4\xC5";
    scale += "\xC4\xC4\xB4";
    // Written cell by cell without line merging, so the scale looks the same over anything.
    for (std::size_t i = 0; i < scale.size(); ++i)
        s.fill_span(attr::normal, 24 + static_cast<int>(i), 21, 24 + static_cast<int>(i));
    s.put_text(scale, attr::normal, 24, 21);
    s.put_text(" (%)", attr::normal, 24 + static_cast<int>(scale.size()), 21);
}

void update_progress_bar(Console& console, std::int32_t total, std::int32_t done) {
    if (total <= 0) return;  // no transfer passes it; nothing sensible to draw
    // Multiplied in 64 bits, since done x 10 can exceed 32 bits in a large transfer.
    const auto tenths = static_cast<std::int32_t>(static_cast<std::int64_t>(done) * 10 / total);
    // Moves in whole tenths: 70 of 200 gives 3, so columns 24 to 33 are filled. The limits keep
    // the bar within the scale, and at 0 its first cell is filled already. Cells to the right are
    // not cleared, so a smaller value does not shorten the bar.
    const int last = 24 + 3 * std::min<std::int32_t>(std::max<std::int32_t>(tenths, 0), 10);
    for (int c = 24; c <= last; ++c) console.screen.put_cell(0xDB, attr::normal, c, 21);
}

void show_version_screen(Console& console) {
    Screen& s = console.screen;
    auto saved = s.save_screen();
    // Without a copy the screen could not be put back, so nothing is shown.
    if (!saved) return;
    constexpr int left = 11, right = 70, top = 9, bottom = 15;
    for (int r = top; r <= bottom; ++r) s.fill_span(attr::normal, left, r, right);
    s.draw_box(attr::normal, left, top, right, bottom);
    const int program_column = 40 - static_cast<int>(kProgramLine.size()) / 2;
    s.put_text(kProgramLine, attr::bright, program_column, 11);
    constexpr std::string_view prompt = "Push any key to exit";
    s.put_text(prompt, attr::blink_bright, 40 - static_cast<int>(prompt.size()) / 2, 13);
    s.cursor_visible(false);
    // This wait does not serve the hot keys, so Alt+V here closes the screen instead of opening a
    // second one over it.
    wait_any_key(console);
    s.cursor_visible(true);
    s.restore_screen(std::move(saved));
}

}  // namespace e7700
