// SPDX-License-Identifier: MIT
// Help pages 9-19 (help page id 1): the System Data Programming Main Menu and the menus below
// it (Line, Station, System, Toll Restriction, ARS, Aux. Ports), item by item.
#pragma once

#include <array>

#include "forms/help_book.h"
#include "forms/tables/help_layout.h"

namespace e7700::help_text {

// clang-format off
inline constexpr auto programming_line = page_lines(
    T("This menu leads to the programming screens, grouped by subject. In"),
    T("BATCH mode they change the data in PC memory; in INTERACTIVE mode each"),
    T("screen first reads its data from the PBX, and SAVE writes it back."),
    H("1.Line"),
    T("The Line Menu, with two screens:"),
    P("1.CO Line Setting", 2),
    T("The features of each of the 24 CO lines: connected or not, trunk group,", 4),
    T("dialling, caller ID, CPC detection and the DIL 1:1 destinations.", 4),
    P("2.CO Line Groups (TRG)", 2),
    T("The 8 trunk groups: intercept destinations for day and night, flash,", 4),
    T("pause and disconnect times, and the access codes of a host PBX.", 4));

// Three levels are made with indent: the menu heading at column 3, screen names at column 7 (5 +
// 2) and their descriptions at column 9 (5 + 4). Screen names use P and not H because the item
// here is the menu entry 2.Station, one heading for the range 2 to 2. The remaining three screens
// follow on programming_station_keys.
inline constexpr auto programming_station = page_lines(
    H("2.Station"),
    T("The Station Menu, with six screens. The first three show the ports of"),
    T("eight jacks per page; every jack has a telephone port (DPT) and an"),
    T("extra device port (XDP)."),
    P("1.Station Setting 1", 2),
    T("Extension number, name, extra device port, extension group and the", 4),
    T("doorphones each port answers.", 4),
    P("2.Station Setting 2", 2),
    T("Class of service, DIL 1:N ringing for each trunk group by day and by", 4),
    T("night, and the voice mail box.", 4),
    P("3.Station Setting 3", 2),
    T("Which CO lines each port may use for outgoing calls, by day and by", 4),
    T("night.", 4));

// The title is a T line with indent -2, which puts it at 5 - 2 = 3, the heading column, while its
// kind stays text. The page so has no heading of its own, and its table entry holds 0, 0 in place
// of an item range. An indent must not take the column below zero, since the column is cast to an
// unsigned 8-bit value.
inline constexpr auto programming_station_keys = page_lines(
    T("2.Station (continued)", -2),
    T("The other three screens show one jack or console at a time; they ask"),
    T("for its number first."),
    P("4.Flexible Keys 1", 2),
    T("The 24 CO keys of a jack's telephone: CO lines, trunk groups, DSS keys", 4),
    T("for extensions, one-touch numbers and feature keys.", 4),
    P("5.Flexible Keys 2", 2),
    T("The 12 PF keys and the key names of a jack's telephone, and the", 4),
    T("one-touch numbers SPD0-SPD9 and P-DL of its second port.", 4),
    P("6.DSS", 2),
    T("A DSS console: the jack it is plugged into, the telephone it works", 4),
    T("with, its 32 DSS keys and 16 PF keys.", 4),
    P("Changes on Station Setting 2, Flexible Keys 1 and 2 and DSS are stored"),
    T("with F7 and written to the PBX once, when the screen is left."));

// Item 3 spreads over four pages, and this first one carries the heading and the range 3 to 3; the
// next three follow it in the table with 0, 0. Screens 01 to 03 are described here, so moving one
// to another page also means keeping the numbers in order there.
inline constexpr auto programming_system = page_lines(
    H("3.System"),
    T("The System Menu, with eleven screens of settings for the whole system."),
    T("Its numbers have two digits: 1, 01 and \"1 \" all choose item 1."),
    P("01.Day/Night", 2),
    T("Manual or automatic day and night mode, and the times at which day and", 4),
    T("night begin on each day of the week.", 4),
    P("02.Class of Service", 2),
    T("The eight classes of service: toll restriction levels by day and by", 4),
    T("night, call duration limit, transfer and forwarding to CO lines,", 4),
    T("override rights and how account codes are used.", 4),
    P("03.Speed Dial", 2),
    T("The 100 system speed dial numbers (00-99) with their names.", 4));

// Being the first line, the title lands on row 3 whatever its paragraph flag says; the P after it
// gives the blank row 4. Screens 04 to 06 then open on rows 5, 8 and 12. The text ends on row 13.
inline constexpr auto programming_system_2 = page_lines(
    T("3.System (continued)", -2),
    P("04.Absent Message", 2),
    T("The nine messages a station can leave on the displays of callers.", 4),
    P("05.Flexible Numbering", 2),
    T("The numbering plan: the leading digits of the 16 extension blocks and", 4),
    T("the access codes of the features.", 4),
    P("06.Account Code/Special Carrier", 2),
    T("The 20 account codes and the 20 special carrier codes.", 4));

// The figures quoted here repeat what other pages spell out: the 15 timers are the items of
// timer_1 to timer_5 (4 + 3 + 2 + 3 + 3), and the Miscellaneous summary condenses the three pages
// miscellaneous_1 to miscellaneous_3. Change them together.
inline constexpr auto programming_system_3 = page_lines(
    T("3.System (continued)", -2),
    P("07.Timer", 2),
    T("The 15 system timers: recalls, no answer, intercept, dialling times,", 4),
    T("call duration, automatic redial and DISA times.", 4),
    P("08.Voice Mail", 2),
    T("The tones and dial codes the PBX exchanges with a voice mail system.", 4),
    P("09.Miscellaneous", 2),
    T("Expansion card types, system password, operator and manager jacks,", 4),
    T("local access priority, call hunting of the extension groups, two", 4),
    T("switches and the time adjustment.", 4));

// The closing note returns to indent 0, column 5, because it speaks of both screens above and not
// of Version alone; at indent 4 it would look like part of item 11. Its P keeps row 10 blank
// between them. With 04 to 06 and 07 to 09 on the pages before, this completes the eleven screens.
inline constexpr auto programming_system_4 = page_lines(
    T("3.System (continued)", -2),
    P("10.System Time", 2),
    T("Reads the clock of the PBX and sets it: date, weekday and time.", 4),
    P("11.Version", 2),
    T("Shows the software versions of the master and the slave unit.", 4),
    P("System Time and Version talk to the PBX directly and exist only in"),
    T("INTERACTIVE mode; in BATCH mode they give \"Cannot use in BATCH\"."));

// Two menu items share the page, so it has two headings and the range 4 to 5. The screens are T
// lines without blank rows to keep both menus together, ending on row 15. In the ARS list each
// continuation string starts with enough blanks to pass the longest screen name, so the
// descriptions line up at column 36.
inline constexpr auto programming_toll_ars = page_lines(
    H("4.Toll Restriction"),
    T("The Toll Restriction Menu, with two screens for the levels 2 to 6 (the"),
    T("level of a station comes from its class of service):"),
    T("1.TRS Deny       the leading digits a level may not dial", 2),
    T("2.TRS Exception  numbers a level may dial in spite of a deny entry", 2),
    H("5.ARS"),
    T("The ARS Menu for automatic route selection, with three screens:"),
    T("1.ARS Mode/Time/Modify Data  ARS on or off, the four time periods and", 2),
    T("                             the eight digit modification rules", 2),
    T("2.ARS Routing Plan           for each plan and period up to three", 2),
    T("                             trunk groups, each with a rule", 2),
    T("3.ARS Leading Digit          the dialled digits that choose each plan", 2));

// The heading announces three screens but the page describes two; the third is on
// programming_aux_ports_2, which must come next in programming_menu_pages. The screen names open
// on rows 6 and 10, and the text ends on row 12.
inline constexpr auto programming_aux_ports = page_lines(
    H("6.Aux. Ports"),
    T("The Aux. Ports Menu for the auxiliary equipment, with three screens:"),
    P("1.Music & Paging", 2),
    T("The hold music and background music sources, the pager tone and the", 4),
    T("four external pagers with their extension numbers.", 4),
    P("2.Administration & SMDR & MODEM", 2),
    T("The number and type of the built-in modem, the RS-232C ports of the", 4),
    T("master and the slave unit, and the call records (SMDR).", 4));

// DISA closes the list of screens, and the note after it goes back to column 5 since it covers
// pagers, modem and DISA alike. Its numbering rule is that of flexible_numbering: a block's
// leading digits plus at most two more. With leading digits 25, for example, 2501 fits and 25011
// is too long.
inline constexpr auto programming_aux_ports_2 = page_lines(
    T("6.Aux. Ports (continued)", -2),
    P("3.DISA", 2),
    T("Direct inward system access: the extension numbers of the outgoing", 4),
    T("messages, the security and tone detection modes, four user codes with", 4),
    T("their classes of service, the recording times and the repeat modes.", 4),
    P("The pagers, the modem and the DISA messages have floating extension"),
    T("numbers. Each must begin with the leading digits of an extension block,"),
    T("have at most two further digits and differ from every station and from"),
    T("the other floating numbers."));

// Items 7 and 8 have no menu below them, so plain text under two headings is enough and no indent
// is used. This is the last of 11 entries; std::array rejects an extra page at compile time until
// its size is raised, but a missing one would leave an empty entry at the end.
inline constexpr auto programming_functions = page_lines(
    H("7.Additional Function"),
    T("Feature switches added in later PBX software: 16 switches (FNC 1-16)"),
    T("for each of the four system words SYS1-SYS4, the eight classes of"),
    T("service and the eight trunk groups."),
    H("8.Caller ID"),
    T("The table of 500 caller numbers with the names the PBX shows for them."),
    T("Changes are stored with F7 and written to the PBX once, when the screen"),
    T("is left."));
// clang-format on

inline constexpr std::array<HelpPage, 11> programming_menu_pages = {{
    {1, 1, 1, programming_line},
    {1, 2, 2, programming_station},
    {1, 0, 0, programming_station_keys},
    {1, 3, 3, programming_system},
    {1, 0, 0, programming_system_2},
    {1, 0, 0, programming_system_3},
    {1, 0, 0, programming_system_4},
    {1, 4, 5, programming_toll_ars},
    {1, 6, 6, programming_aux_ports},
    {1, 0, 0, programming_aux_ports_2},
    {1, 7, 8, programming_functions},
}};

}  // namespace e7700::help_text
