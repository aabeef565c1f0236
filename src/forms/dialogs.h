// SPDX-License-Identifier: MIT
// The one-line dialogs on row 24: the range dialog behind COPY, the jack and DSS number
// prompts, the file-name dialogs and the address dialog.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "console/console.h"
#include "forms/form_state.h"
#include "forms/screen_def.h"
#include "forms/tables/charsets.h"
#include "sysdata/units.h"

namespace e7700 {

inline constexpr int kDialogAccepted = 0;
inline constexpr int kDialogCancelled = -1;  // F8 (or Esc/F2 in the range dialog)
inline constexpr int kDialogEscaped = 1;     // Esc in the address dialog

struct RangeRecord {
    int prompt_column, prompt_row;
    int entry_column, entry_row;
    int width;
    int minimum, maximum;
    std::string_view prompt;
    CharSet charset;
};

// The range records in pairs (start, end): CO lines, trunk groups, jacks, DSS consoles,
// entries, classes of service.
namespace range_record {
inline constexpr int co_start = 0, co_end = 1;
inline constexpr int trg_start = 2, trg_end = 3;
inline constexpr int jack_start = 4, jack_end = 5;
inline constexpr int dss_start = 6, dss_end = 7;
inline constexpr int entry_start = 8, entry_end = 9;
inline constexpr int cos_start = 10, cos_end = 11;
}  // namespace range_record

inline constexpr std::array<RangeRecord, 12> range_records = {{
    {1, 24, 29, 24, 2, 1, 24, "Enter start range CO no. = [  ]", charset::digits},
    {1, 24, 27, 24, 2, 1, 24, "Enter end range CO no. = [  ]", charset::digits},
    {1, 24, 30, 24, 1, 1, 8, "Enter start range TRG no. = [  ]", charset::one_to_eight},
    {1, 24, 28, 24, 1, 1, 8, "Enter end range TRG no. = [  ]", charset::one_to_eight},
    {1, 24, 31, 24, 2, 1, 64, "Enter start range jack no. = [  ]", charset::digits},
    {1, 24, 29, 24, 2, 1, 64, "Enter end range jack no. = [  ]", charset::digits},
    {1, 24, 30, 24, 1, 1, 8, "Enter start range DSS no. = [ ]", charset::one_to_eight},
    {1, 24, 28, 24, 1, 1, 8, "Enter end range DSS no. = [ ]", charset::one_to_eight},
    {1, 24, 32, 24, 3, 1, 500, "Enter start range entry no. = [   ]", charset::digits},
    {1, 24, 30, 24, 3, 1, 500, "Enter end range entry no. = [   ]", charset::digits},
    {1, 24, 30, 24, 1, 1, 8, "Enter start range COS no. = [ ]", charset::one_to_eight},
    {1, 24, 28, 24, 1, 1, 8, "Enter end range COS no. = [ ]", charset::one_to_eight},
}};

// How the source of a COPY is marked while the range is asked.
enum class CopyMark {
    jack_line = 0,   // columns 1-11 of row 3 (the jack line of Flexible Keys and DSS)
    cursor_row = 1,  // the whole row of the cursor
    row_pair = 2,    // the cursor row and its partner (below an odd row, above an even one)
};

// Clears row 24, fills target with `width` blanks (the text `start` at their beginning), writes
// the prompt and edits the target with the line editor (dialog mode) at the entry position.
// Target must hold width + 1 bytes.
KeyCode dialog_line(Console& console, FormState& state, const RangeRecord& record,
                    std::span<char> target, std::string_view start = {});

// The numbers a COPY range may name with these range records: master only the lower half of
// the records' range, slave only its upper half, both the whole range.
struct CopyNumbers {
    int minimum, maximum;
};
CopyNumbers copy_range_numbers(int start_record, SystemConfiguration units);

// Asks the start and end of a COPY range. Returns the 1-based screen row of the cursor when
// the dialog opened (the source line) with start <= end inside the range of the units, or
// kDialogCancelled on Esc or F2. `units` narrows the records' range (copy_range_numbers).
// The mark is removed and row 24 cleared either way.
int copy_range_dialog(Console& console, FormState& state, int& start, int& end, CopyMark mark,
                      int start_record, int end_record, SystemConfiguration units);

// The prompts for the number of a screen's object (a jack, a DSS console) and the numbers they
// name, from `minimum` to `maximum`.
namespace object_prompt {
inline constexpr RangeRecord jack{
    1, 24, 19, 24, 2, 1, 64, "Enter jack no. = [  ]", charset::digits};
inline constexpr RangeRecord dss{
    1, 24, 18, 24, 1, 1, 8, "Enter DSS no. = [ ]", charset::one_to_eight};
}  // namespace object_prompt

// Where F4 opens the help book (help item 0: no help).
struct HelpAt {
    int page = 0;
    int item = 0;
};

// Draws the prompt's own screen under `title`, with the key strip of its keys (F4 HELP where
// `help` names an item, F8 EXIT), and asks `prompt`, the entry prefilled with `text` (the number
// typed last time). F4 shows the help and asks again. kDialogAccepted with the text typed in
// `text` (the caller checks it), or kDialogCancelled on F8.
int ask_object_number(Console& console, FormState& state, std::string_view title,
                      const RangeRecord& prompt, std::string& text, HelpAt help = {});

// A file name (not blank) and then a 30-character comment. Texts as typed, blank-padded.
int ask_file_and_comment(Console& console, FormState& state, std::string& name,
                         std::string& comment);
// A file name (not blank) and a page length from 25 to 99.
int ask_file_and_page_length(Console& console, FormState& state, std::string& name, int& length);
// The start address (6 hexadecimal digits) and the system number (1 or 2), starting from the
// texts passed in. kDialogAccepted on Enter on the address, kDialogEscaped on Esc,
// kDialogCancelled on F8.
int ask_system_and_address(Console& console, FormState& state, std::string& system,
                           std::string& address);

}  // namespace e7700
