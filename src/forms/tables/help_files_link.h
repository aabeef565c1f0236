// SPDX-License-Identifier: MIT
// Help pages 20-37: Disk File Management (id 37), the ORVA Management menu (id 38), the ORVA
// Connect/Disconnect menu (id 41) and the two connection forms (ids 42 and 43).
#pragma once

#include <array>

#include "forms/help_book.h"
#include "forms/tables/help_layout.h"

namespace e7700::help_text {

// clang-format off
inline constexpr auto disk_directory = page_lines(
    T("Keeps system data on the PC: lists the database files (.DBD) and ASCII"),
    T("listings (.DBA) of a directory, loads, saves, converts and deletes."),
    H("Directory"),
    T("The directory to work in, for example A:\\ or A:\\SITE1\\. Blanks are"),
    T("removed and a \\ is added at the end. A: is the directory the tool was"),
    T("started in; another letter is the directory named by the environment"),
    T("variable E7700_DRIVE_ and the letter (E7700_DRIVE_B for B:). A drive"),
    T("that is not set up gives \"No Support Drive\"."),
    P("Enter reads the directory and shows its files. F7 (SAVE) and F2 (ASCII)"),
    T("can be used here at once; they work on the directory typed. F8 leaves"),
    T("the screen."),
    P("When no .DBD or .DBA file is found, \"File not found\" is shown and the"),
    T("directory can be typed again."));

// Second of the four pages for id 37. Its table entry has items 0, 0, so it claims no item and has
// no H heading; the T line with -2 is its title, as on the other 0, 0 pages. The gap between key
// and meaning is made of spaces inside the strings, so a longer key name means realigning the
// whole column.
inline constexpr auto disk_file_list = page_lines(
    T("The file list", -2),
    P("Fifteen files per page with their comment and date (month.day.year)."),
    T("The file under the cursor is shown in reverse video."),
    P("Up, Down            move the cursor (from the last row to the first)", 2),
    T("F5 P-PAGE or PgUp   previous page of files", 2),
    T("F6 N-PAGE or PgDn   next page of files", 2),
    T("F1 LOAD             load the file under the cursor", 2),
    T("F2 ASCII            write a listing of the data in memory", 2),
    T("F3 DELETE           delete the file under the cursor", 2),
    T("F7 SAVE             save the data in memory as a new file", 2),
    T("F8 EXIT             leave the screen; the directory is kept", 2),
    P("Other keys beep. After ASCII, DELETE and SAVE the directory is read"),
    T("again."));

// LOAD and SAVE have opposite conditions: LOAD asks before it replaces data already in memory,
// SAVE refuses unless memory holds the complete data. The question LOAD asks is broken over two
// strings after "cleared.", so a search for the whole message does not find it. management_save
// quotes the same question and must keep the same wording.
inline constexpr auto disk_load_save = page_lines(
    T("F1 LOAD and F7 SAVE", -2),
    P("LOAD copies the database file under the cursor into PC memory. When"),
    T("memory already holds system data, \"Old System Data will be cleared."),
    T("OK?(Y/N) =>\" is asked first: Y loads, N keeps the list, F8 leaves the"),
    T("screen. A listing file (.DBA) cannot be loaded: \"Load error\"."),
    P("SAVE writes the system data in memory into a database file. Type the"),
    T("file name (up to 8 characters, without .DBD) and press Enter, then a"),
    T("comment of up to 30 characters and Enter. F8 cancels. A file of the"),
    T("same name is replaced."),
    P("SAVE needs complete system data in memory: after a load from a file or"),
    T("a System Data Save from the PBX. Otherwise \"No Data Base error\"."));

// ASCII shares SAVE's condition of complete data in memory; for DELETE no such condition is given,
// as it works on the file alone. The page length only divides the printout: 100 lines at the
// initial 25 fill four printed pages, at 50 they fill two. The DELETE question is split before its
// arrow.
inline constexpr auto disk_ascii_delete = page_lines(
    T("F2 ASCII and F3 DELETE", -2),
    P("ASCII writes the system data in memory as a text listing (.DBA) that"),
    T("shows every programming screen page by page, ready for printing. Type"),
    T("the file name (without .DBA) and Enter, then the page length, the"),
    T("number of lines per printed page (25-99, 25 at first), and Enter. F8"),
    T("cancels. Like SAVE it needs complete system data in memory."),
    P("DELETE removes the file under the cursor after \"Are you sure ?(Y/N)"),
    T("=>\": Y deletes, N keeps it, F8 leaves the screen."),
    P("Alt+P appends the screen shown to the print file P7700.PRT at any"),
    T("time."));

// The single H heading is item 1 of id 38, matching the range 1, 1 in the page table; items 2 and
// 3 follow on the next page. F8 has two meanings here: before Enter it goes back, during the
// reading it stops it. A stopped reading leaves data that cannot be used for BATCH, saving or
// listing.
inline constexpr auto management_save = page_lines(
    T("Transfers the whole system data between the PBX and PC memory. Saving"),
    T("and loading are meant from the PBX's side."),
    H("1.System Data Save (ORVA->PC Memory)"),
    T("Reads all system data from the PBX into PC memory. Press Enter to start"),
    T("(F8 goes back); a bar shows the progress and F8 stops the reading."),
    T("When memory already holds system data, \"Old System Data will be"),
    T("cleared. OK?(Y/N) =>\" is asked first."),
    P("After a complete save the data can be programmed in BATCH mode, saved"),
    T("to a file or listed. After a stopped or failed save it must be read"),
    T("again before that."));

// The two H headings are items 2 and 3, hence the entry {38, 2, 3}; a heading added or removed
// here means changing that range too. F8 differs from the page before: it only goes back before
// Enter, and once the writing has begun it has no effect.
inline constexpr auto management_load_test = page_lines(
    H("2.System Data Load (PC Memory->ORVA)"),
    T("Writes the system data in PC memory into the PBX, replacing all of its"),
    T("programming. Press Enter to start (F8 goes back); a bar shows the"),
    T("progress, and the writing cannot be stopped. It needs complete system"),
    T("data in memory, otherwise \"No Data Base error\"."),
    H("3.Test"),
    T("Puts the PBX into its test mode to run card tests. While testing, the"),
    T("PBX does not work as a telephone system. At the end of the test mode"),
    T("the PBX restarts, the connection is released and the main menu comes"),
    T("back."));

// One H heading covers the whole menu, so the choices 1 to 3 are ordinary rows and not help items.
// Wrapped rows start with 20 spaces, the width of "1.RS-232C Connect" (17 characters) plus 3,
// which keeps them under the descriptions. The statement that passwords are not kept is repeated
// in modem_line_lost and has to agree with it.
inline constexpr auto connect_menu = page_lines(
    H("ORVA Connect/Disconnect"),
    T("Connects the PC with the PBX (ORVA) or ends the connection:"),
    P("1.RS-232C Connect   over a direct serial cable to the PBX's RS-232C", 2),
    T("                    port", 2),
    T("2.MODEM Connect     through a modem on the PC's COM port, dialling the", 2),
    T("                    PBX's modem", 2),
    T("3.Disconnect        logs out and releases the line; only while", 2),
    T("                    connected", 2),
    P("The state of the link stands at the top right of the screen: Off-line,"),
    T("On-line (RS-232C) or On-line (MODEM). Connecting again while connected"),
    T("first releases the old connection. The settings of both forms, except"),
    T("the passwords, are kept in the file E7700COM.DAT for the next time."));

// The only page of id 42 with an item; the two after it carry 0, 0. The meanings start 15
// characters into each row. The choices listed here are not all free to combine: rs232c_connect
// names the pairs of word length, parity and stop bits that are refused, so a change to these
// lists has to be checked against that page.
inline constexpr auto rs232c_settings = page_lines(
    H("RS-232C Connect settings"),
    T("The settings must match those of the PBX's RS-232C port (Aux. Ports,"),
    T("Administration & SMDR & MODEM)."),
    P("COM Port No.   1 for COM1, 2 for COM2 (type the digit)", 2),
    T("Baud Rate      150 to 9600 bits per second (9600 at first)", 2),
    T("NL Code        the line end the PBX sends: CR+LF or CR", 2),
    T("Word Length    7bits or 8bits", 2),
    T("Parity         None, Mark, Space, Even or Odd", 2),
    T("Stop Bit       1bit or 2bits", 2),
    T("Password       the PBX's system password, 4 to 7 digits", 2),
    P("Space chooses the settings; the port and password are typed. Enter,"),
    T("Tab, Right and Down go to the next setting, Up to the one before."));

// By the rule given here, 8bits with Mark and 1bit is accepted, 8bits with Mark and 2bits gives
// "Parameter error", and 8bits with Space is refused with either stop bit. A three-digit password
// counts as missing, not as wrong. The paragraph on F7 and the password messages have counterparts
// in modem_connect, so change both together.
inline constexpr auto rs232c_connect = page_lines(
    T("Connecting", -2),
    P("F7 (CONNECT) opens the port and logs in with the password. While it"),
    T("works, \"Connecting ORVA\" blinks in row 24. When it succeeds, the row"),
    T("shows the identification of the PBX; F8 then returns to the menu."),
    P("8bits cannot be combined with Space parity, nor with Mark parity and"),
    T("2bits: \"Parameter error\". A password of fewer than 4 digits gives \"No"),
    T("PASSWORD\", a wrong one \"Illegal PASSWORD\"."),
    P("Other messages: \"Communication port initialize error\" (the port cannot"),
    T("be opened), \"ORVA Connect error\" (the PBX does not answer properly),"),
    T("\"Anoter Terminal Connected\" (another terminal is logged in to the PBX),"),
    T("\"User Aborted connection\" (F8 was pressed while connecting)."));

inline constexpr auto rs232c_terminal = page_lines(
    T("Communication Mode", -2),
    P("Alt+F7 opens the Communication Mode: a plain terminal on the line with"),
    T("the settings of the form, without logging in. What the PBX sends is"),
    T("shown in rows 3-24, and the keys typed are sent to it. F8 ends it; the"),
    T("form comes back and the line is released."),
    P("Ctrl+Break sends a break on the line and ends it too; on a terminal,"),
    T("Ctrl+\\ stands in for Ctrl+Break and is not sent to the PBX."),
    P("On a terminal, Alt+7 stands in for Alt+F7 (Alt+1 to Alt+8 stand in for"),
    T("Alt+F1 to Alt+F8)."));

// The last sentence points to the next pages, so the other modem pages must stay behind this one
// in files_link_pages. The form has no word length, parity or stop bit because the line format is
// fixed. With the start bit, each character takes 10 bits, so 300 bps carries about 30 characters
// a second and 1200 bps about 120.
inline constexpr auto modem_settings = page_lines(
    H("MODEM Connect settings"),
    T("The PC's modem calls the PBX's modem. The line always runs with 8 data"),
    T("bits, no parity and 1 stop bit."),
    P("COM Port No.   1 for COM1, 2 for COM2: the port the modem is on", 2),
    T("Interface      the modem standard and speed: CCITT V.21 (300 bps),", 2),
    T("               CCITT V.22 (1200 bps), BELL 103 (300 bps) or BELL", 2),
    T("               212A (1200 bps); it must suit the PBX's modem", 2),
    P("Space chooses a setting; the port, the texts and the password are"),
    T("typed. Enter, Tab, Right and Down go to the next setting, Up to the one"),
    T("before. The next pages explain the other settings."));

// This choice decides whether modem_init and modem_dial_number matter: with Auto both settings are
// used, with Manual neither. Hanging up follows the same split, so a call the user made stays up
// after the tool has ended its connection. modem_terminal relies on this rule for F8.
inline constexpr auto modem_org_con = page_lines(
    T("ORG CON Type", -2),
    P("Auto     the tool sets up the modem and dials the Dial Number itself", 2),
    T("Manual   you make the call yourself (with a telephone on the modem's", 2),
    T("         line) and put the modem on line; the tool then only logs in", 2),
    P("With Manual the MODEM Init. and Dial Number settings are not used."),
    T("When the connection ends, the tool hangs up only a call it dialled"),
    T("itself (Auto)."));

// NL Code means the same as on the RS-232C form and should read the same there. Dial Mode is only
// the starting mode, because a T in the Dial Number changes to tone: with Pulse, 0T12 dials 0 in
// pulses and 12 in tones.
inline constexpr auto modem_nl_dial_mode = page_lines(
    T("NL Code and Dial Mode", -2),
    P("NL Code     the line end the PBX sends: CR+LF or CR", 2),
    P("Dial Mode   how the modem dials the Dial Number: Tone (DTMF) or Pulse", 2));

// The command goes out before dialling, so it can prepare the modem for the call; with Manual it
// is not sent at all. Interface and dial mode do not belong in it, since the tool sets both from
// their own fields. Unlike the Dial Number, it takes any printable character.
inline constexpr auto modem_init = page_lines(
    T("MODEM Init.", -2),
    P("An extra command for the modem, up to 30 characters, sent when the"),
    T("modem is set up before dialling (Auto only). Any printable characters"),
    T("may be typed; leave it blank when the modem needs nothing special."),
    P("The tool sets up the interface and dial mode itself; use this setting"),
    T("for anything else your modem needs, for example its speaker or error"),
    T("correction settings, in the modem's own command language."));

// For example, 9P12-34 dials 9, pauses, then dials 1234; the dash is there for the reader, though
// it still takes one of the 30 places, so this number uses seven. An empty field is not an error
// but a choice of its own, and with Manual the number is not used whatever it holds.
inline constexpr auto modem_dial_number = page_lines(
    T("Dial Number", -2),
    P("The telephone number of the PBX's modem, up to 30 characters:"),
    P("0-9 * #    the digits to dial", 2),
    T("P          a pause in dialling (sent to the modem as a comma)", 2),
    T("T          tone dialling from here on", 2),
    T("-          a separator that makes the number easier to read", 2),
    P("With a blank number the modem goes off hook without dialling."));

// The messages follow the order of the steps, so they tell how far a connection got: set-up of the
// modem first, then the call, then the password. "Parameter error" from the RS-232C form has no
// place here, as the line format cannot be chosen. The password limits are those of
// rs232c_settings.
inline constexpr auto modem_connect = page_lines(
    T("Password and connecting", -2),
    P("Password: the PBX's system password, 4 to 7 digits."),
    P("F7 (CONNECT) sets up the modem, dials (Auto) and logs in. While it"),
    T("works, \"Connecting ORVA\" blinks in row 24. When it succeeds, the row"),
    T("shows the identification of the PBX; F8 then returns to the menu."),
    P("A password of fewer than 4 digits gives \"No PASSWORD\", a wrong one"),
    T("\"Illegal PASSWORD\". \"MODEM Initialize error\": the modem did not accept"),
    T("its set-up. \"MODEM Connecting error\": the call did not get through."),
    T("\"User Aborted connection\": F8 was pressed while connecting."));

inline constexpr auto modem_terminal = page_lines(
    T("Communication Mode", -2),
    P("Alt+F7 opens the Communication Mode: a plain terminal on the modem"),
    T("line, without logging in. With Auto the modem is set up and dials the"),
    T("number first; with Manual the line is used as it is. What comes in is"),
    T("shown in rows 3-24 and the keys typed are sent. F8 ends it; a call the"),
    T("tool dialled is hung up."),
    P("Ctrl+Break (on a terminal Ctrl+\\) sends a break and ends it too."),
    P("On a terminal, Alt+7 stands in for Alt+F7."));

// This is the last of the 18 entries of files_link_pages, page 20 + 17 = 37. The array size is
// written out: an entry more does not compile until it is raised, while a size raised without an
// entry leaves an empty page at the end. As the settings are stored after a successful connection,
// a failed attempt does not replace the stored ones.
inline constexpr auto modem_line_lost = page_lines(
    T("While connected", -2),
    P("The tool watches the line all the time. When the modem loses the"),
    T("carrier or the line drops, \"Communication line disconnected\" is shown"),
    T("and the main menu comes back; the data in PC memory stays as it was."),
    P("Disconnect (item 3 of the ORVA Connect/Disconnect menu) logs out and"),
    T("hangs up. Quitting the tool does the same."),
    P("The settings of this form, except the password, are kept in the file"),
    T("E7700COM.DAT after every successful connection."));
// clang-format on

inline constexpr std::array<HelpPage, 18> files_link_pages = {{
    {37, 1, 1, disk_directory},
    {37, 0, 0, disk_file_list},
    {37, 0, 0, disk_load_save},
    {37, 0, 0, disk_ascii_delete},
    {38, 1, 1, management_save},
    {38, 2, 3, management_load_test},
    {41, 1, 1, connect_menu},
    {42, 1, 1, rs232c_settings},
    {42, 0, 0, rs232c_connect},
    {42, 0, 0, rs232c_terminal},
    {43, 1, 1, modem_settings},
    {43, 0, 0, modem_org_con},
    {43, 0, 0, modem_nl_dial_mode},
    {43, 0, 0, modem_init},
    {43, 0, 0, modem_dial_number},
    {43, 0, 0, modem_connect},
    {43, 0, 0, modem_terminal},
    {43, 0, 0, modem_line_lost},
}};

}  // namespace e7700::help_text
