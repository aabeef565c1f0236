// SPDX-License-Identifier: MIT
// Help pages 82-92: Additional Function (id 35; items 1-16 are the switches FNC 1-16, the
// later items explain the rows and the handling of the screen) and Caller ID (id 36).
#pragma once

#include <array>

#include "forms/help_book.h"
#include "forms/tables/help_layout.h"

namespace e7700::help_text {

// clang-format off
inline constexpr auto additional_function_1 = page_lines(
    T("Switches for functions added to later PBX software. Each row is one"),
    T("word of 16 switches: SYS1-SYS4 for the whole system, COS1-COS8 for the"),
    T("classes of service, TRG1-TRG8 for the trunk groups. The columns are the"),
    T("switches FNC 16 (left) down to FNC 1 (right); 1 is on, 0 is off. Which"),
    T("function a switch stands for depends on the PBX software; see its"),
    T("release notes."),
    H("FNC 1"),
    T("The rightmost column: bit 0 of the row's word."),
    H("FNC 2"),
    T("Bit 1 of the row's word."),
    H("FNC 3"),
    T("Bit 2 of the row's word."));

// FNC n is bit n - 1 and so has the value 2 to the power n - 1: FNC 4 is 8, FNC 5 is 16 and FNC 6
// is 32. The three headings are items 4-6 in function_pages.
inline constexpr auto additional_function_2 = page_lines(
    H("FNC 4"),
    T("Bit 3 of the row's word."),
    H("FNC 5"),
    T("Bit 4 of the row's word."),
    H("FNC 6"),
    T("Bit 5 of the row's word."),
    P("Space or Backspace switches the field under the cursor between 0 and"),
    T("1."));

// FNC 7 is worth 64 and FNC 8 128; with FNC 1-8 all on the low byte is 255. This page has two
// headings where its neighbours have three and four, so the item ranges in the table do not follow
// from the page number.
inline constexpr auto additional_function_3 = page_lines(
    H("FNC 7"),
    T("Bit 6 of the row's word."),
    H("FNC 8"),
    T("Bit 7 of the row's word, the last switch of the word's low byte."));

// FNC 9 is bit 8 of the word but the lowest bit of the high byte, worth 256. With only the four
// switches of this page on, the word is hexadecimal 0F00.
inline constexpr auto additional_function_4 = page_lines(
    H("FNC 9"),
    T("Bit 8 of the row's word, the first switch of the word's high byte."),
    H("FNC 10"),
    T("Bit 9 of the row's word."),
    H("FNC 11"),
    T("Bit 10 of the row's word."),
    H("FNC 12"),
    T("Bit 11 of the row's word."));

// Up to here the item number equals the FNC number; from item 17 on it counts topics instead. FNC
// 16 is worth 32768, so a word with all switches on is 65535 and needs the full unsigned 16-bit
// range.
inline constexpr auto additional_function_5 = page_lines(
    H("FNC 13"),
    T("Bit 12 of the row's word."),
    H("FNC 14"),
    T("Bit 13 of the row's word."),
    H("FNC 15"),
    T("Bit 14 of the row's word."),
    H("FNC 16"),
    T("The leftmost column: bit 15 of the row's word."));

// The order of the headings fixes their items: 17 for SYS, 18 for COS, 19 for TRG and 20 for the
// values. The rows add up to 4 + 8 + 8 = 20, or 320 switches in all.
inline constexpr auto additional_function_6 = page_lines(
    H("SYS1-SYS4"),
    T("Four words of switches that apply to the whole system."),
    H("COS1-COS8"),
    T("One word per class of service: a switch set to 1 gives the function to"),
    T("every station of that class (Station Setting 2, COS)."),
    H("TRG1-TRG8"),
    T("One word per trunk group: a switch set to 1 gives the function to every"),
    T("CO line of that group (CO Line Setting, TRG)."),
    H("Values 0 and 1"),
    T("0 leaves a function off, 1 switches it on. A row whose switches are all"),
    T("0 behaves as in the PBX software without these functions."));

// Items 21-23. Moving right lowers the FNC number, because FNC 16 stands at the left: from FNC 9
// Right goes to FNC 8, and from FNC 1 of SYS1 it goes to FNC 16 of SYS2.
inline constexpr auto additional_function_7 = page_lines(
    H("Moving on the grid"),
    T("Enter, Tab and Right go to the next switch, from FNC 1 on to FNC 16 of"),
    T("the next row; Left and Shift+Tab go back. Down and Up go to the same"),
    T("switch of the next or the previous row."),
    H("Saving with F7"),
    T("F7 (SAVE) stores all 20 rows. In INTERACTIVE mode they are written to"),
    T("the PBX at once and \"Save completed\" is shown."),
    H("Leaving with F8"),
    T("F8 (EXIT) goes back to the menu. After changes that were not saved it"),
    T("asks first whether they may be dropped."));

// Items 24 and 25. The three tables are the SYS, COS and TRG rows. In BATCH mode F7 reaches no
// further than PC memory, so quitting without a file or a load loses the changes.
inline constexpr auto additional_function_8 = page_lines(
    H("BATCH mode"),
    T("The switches are changed in PC memory only; save the data to a file"),
    T("(Disk File Management) or load it into the PBX (ORVA Management) to"),
    T("keep them."),
    H("INTERACTIVE mode"),
    T("The screen reads the three tables of switches from the PBX when it"),
    T("opens, and F7 writes them back."));

// Item 26. The listing is made from memory and not from the PBX, so a switch changed in the PBX
// afterwards does not appear until the data is read again.
inline constexpr auto additional_function_9 = page_lines(
    H("In the ASCII listing"),
    T("The listing of Disk File Management (F2 ASCII) shows this screen as a"),
    T("page of its own with all 20 rows of switches, as they stand in PC"),
    T("memory."));

// Item 27, the last of id 35; items 1-27 run without a gap over its ten pages. Without a check, a
// row accepts all 65536 combinations.
inline constexpr auto additional_function_10 = page_lines(
    H("Checking the settings"),
    T("The screen makes no check: every combination of 0 and 1 is stored as"),
    T("it is. Set only the switches the PBX software documents; the others"),
    T("should stay 0."));

// The items start again at 1 for id 36: the code is 1, the name 2. At 10 entries a page, 500
// entries make 50 pages, and entry 237 stands on page 24 with 231-240. Until the screen is left,
// pages stored with F7 are in memory only and the PBX keeps its old table. A blank cuts the number
// off: 12 34 counts as 12.
inline constexpr auto caller_id = page_lines(
    T("The 500 caller numbers with the names the PBX shows for them, 10 per"),
    T("page. F5 and F6 (or PgUp and PgDn) change the page; F2 copies the entry"),
    T("under the cursor to a range of entries (1-500). F7 stores the page in"),
    T("PC memory; the table is written to the PBX once, when the screen is"),
    T("left."),
    H("Caller ID Code"),
    T("The caller's telephone number as the CO line delivers it, up to 11"),
    T("digits. The number ends at the first blank; leave it blank for an"),
    T("unused entry."),
    H("Caller ID Name"),
    T("The name shown on the displays when a call comes from that number, up"),
    T("to 15 letters, digits and signs."));
// clang-format on

inline constexpr std::array<HelpPage, 11> function_pages = {{
    {35, 1, 3, additional_function_1},
    {35, 4, 6, additional_function_2},
    {35, 7, 8, additional_function_3},
    {35, 9, 12, additional_function_4},
    {35, 13, 16, additional_function_5},
    {35, 17, 20, additional_function_6},
    {35, 21, 23, additional_function_7},
    {35, 24, 25, additional_function_8},
    {35, 26, 26, additional_function_9},
    {35, 27, 27, additional_function_10},
    {36, 1, 2, caller_id},
}};

}  // namespace e7700::help_text
