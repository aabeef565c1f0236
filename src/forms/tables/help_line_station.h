// SPDX-License-Identifier: MIT
// Help pages 38-49: the Line and Station screens (CO Line Setting, CO Line Groups, Station
// Setting 1-3, Flexible Keys 1-2, DSS).
#pragma once

#include <array>

#include "forms/help_book.h"
#include "forms/tables/help_layout.h"

namespace e7700::help_text {

// clang-format off
inline constexpr auto co_line_setting_1 = page_lines(
    T("One row per CO line: the first page shows CO lines 01-12 (master unit),"),
    T("the second page CO lines 13-24 (slave unit). F5 and F6 change the page,"),
    T("F2 copies the settings of the row under the cursor to other CO lines."),
    H("CON  Connected"),
    T("Y when a CO line is connected to this position, N when it is not."),
    H("TRG  Trunk group"),
    T("The trunk group (1-8) the CO line belongs to; type the digit. Each line"),
    T("is in exactly one group. The groups are set up on CO Line Groups (TRG)."),
    H("DIAL  Dialling"),
    T("D  DTMF (tone) dialling", 2),
    T("P  pulse dialling", 2),
    T("C  call block", 2),
    H("DTMF  Tone length"),
    T("The length of each DTMF digit sent on the line: 80 or 160 ms."));

// The three headings stand for items 5 to 7 of screen 3, going on from items 1 to 4 on
// co_line_setting_1; the range in line_station_pages has to change with the headings. Rows come
// from the order alone: PULSE PPS takes row 3, its text rows 4 and 5, CID row 7 and CPC row 10,
// and the last line ends on row 14.
inline constexpr auto co_line_setting_2 = page_lines(
    H("PULSE PPS  Pulse speed"),
    T("The speed of pulse dialling on the line: 10 or 20 pulses per second."),
    T("It matters only when DIAL is P."),
    H("CID  Caller ID"),
    T("Y when the line delivers the caller's number (caller ID), N when not."),
    H("CPC Detection Mode"),
    T("CPC is the short break in the line current by which the exchange tells"),
    T("that the far end has hung up. The mode is the shortest break taken as"),
    T("such a signal: 100 ms to 600 ms in steps of 100 ms, or Disable when the"),
    T("line gives no CPC signal."));

// H already asks for a blank row, so P is needed only for the closing note on dashes, which
// belongs to no single item. With DIL on row 7 and five text lines down to row 12, the note opens
// on row 14. Written with T it would sit on row 13 and read as part of the DIL item.
inline constexpr auto co_line_setting_3 = page_lines(
    H("CPC Detection Out"),
    T("Enable also watches for the CPC signal during outgoing calls; Disable"),
    T("watches only during incoming calls."),
    H("DIL 1:1 EXT No  Day, Night"),
    T("Direct in line: the extension that rings for an incoming call on this"),
    T("CO line, one for day mode and one for night mode. Space switches between"),
    T("Disable and EXT[    ]; in EXT[    ] type the extension number or a"),
    T("floating number. F7 refuses a number that no station or floating"),
    T("destination has (\"Input error\")."),
    P("The DIL columns show dashes for the unit that this system configuration"),
    T("does not have; they cannot be edited there."));

// The introduction comes before the first heading, so it starts on row 3 with no blank row above,
// and the first heading lands on row 6. Three headings match the range 1 to 3 in the table entry.
// The last line is on row 18, so the screen's other two items have a page of their own.
inline constexpr auto co_line_groups_1 = page_lines(
    T("One row per trunk group 1-8. F2 copies the settings of the group under"),
    T("the cursor to a range of groups."),
    H("Intercept EXT No  Day, Night"),
    T("Where calls of the group go that cannot reach their destination, in day"),
    T("mode and in night mode. Space switches between Disable and EXT[    ];"),
    T("in EXT[    ] type an extension number or a floating number (not the"),
    T("MODEM's)."),
    H("Flash Time (msec)"),
    T("The length of the flash (hook flash) sent on the group's lines: NO, or"),
    T("80 ms to 1200 ms."),
    H("Pause Time (sec)"),
    T("The pause inserted by a pause mark in a dialled number: 1.5, 2.5, 3.5"),
    T("or 4.5 seconds."));

// Items 4 and 5 of screen 4. The array size comes from the number of arguments, so a line can be
// added or removed here without a count to update; the rows below move by themselves. As written,
// the second heading is on row 7 and the text ends on row 10.
inline constexpr auto co_line_groups_2 = page_lines(
    H("DSC Time (sec)"),
    T("The disconnect time: how long the line is opened to release a call,"),
    T("1.5 or 4.0 seconds."),
    H("PBX Access 1-4"),
    T("When the group's lines are connected to a host PBX: up to four access"),
    T("codes (one or two characters of 0-9 and *) by which calls are sent out"),
    T("through the host PBX. Leave a code blank when it is not used."));

// The introduction names what F2 copies, and the extension number is not among it: two ports may
// not have the same number, nor one that begins another. A port numbered 20 thus rules out 201
// elsewhere. Keep that list in step with the item texts here and on station_setting_1_2, which
// describes EXG and the doorphones.
inline constexpr auto station_setting_1_1 = page_lines(
    T("Eight jacks per page, two rows each: nn-1 is the jack's telephone port"),
    T("(DPT), nn-2 its extra device port (XDP). Jacks 01-32 are in the master"),
    T("unit, 33-64 in the slave unit. F2 copies XDP, EXG and the doorphone"),
    T("settings of the jack under the cursor to a range of jacks."),
    H("EXT  Extension number"),
    T("The extension number of the port, as many digits as the numbering plan"),
    T("gives it. F7 refuses a number that is not valid or that clashes with"),
    T("another port or a floating number (one number being the start of the"),
    T("other)."),
    H("Name"),
    T("The name of the extension, up to 10 characters, shown on the displays."),
    H("XDP  Extra device port"),
    T("Y when the jack's second port (XDP) is in use, N when it is not. It is"),
    T("set on the DPT row; the XDP row shows \"-\"."));

// Both headings carry on the item count of station_setting_1_1, which ends at 3, so the table
// gives this page 4 to 5. It must stay directly behind that page in line_station_pages for the
// items to be read in order.
inline constexpr auto station_setting_1_2 = page_lines(
    H("EXG  Extension group"),
    T("The extension group (1-8) the port belongs to; type the digit. It may"),
    T("not be left blank."),
    H("Doorphone  Day 1-4, Night 1-4"),
    T("Y under a doorphone's number makes the port ring when doorphone 1, 2, 3"),
    T("or 4 calls, in day mode (left group) and in night mode (right group);"),
    T("N leaves it silent."));

// The ringing codes are T lines with indent 2, so they start at column 7 while ordinary text
// starts at column 5. The two codes on one row are lined up with blanks inside the string, because
// indent moves a whole line and cannot place a second column. This is the longest page of the
// file: 17 lines and four blank rows, from row 3 to row 23.
inline constexpr auto station_setting_2 = page_lines(
    T("Eight jacks per page, one row per port (nn-1 DPT, nn-2 XDP). Only the"),
    T("jacks of the units in this system configuration are shown. The changes"),
    T("are stored with F7 and written to the PBX when the screen is left."),
    H("COS  Class of service"),
    T("The class of service (1-8) of the port; what each class may do is set"),
    T("on the Class of Service screen."),
    H("DIL 1:N  Day, Night, trunk groups 1-8"),
    T("How the port rings for incoming calls of each trunk group, in day mode"),
    T("and in night mode:"),
    T("D  disabled             0  rings at once", 2),
    T("1  after one ring       3  after three rings", 2),
    T("6  after six rings      N  no ring", 2),
    H("Mailbox ID"),
    T("The port's voice mail box number, up to 16 characters of 0-9, *, # and"),
    T("P (pause). Leave it blank when the port has no mail box."),
    P("F2 copies COS and DIL 1:N of the jack under the cursor to a range of"),
    T("jacks; each port keeps its own Mailbox ID."));

// One heading covers both the day and the night block, hence the range 1 to 1 in the table. The F2
// note is a P line so that it stands apart from the item: the heading is on row 6, its text on
// rows 7 to 10 and the note on row 12.
inline constexpr auto station_setting_3 = page_lines(
    T("Eight jacks per page, one row per port (nn-1 DPT, nn-2 XDP). Only the"),
    T("jacks of the units in this system configuration are shown."),
    H("CO line OG  Day, Night"),
    T("Outgoing permission per CO line: one column for each of the CO lines"),
    T("01-24, read the two header rows downwards for the line number. Y lets"),
    T("the port seize that CO line for outgoing calls, N does not. The left"),
    T("block is for day mode, the right block for night mode."),
    P("F2 copies both rows of the jack under the cursor to a range of jacks."));

// The key types are written as a table: indent 2 puts them at column 7, and blanks inside the
// strings line up the explanations. The one-touch entry needs a second line, which begins with
// blanks to reach the same column. If a key type gets a longer name, the blanks of the whole block
// must be changed by hand. The P line then leaves row 18 blank, and the page ends on row 21.
inline constexpr auto flexible_keys_1 = page_lines(
    T("The 24 CO keys of the telephone on one jack. Enter the jack number"),
    T("first; F1 (JACK) asks for another one, F5 and F6 show the previous and"),
    T("the next jack. The changes are written to the PBX when the screen is"),
    T("left."),
    H("CO keys  CO01-CO24"),
    T("Space and Backspace choose what the key does; then type its values:"),
    T("S-CO[nn]:TONE[t]  one CO line nn (01-24), ring tone t (1-8)", 2),
    T("G-CO[g] :TONE[t]  the lines of trunk group g (1-8), ring tone t", 2),
    T("L-CO    :TONE[t]  any free CO line (loop), ring tone t", 2),
    T("DSS     :EXT[n]   direct station selection of extension n", 2),
    T("VTR     :EXT[n]   voice mail transfer to extension n", 2),
    T("[              ]  a one-touch number (0-9 * # -, P pause, F flash,", 2),
    T("                  S secret)", 2),
    T("MSG WAIT, FWD/DND, SAVE, ACCOUNT, CONF: the feature of that name", 2),
    P("Enter and Right go from the first value to the second. A CO line or an"),
    T("extension may be on only one key of the jack; one-touch numbers need an"),
    T("even number of S marks."));

// Two headings match the range 1 to 2, though the first covers two sets of keys: PF01-PF12 on the
// telephone and SPD0-SPD9 with P-DL on the second port, 12 and 11 entries. The rule on pairs of S
// marks is also told on flexible_keys_1 and speed_dial, so a change to it touches all three texts.
inline constexpr auto flexible_keys_2 = page_lines(
    T("The PF keys and key names of the telephone on a jack (nn-1), and the"),
    T("one-touch numbers of its second port (nn-2). F1 (JACK) asks for another"),
    T("jack, F5 and F6 show the previous and next one."),
    H("PF keys and one-touch numbers"),
    T("PF01-PF12: Space and Backspace choose the key's job: a one-touch number"),
    T("[ ], FWD/DND, SAVE, ACCOUNT, CONF or VTR with an extension number."),
    T("SPD0-SPD9 and P-DL: the one-touch numbers of the second port, up to 16"),
    T("characters of 0-9 * # - and P (pause), F (flash), S (secret: the digits"),
    T("between two S marks are not shown; S marks come in pairs)."),
    H("Name (F1)-(F10)"),
    T("The names shown on the display for the keys F1-F10, up to 10 characters"),
    T("each."));

// A single item explains the whole screen, so its two later parts are opened with P, on rows 13
// and 17, and not with headings; another H would no longer fit the range 1 to 1. This is the last
// of the 12 entries in line_station_pages, whose size is written out and must be raised when a
// page is added.
inline constexpr auto dss_console = page_lines(
    T("One DSS console per page: type its number (1-4 master unit, 5-8 slave"),
    T("unit). F1 (DSS) asks for another console, F5 and F6 show the previous"),
    T("and the next one."),
    H("DSS console jacks and keys"),
    T("DSS Jack No.: the jack the console is plugged into (2-64); Pair Jack"),
    T("No.: the telephone it works with. Both in the console's unit, different"),
    T("from each other; not the Manager's jack nor another console's. Disable"),
    T("both when the console is not used."),
    P("DSS01-DSS32 choose DSS with an extension number (each extension once),"),
    T("MSG WAIT, FWD/DND, SAVE, ACCOUNT, CONF, VTR or a one-touch number."),
    T("PF01-PF16 take one-touch numbers, FWD/DND, SAVE, ACCOUNT, CONF and VTR."),
    P("Space and Backspace choose the key's job; then type its values."));
// clang-format on

inline constexpr std::array<HelpPage, 12> line_station_pages = {{
    {3, 1, 4, co_line_setting_1},
    {3, 5, 7, co_line_setting_2},
    {3, 8, 9, co_line_setting_3},
    {4, 1, 3, co_line_groups_1},
    {4, 4, 5, co_line_groups_2},
    {6, 1, 3, station_setting_1_1},
    {6, 4, 5, station_setting_1_2},
    {7, 1, 3, station_setting_2},
    {8, 1, 1, station_setting_3},
    {9, 1, 1, flexible_keys_1},
    {10, 1, 2, flexible_keys_2},
    {11, 1, 1, dss_console},
}};

}  // namespace e7700::help_text
