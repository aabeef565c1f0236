// SPDX-License-Identifier: MIT
// Help pages 0-8 (help page id 0): what the tool does, its main-menu items and the keys every
// screen shares.
#pragma once

#include <array>

#include "forms/help_book.h"
#include "forms/tables/help_layout.h"

namespace e7700::help_text {

// clang-format off
inline constexpr auto general_main_menu_1 = page_lines(
    T("The tool keeps one copy of the PBX's system data in PC memory. In the"),
    T("main menu, type the number of an item and press Enter."),
    H("1. System Data Programming(BATCH)"),
    T("Edits the system data in PC memory, with no PBX connected. The data"),
    T("must be complete first: load it from a database file (Disk File"),
    T("Management) or read it from the PBX (ORVA Management)."),
    H("2. System Data Programming(INTERACTIVE)"),
    T("Edits the system data of the connected PBX. Each screen reads its data"),
    T("from the PBX when it opens, and F7 (SAVE) writes the changes back into"),
    T("the PBX. Connect first with item 5, ORVA Connect/Disconnect."),
    H("3. Disk File Management"),
    T("Saves the data in PC memory to a database file (.DBD), loads such a"),
    T("file back, writes a printable ASCII listing (.DBA) and deletes files."));

// Only the two H headings count as items 4 and 5. "6. Quit" is passed to P and has no item of its
// own, because item 6 of id 0 is the next page, Changing screens. Making it a heading would shift
// every later item range in general_pages. The closing paragraph gives the reason behind "No Data
// Base error": an INTERACTIVE screen leaves only part of the data in memory.
inline constexpr auto general_main_menu_2 = page_lines(
    H("4. ORVA Management"),
    T("Works on the whole system data of the connected PBX at once: System"),
    T("Data Save reads everything from the PBX into PC memory, System Data"),
    T("Load writes PC memory into the PBX. Test stops the PBX for card tests."),
    H("5. ORVA Connect/Disconnect"),
    T("Connects the PC to the PBX over a direct RS-232C cable or through a"),
    T("modem on COM1 or COM2 and logs in with the system password; Disconnect"),
    T("ends the connection. The top right corner shows the state of the link."),
    P("6. Quit ends the program; a connection still open is released first."),
    P("INTERACTIVE screens read only their own part of the system data. Before"),
    T("BATCH programming or saving to disk, read the whole data again with"),
    T("ORVA Management or load it from a file."));

// Item 6. The question is tied to unsaved changes, so after a successful F7 the keys F5, F6 and F8
// act at once, while a save refused by the check leaves the changes unsaved and the question still
// comes. "OK" means dropping the changes: Y loses them and N is the answer that keeps them. The
// question is quoted as the screen words it, so it should change only together with that message.
inline constexpr auto general_changing_screens = page_lines(
    H("Changing screens"),
    T("In a menu, type the number of an item (one or two digits) and press"),
    T("Enter. F8 (EXIT) goes back to the menu above. The main menu has no"),
    T("EXIT: item 6 (Quit) ends the program."),
    P("On the programming screens the function keys shown in row 25 end the"),
    T("editing of a page:"),
    P("F5 P-PAGE or PgUp   previous page", 2),
    T("F6 N-PAGE or PgDn   next page", 2),
    T("F7 SAVE             check the page and store it", 2),
    T("F2 COPY             copy the line under the cursor to other lines", 2),
    T("F8 EXIT             leave the screen", 2),
    P("When the page was changed and not saved, F5, F6 and F8 ask first:"),
    T("\"Screen will be change without SAVE new data. OK?(Y/N) =>\""),
    T("Y drops the changes, N goes back to the page."),
    P("Everywhere, Alt+P adds the screen to the print file P7700.PRT and"),
    T("Alt+V shows the version of the tool."));

// Item 7. The choices form a ring for Space: with three choices, a third press brings back the
// first one shown. The dial fields of Flexible Numbering are entering fields, built with brackets,
// a character set and a numeric prompt. The rule that dashed fields are passed over is taken up
// again in general_moving_cursor, which adds that the direction is kept.
inline constexpr auto general_field_types = page_lines(
    H("Types of fields"),
    T("The screens are made of two kinds of fields."),
    P("Selecting fields show one of a fixed list of choices in reverse video."),
    T("Space shows the next choice (after the last one the first comes back),"),
    T("Backspace the one before. Row 24 reads \"Hit spacebar to select"),
    T("parameter\"."),
    P("Entering fields stand in brackets [ ] or in a column of their own; the"),
    T("value is typed into them. Each one takes only its own characters, for"),
    T("example digits only; any other key beeps. Row 24 says what to type,"),
    T("such as \"Enter numeric code\"."),
    P("Some fields join both kinds: a choice followed by a number, a time of"),
    T("day or a key kind with its own values. They are edited part by part."),
    P("Fields shown as dashes do not apply to this system configuration; the"),
    T("cursor passes over them."));

// Item 8. Up and Down keep the column. On a grid of three fields a line, such as Flexible
// Numbering, Down from field 4 leads to field 7, and from field 58 on the last line back to field
// 1. Right and Left step through characters first and change the field only at its ends, whereas
// Enter and Tab leave it from any position. Wrapped rows start with 16 spaces to stay under their
// text.
inline constexpr auto general_moving_cursor = page_lines(
    H("Moving the cursor"),
    T("Enter, Tab      to the next field (from the last to the first)", 2),
    T("Shift+Tab       to the previous field", 2),
    T("Right, Left     one character right or left inside an entering field;", 2),
    T("                from its end or its start on to the next or previous", 2),
    T("                field", 2),
    T("Down, Up        to the same field of the next or previous line (from", 2),
    T("                the last line to the first, and back)", 2),
    P("A selecting field is left at once with any of these keys. Fields that"),
    T("cannot be edited here are passed over in the same direction."),
    P("The cursor stays on the page: the page keys F5 and F6 (or PgUp and"),
    T("PgDn) show the other lines of a screen with more than one page."));

// Item 9, the last numbered item of id 0; the three pages after it carry 0, 0. Typing over leaves
// the old tail in place: 7 typed at the start of 123 gives 723, so a shorter value needs the rest
// removed with the keys of the next page. Since the check waits for F7, a wrong value can stand in
// a field while others are edited.
inline constexpr auto general_entering = page_lines(
    H("Entering, correcting and changing parameters"),
    T("Move the cursor to the field and type the new value over the old one."),
    T("Each character typed replaces the one under the cursor; there is no"),
    T("insert mode. To correct one character, move onto it with Left or Right"),
    T("and type the right one."),
    P("In a selecting field press Space (or Backspace) until the wanted choice"),
    T("shows."),
    P("The values are checked when F7 (SAVE) is pressed. A wrong value gives a"),
    T("message in row 24 and nothing is stored until it is corrected. Changes"),
    T("that were not saved are lost when the page or the screen is left."));

// With 1234 and the cursor under the 3, Backspace gives 134 and Del gives 124. Ins at the 2 turns
// 123 followed by a blank into 1 23, but beeps on a full 1234, so no character is pushed out of
// the field. The text sends the reader to the last general help page, so general_terminal_keys
// must stay at the end of general_pages.
inline constexpr auto general_deleting = page_lines(
    T("Deleting and inserting", -2),
    P("Backspace   deletes the character before the cursor; the rest of the", 2),
    T("            text moves one place left", 2),
    T("Del         deletes the character under the cursor", 2),
    T("Ctrl+Home   clears the whole field", 2),
    T("Ins         inserts a blank at the cursor and moves the rest right;", 2),
    T("            it beeps when the last place of the field is not blank", 2),
    P("A field left empty is stored as blanks. In a selecting field Backspace"),
    T("steps back to the choice before instead."),
    P("On a terminal Ctrl+U stands in for Ctrl+Home, and Backspace may also"),
    T("come as Ctrl+H (see the last general help page)."));

// The arrow relies on the item numbers in the page tables, so a page with 0, 0 like this one has
// nothing for it to mark and is reached by paging. Paging is a ring through the whole help and not
// just one screen's pages: F5 on the first page shows the last, and F6 on the last shows the
// first.
inline constexpr auto general_help_key = page_lines(
    T("The help key", -2),
    P("F4 (HELP) shows help about the field the cursor stands on. The arrow at"),
    T("the left edge marks the item that describes the field."),
    P("In the help:"),
    P("F5 P-PAGE or PgUp   previous help page (from the first to the last)", 2),
    T("F6 N-PAGE or PgDn   next help page (from the last to the first)", 2),
    T("F8 EXIT             back to the screen, exactly where you left it", 2),
    P("Other keys do nothing in the help. A field that has no help beeps on"),
    T("F4. All help pages can be read in turn with F6 from any of them."));

// Backspace and Ctrl+H are listed together because Ctrl+H is the ASCII backspace code, which some
// terminals send for that key. The digit names the function key, so Alt+7 opens the Communication
// Mode as Alt+F7 does. The right column starts after 18 characters. As the ninth entry this page
// fills general_pages, whose size is fixed at 9 and has to grow with any page added.
inline constexpr auto general_terminal_keys = page_lines(
    T("Keys on a terminal", -2),
    P("The tool was made for the PC keyboard. In a terminal (xterm, tmux, SSH"),
    T("or the Linux console) some keys arrive differently; these stand in:"),
    P("PC key            terminal key", 2),
    T("Ctrl+Home         Ctrl+U (clears the field)", 2),
    T("Alt+F1..Alt+F8    Alt+1..Alt+8 (the Linux console switches consoles", 2),
    T("                  with the Alt+F keys)", 2),
    T("Backspace         Backspace or Ctrl+H", 2),
    T("Shift+F1..F8      Shift+F1..F8, on some terminals F11..F20", 2),
    P("All other keys are the same: F1 to F10, the arrows, Ins, Del, Home,"),
    T("End, PgUp, PgDn, Tab, Shift+Tab, Enter, Esc, and Alt with a letter."));
// clang-format on

inline constexpr std::array<HelpPage, 9> general_pages = {{
    {0, 1, 3, general_main_menu_1},
    {0, 4, 5, general_main_menu_2},
    {0, 6, 6, general_changing_screens},
    {0, 7, 7, general_field_types},
    {0, 8, 8, general_moving_cursor},
    {0, 9, 9, general_entering},
    {0, 0, 0, general_deleting},
    {0, 0, 0, general_help_key},
    {0, 0, 0, general_terminal_keys},
}};

}  // namespace e7700::help_text
