// SPDX-License-Identifier: MIT
// Help pages 71-81: TRS Deny and TRS Exception (ids 25, 26), the ARS screens (ids 28-30) and
// the Aux. Ports screens (ids 32-34).
#pragma once

#include <array>

#include "forms/help_book.h"
#include "forms/tables/help_layout.h"

namespace e7700::help_text {

// clang-format off
inline constexpr auto trs_deny = page_lines(
    T("The numbers that stations of toll restriction levels 2 to 6 may not"),
    T("dial; the level of a station comes from its class of service."),
    H("LVL2-LVL6  deny codes 01-20"),
    T("Up to 20 codes per level, each up to 7 characters of 0-9 and *. A call"),
    T("whose first digits match a code of the station's level is refused."),
    T("* matches any digit, and the places after the typed digits count as *:"),
    T("a code typed as 12 is kept as 12***** and stops every number starting"),
    T("with 12. Clear a code to blanks to remove it."));

// Depends on the deny rule of the page before it. With deny code 12 and exception code 1234, kept
// as 1234***, the number 1234567 matches both and may be dialled, while 1299 matches only the deny
// code and is refused.
inline constexpr auto trs_exception = page_lines(
    T("The numbers that stations of toll restriction levels 2 to 6 may dial"),
    T("even though a TRS Deny code of their level matches them."),
    H("LVL2-LVL6  exception codes 01-05"),
    T("Up to 5 codes per level, each up to 7 characters of 0-9 and *, written"),
    T("as on TRS Deny: * matches any digit and the places after the typed"),
    T("digits count as *. Clear a code to blanks to remove it."));

// The three headings are items 1 to 3 of the row {28, 1, 3} in toll_ars_aux_pages, so adding or
// removing a heading means changing that row too. A rule takes digits away before it adds any:
// with Remove 1 and Add 9, a dialled 1234 becomes 234 and then goes out as 9234.
inline constexpr auto ars_mode_time_modify = page_lines(
    T("Automatic route selection chooses the trunk group of an outgoing call"),
    T("by the dialled digits and the time of day."),
    H("Mode"),
    T("On uses ARS for outgoing calls, Off does not."),
    H("Time-A to Time-D"),
    T("The start hours of the four time periods of the routing plans. Space"),
    T("switches between Disable and an hour; type the hour (1-12), then Enter"),
    T("and Space for AM or PM. The enabled times must follow each other"),
    T("through the day (Time-A before Time-B, and so on)."),
    H("Mod1-Mod8  Remove, Add"),
    T("Eight rules that change the dialled number before it goes out on the"),
    T("chosen trunk group. Remove: how many leading digits to take away (0-9,"),
    T("not blank). Add: up to 20 characters (0-9, *, #, P for a pause) put"),
    T("in front of what remains."));

// Eight plans with four periods and three priorities make 96 places for a TRG and Mod pair. A pair
// is either complete or two dashes, and the pairs of one period are filled without a gap: 1 and 2
// in use with 3 dashed is valid, 1 and 3 with 2 dashed is not.
inline constexpr auto ars_routing_plan = page_lines(
    T("Eight routing plans; the leading digits that choose them are set on ARS"),
    T("Leading Digit."),
    H("TRG and Mod per plan, period and priority"),
    T("For each plan and each time period (Time-A to Time-D), up to three"),
    T("trunk groups in the order they are tried (priority 1, 2, 3):"),
    P("TRG   the trunk group 1-8, or - when the priority is not used", 2),
    T("Mod   the modification rule 1-8 (ARS Mode/Time/Modify Data) used with", 2),
    T("      that trunk group; - together with a - TRG", 2),
    P("A priority in use needs both a TRG and a Mod. Priorities are used from"),
    T("1 onwards: priority 3 only when 2 is used, 2 only when 1 is used."));

// Four pages of two plans with 50 entries each hold 400 entries, 100 to a page. Because an entry
// ends at its first blank, "12 4" counts as 12 and the 4 plays no part.
inline constexpr auto ars_leading_digit = page_lines(
    T("Two routing plans per page: plans 1-2, 3-4, 5-6 and 7-8. F5 and F6 (or"),
    T("PgUp and PgDn) show the other pages."),
    H("Leading digit entries 1-50"),
    T("Up to 50 entries per routing plan, each the first digits (up to 7 of"),
    T("0-9 and *) of the numbers that are to be routed by that plan. The"),
    T("entry ends at the first blank; leave it blank when it is not used."));

// First of two pages for id 32. Its headings are items 1 to 3 and music_paging_2 continues with 4
// and 5, so a heading moved between the two pages shifts both ranges in toll_ars_aux_pages.
inline constexpr auto music_paging_1 = page_lines(
    T("The music sources and the external pagers."),
    H("Hold Music No."),
    T("The music source (1-4) that callers on hold hear, or - for none."),
    H("BGM No."),
    T("The source (1-4) of background music at the telephones, or - for none."),
    H("Pager Tone"),
    T("On sounds a tone on the pagers before an announcement, Off does not."));

// The rule of floating numbers is written out only here; administration_1 and disa_1 send the
// reader to it, so it has to stay under Music & Paging or those references must change. For a
// block whose leading digits are 12, 1234 fits with two further digits; for a block that leads
// with 1, it has three and does not.
inline constexpr auto music_paging_2 = page_lines(
    H("Ex-Pager1-4  EXT No."),
    T("The floating extension numbers by which the four external pagers are"),
    T("called, up to 4 digits. Each number must begin with the leading digits"),
    T("of an extension block and have at most two further digits, and differ"),
    T("from every station, from the other pagers and from the other floating"),
    T("numbers (modem, DISA messages)."),
    H("Ex-Pager1-4  BGM"),
    T("On plays the background music over that pager while it is not used"),
    T("for paging, Off does not."));

// The excluded serial settings are named as combinations: 8bits with Mark parity is allowed as
// long as the stop bit is not 2bits, which is the setting kRs232cInitial starts the RS-232C
// Connect form with. The three headings are items 1 to 3 of id 33.
inline constexpr auto administration_1 = page_lines(
    T("The built-in modem, the RS-232C ports and the call records (SMDR)."),
    H("MODEM EXT No."),
    T("The floating extension number of the PBX's modem, up to 4 digits, by"),
    T("which a call reaches the modem (for example for remote programming)."),
    T("It follows the rule of floating numbers (see Music & Paging)."),
    H("MODEM TYPE"),
    T("The standard of the built-in modem: Bell or CCITT."),
    H("RS-232C Interface  Port-1, Port-2"),
    T("The serial ports of the master unit (Port-1) and the slave unit"),
    T("(Port-2): Parity, NL Code (line end CR+LF or CR), Word Length, Stop Bit"),
    T("and Baud Rate (150-9600). 8bits cannot be combined with Space parity,"),
    T("nor with Mark parity and 2bits. A port of a unit that this system"),
    T("configuration does not have shows dashes."));

// Carries on id 33 with items 4 to 7, one for each heading. The last two values limit each other:
// a page length of 66 with 6 skipped lines leaves 60 and is valid, while 10 with 7 leaves 3, which
// is not more than 3.
inline constexpr auto administration_2 = page_lines(
    T("SMDR: the call records the PBX prints on its RS-232C port."),
    H("Duration Log (Out Going)"),
    T("All records every outgoing call, Toll only the toll calls, Off none."),
    H("Duration Log (In Coming)"),
    T("On records the incoming calls too, Off does not."),
    H("Format-Page Length"),
    T("The number of lines per printed page (more than 3)."),
    H("Format-Skip Perforation"),
    T("How many lines of each page are left blank over the perforation (below"),
    T("96). The page length less these lines must be more than 3."));

// Items 1 to 4 of id 34, one for each heading; the EXT heading covers both messages as one item.
// The user codes matter for Trunk security, where the code is asked before a CO line is used, and
// each must be different so that it leads to one user and one COS.
inline constexpr auto disa_1 = page_lines(
    T("Direct inward system access: outside callers reach the PBX over a CO"),
    T("line, hear an outgoing message (OGM) and dial an extension or, with a"),
    T("user code, a CO line."),
    H("OGM1 (DISA1), OGM2 (DISA2)  EXT"),
    T("The floating extension numbers of the two DISA messages, up to 4"),
    T("digits; they must differ and follow the rule of floating numbers (see"),
    T("Music & Paging)."),
    H("Security Mode"),
    T("Non: no user code is asked. Trunk: a caller must give a user code"),
    T("before using a CO line."),
    H("Tone-Detect"),
    T("Enable makes the PBX detect tones on the DISA line, Disable does not."),
    H("User Code  User-1 to User-4"),
    T("Code: the four-digit user code, different for each user. COS: the"),
    T("class of service (1-8) the DISA caller gets with that code."));

// Items 5 to 7 of id 34. The memory limit goes by the weights and not by the seconds: 64 and 16
// weigh 3 + 1 = 4 and fit, as do 32 and 32 with 2 + 2, but 64 and 32 weigh 5 and do not, whatever
// the other two messages are set to.
inline constexpr auto disa_2 = page_lines(
    H("REC Time  OGM1-OGM4"),
    T("The recording time of each outgoing message: 0, 16, 32 or 64 seconds"),
    T("(OGM3 is the timed reminder message). Together they may not take more"),
    T("than the memory holds: counting 0 sec as 0, 16 as 1, 32 as 2 and 64 as"),
    T("3, the four add up to 4 at most."),
    H("Dialing Mode"),
    T("Through or Repeat: how the digits a DISA caller dials are passed on to"),
    T("the CO line."),
    H("Talking Mode"),
    T("Through or Repeat: how the speech of a DISA call is passed between the"),
    T("two CO lines."));
// clang-format on

inline constexpr std::array<HelpPage, 11> toll_ars_aux_pages = {{
    {25, 1, 1, trs_deny},
    {26, 1, 1, trs_exception},
    {28, 1, 3, ars_mode_time_modify},
    {29, 1, 1, ars_routing_plan},
    {30, 1, 1, ars_leading_digit},
    {32, 1, 3, music_paging_1},
    {32, 4, 5, music_paging_2},
    {33, 1, 3, administration_1},
    {33, 4, 7, administration_2},
    {34, 1, 4, disa_1},
    {34, 5, 7, disa_2},
}};

}  // namespace e7700::help_text
