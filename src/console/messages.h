// SPDX-License-Identifier: MIT
// The tool's messages: errors and operation messages on row 24, the yes/no questions, the status
// text of the link, blinking key labels, the progress bar and the version screen.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "console/console.h"

namespace e7700 {

enum class ErrorCode : std::uint8_t {
    error = 0,
    input_error = 1,
    no_password = 2,
    no_dial_number = 3,
    file_not_found = 4,
    internal_memory_error = 5,
    port_initialize_error = 6,
    connect_error = 7,
    modem_initialize_error = 8,
    modem_connecting_error = 9,
    user_aborted_connection = 10,
    line_disconnected = 11,
    communication_error = 12,
    not_connected = 13,
    illegal_address = 14,
    illegal_password = 15,
    parameter_error = 16,
    database_file_error = 17,
    card_not_installed = 18,
    save_error = 19,
    load_error = 20,
    no_system_data = 21,
    another_terminal = 22,
    cannot_test = 23,
    no_support_drive = 24,
    unused_25 = 25,
    no_database = 26,
    cannot_use_in_batch = 27,
};

std::string_view error_text(ErrorCode code);
// The error's text with a reason after it: "Input error: trunk group must be 1-8".
std::string error_with_reason(ErrorCode code, std::string_view reason);

struct OperationMessage {
    std::uint8_t attribute;
    std::uint8_t column;
    std::uint16_t row;
    std::string_view text;
};

// The operation messages, by number.
namespace op_message {
inline constexpr OperationMessage big_loading{0x87, 28, 8, "Now loading system data"};
inline constexpr OperationMessage big_loading_done{0x07, 29, 8, "System data loading completed"};
inline constexpr OperationMessage big_saving{0x87, 28, 8, "Now saving system data"};
inline constexpr OperationMessage big_saving_done{0x07, 29, 8, "System data save completed"};
inline constexpr OperationMessage converting{0x87, 1, 24, "Now converting system data"};
inline constexpr OperationMessage converting_done{0x07, 1, 24, "System data conversion completed"};
inline constexpr OperationMessage connecting{0x87, 1, 24, "Connecting ORVA"};
inline constexpr OperationMessage connecting_done{0x07, 1, 24, "ORVA Connection completed"};
inline constexpr OperationMessage disconnecting{0x87, 1, 24, "Disconnecting ORVA"};
inline constexpr OperationMessage disconnecting_done{0x07, 1, 24, "ORVA Disconnection completed"};
inline constexpr OperationMessage loading{0x87, 1, 24, "Now loading system data"};
inline constexpr OperationMessage loading_done{0x07, 1, 24, "System data loading completed"};
inline constexpr OperationMessage saving{0x87, 1, 24, "Now saving system data"};
inline constexpr OperationMessage saving_done{0x07, 1, 24, "System data save completed"};
inline constexpr OperationMessage loading_aborted{0x07, 1, 24, "Abort system data loading"};
inline constexpr OperationMessage saving_aborted{0x07, 1, 24, "Abort system data saving"};
inline constexpr OperationMessage loading_memory{0x87, 1, 24, "Now loading memory data"};
inline constexpr OperationMessage saving_memory{0x87, 1, 24, "Now saving memory data"};
inline constexpr OperationMessage saving_screen{0x87, 1, 24, "Now saving Screen"};
inline constexpr OperationMessage save_completed{0x07, 1, 24, "Save completed"};
}  // namespace op_message

namespace question {
inline constexpr std::string_view discard =
    "Screen will be change without SAVE new data. OK?(Y/N) =>";
inline constexpr std::string_view clear_old_data = "Old System Data will be cleared. OK?(Y/N) =>";
inline constexpr std::string_view are_you_sure = "Are you sure ?(Y/N) =>";
inline constexpr std::string_view are_you_ready = "Are you ready ?(Y/N) =>";
}  // namespace question

inline constexpr std::string_view kProgramLine =
    "Marovelle Orvalon Operating & Maintenance Tool  Ver1.00";

// Answers of the questions.
inline constexpr int kYes = 0;
inline constexpr int kNo = 1;
inline constexpr int kCancelled = -1;

// Row 24 shows the error for about three seconds with a beep, then is as it was.
void show_error(Console& console, ErrorCode code);
// The same with the reason after the error's text (error_with_reason), cut to the row.
void show_error(Console& console, ErrorCode code, std::string_view reason);

void show_op_message(Console& console, const OperationMessage& message);
void show_op_message_wait(Console& console, const OperationMessage& message, int seconds);
// A completion that the next prompt would overwrite at once, kept long enough to be read.
inline constexpr int kConfirmationSeconds = 1;
void show_confirmation(Console& console, const OperationMessage& message);
// Shows the message while `work` runs, and for at least `seconds` in all.
void show_op_message_during(Console& console, const OperationMessage& message, int seconds,
                            const std::function<void()>& work);

// kYes or kNo; ask_yes_no_cancel also kCancelled for F8. ask_yes_no_or_exit takes F8 and Esc
// as N, for a question whose screen offers F8 EXIT.
int ask_yes_no(Console& console, std::string_view text);
int ask_yes_no_cancel(Console& console, std::string_view text);
int ask_yes_no_or_exit(Console& console, std::string_view text);
// True when the caller may go on: nothing changed, or the user agreed to lose the change.
bool confirm_discard(Console& console, bool changed);

std::string_view link_state_text(LinkState state);
void show_link_state(Console& console, LinkState state);

void highlight_key_label(Console& console, int key_number, bool on);

void draw_progress_scale(Console& console);
void update_progress_bar(Console& console, std::int32_t total, std::int32_t done);

void show_version_screen(Console& console);

}  // namespace e7700
