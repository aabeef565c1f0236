// SPDX-License-Identifier: MIT
// Help pages 50-70: the screens of the System menu (Day/Night to Version, ids 13-23).
#pragma once

#include <array>

#include "forms/help_book.h"
#include "forms/tables/help_layout.h"

namespace e7700::help_text {

// clang-format off
inline constexpr auto day_night = page_lines(
    T("When the PBX works in day mode and when in night mode. Many settings"),
    T("(DIL ringing, outgoing permission, toll levels) differ by mode."),
    H("Mode"),
    T("Manual  the mode changes only when it is switched at a telephone", 2),
    T("Auto    the PBX switches by itself at the times below", 2),
    H("Day, Night  start times SUN-SAT"),
    T("For each day of the week, the time at which day mode begins and the"),
    T("time at which night mode begins. Space switches a time between Disable"),
    T("and a time. Type the hour (1-12) and the minutes (00-59); Enter or"),
    T("Right goes from the hour to the minutes and on to AM/PM, where Space"),
    T("changes AM and PM. Left goes back."),
    P("A disabled time keeps its value: enabled again, it shows the old time."));

// Items 1 to 4 of the eight columns; the other four are on class_of_service_2. Durat Limit names
// the Timer screen because the class only switches the limit on, while its length is the CO Call
// Duration Time described on timer_2.
inline constexpr auto class_of_service_1 = page_lines(
    T("One row per class of service 1-8; each station has one class (Station"),
    T("Setting 2). F2 copies the row under the cursor to a range of classes."),
    H("TRS-Level  Day, Night"),
    T("The toll restriction level (1-8) of the class in day mode and in night"),
    T("mode. What levels 2 to 6 may dial is set on TRS Deny and TRS Exception."),
    T("Neither level may be left blank."),
    H("Durat Limit"),
    T("Enable limits CO calls to the CO Call Duration Time (Timer screen)."),
    H("TRNSF to CO"),
    T("Enable lets the stations transfer calls to CO lines."),
    H("Call FWD to CO"),
    T("Enable lets the stations forward their calls to outside numbers."));

// The four headings carry the range 5 to 8. The account code choices are set at column 7, with
// blanks in the strings lining up their meanings; the closing line drops back to column 5 because
// it applies to all three choices.
inline constexpr auto class_of_service_2 = page_lines(
    H("Busy OVRID"),
    T("Enable lets the stations break into the call of a busy station."),
    H("Busy OVRID Deny"),
    T("Enable protects the calls of the stations against busy override."),
    H("DND OVRID"),
    T("Enable lets the stations call through a station that has Do Not"),
    T("Disturb set."),
    H("Account Code"),
    T("Option       an account code may be entered; it is not required", 2),
    T("Verify-All   every outgoing CO call needs a valid account code", 2),
    T("Verify-Toll  toll calls need a valid account code", 2),
    T("The codes are set on the Account Code/Special Carrier screen."));

// Twenty numbers on a page make five pages for the 100 numbers. The table of characters sits
// between two lines at column 5, and its blanks are sized for the longest entry, "0-9 * #". The
// last line matters when editing a number: whatever stands after a blank is not part of it.
inline constexpr auto speed_dial = page_lines(
    T("The 100 system speed dial numbers, 20 per page (00-19 to 80-99). F5 and"),
    T("F6 (or PgUp and PgDn) show the other pages."),
    H("Name"),
    T("The name shown on the displays for the number, up to 10 letters,"),
    T("digits and signs."),
    H("Number"),
    T("The number dialled, up to 24 characters:"),
    T("0-9 * #  the digits", 2),
    T("P        a pause", 2),
    T("F        a flash", 2),
    T("S        secret: the digits between two S marks are not shown", 2),
    T("-        a separator", 2),
    T("S marks come in pairs. The number ends at the first blank."));

// In the example, Back at %%:%% uses four of the seven permitted % signs and 13 of the 16
// characters. The % signs are plain text in this builder, which copies the string view and formats
// nothing.
inline constexpr auto absent_message = page_lines(
    T("The nine messages a station can set for callers to see on their"),
    T("displays while it is away."),
    H("Message 1-9"),
    T("Up to 16 letters, digits and signs. Each % is a place for a digit that"),
    T("the user fills in at the telephone when setting the message, for"),
    T("example \"Back at %%:%%\". A message may hold at most 7 % signs."));

// The whole screen is one item, so the access codes and the clash rule are opened with P on rows
// 11 and 16. The clash rule works both ways: a new code may neither begin with an existing one nor
// be the beginning of it. As 9 blocks 91, an existing 91 also blocks a new 9.
inline constexpr auto flexible_numbering = page_lines(
    T("The numbering plan of the PBX."),
    H("Dial: extension blocks and feature codes"),
    T("01-16 (EXT BLK): the leading digits (1 or 2) of the 16 extension"),
    T("blocks. An extension number is the leading digits of its block followed"),
    T("by up to two further digits. A block that extension numbers are built"),
    T("on cannot be cleared."),
    P("17-53: the access codes of the features (Operator Call, Local Call,"),
    T("trunk group call, speed dial, doorphone, paging, pickup, hold, park,"),
    T("account code, forwarding, night mode and the others named on the"),
    T("screen), up to 3 characters of 0-9, * and #. Blank: no access code."),
    P("No number may equal another one or begin with the whole of another:"),
    T("with 9 for Oper Call, 91 cannot be used elsewhere. F7 puts the cursor"),
    T("on the later of two such numbers."));

// The two headings are items 1 and 2 of screen 18. The account code text points to the Class of
// Service screen because a code in this table does not by itself make users enter one; that is
// chosen per class, as class_of_service_2 explains.
inline constexpr auto account_code = page_lines(
    T("Two tables of 20 codes each (LOC 01-20)."),
    H("Account Code"),
    T("Codes of up to 10 digits that users dial to charge a call to an"),
    T("account. Whether a class of service must give one is set on the Class"),
    T("of Service screen (Account Code). The code ends at the first blank."),
    H("Special Carrier"),
    T("The dialling prefixes of special carriers (other telephone companies),"),
    T("up to 7 characters of 0-9, * and #."));

// Five pages share screen 19, and their ranges must join without a gap: 1-4, 5-7, 8-9, 10-12 and
// 13-15. A timer moved from one page to another therefore changes two table entries. The bracketed
// ranges are plain text and have to be kept equal to the screen's limits by hand.
inline constexpr auto timer_1 = page_lines(
    T("The system timers; each value must lie within the range in brackets."),
    H("Hold Recall Time (0-240 sec)"),
    T("After this time a call on hold rings back at the station that held it."),
    H("Transfer Recall Time (3-48 rings)"),
    T("A transferred call that is not answered within these rings comes back"),
    T("to the station that transferred it."),
    H("No Answer Time (1-12 rings)"),
    T("How many rings a call waits for an answer before it goes on (for"),
    T("example to the next station of a hunting group or to voice mail)."),
    H("Intercept Time (3-48 rings)"),
    T("An incoming CO call that is not answered within these rings goes to"),
    T("the intercept destination of its trunk group."));

// Items 5 to 7. The CO Call Duration Time has an effect only for classes with Durat Limit enabled,
// so its text and the one on class_of_service_1 refer to each other and should be changed
// together.
inline constexpr auto timer_2 = page_lines(
    H("Pickup Dial Waiting Time (1-5 sec)"),
    T("How long the PBX waits for the digits after a pickup code."),
    H("CO Call Duration Time (1-64 min)"),
    T("The longest a station's CO call may last when its class of service has"),
    T("Durat Limit enabled."),
    H("CO-CO Call Duration Time (1-64 min)"),
    T("The longest a call between two CO lines (for example a call forwarded"),
    T("or transferred outside) may last."));

// Items 8 and 9 follow one another in use as well: the first time runs until a digit is dialled,
// the second between the digits after it. The page is short, ending on row 8.
inline constexpr auto timer_3 = page_lines(
    H("1st Digit Time (5-120 sec)"),
    T("How long the PBX waits for the first digit after a station goes off"),
    T("hook before it gives up."),
    H("Inter Digit Time (5-30 sec)"),
    T("How long the PBX waits for each further digit."));

// Two fields are typed in larger units than they stand for, with the missing zeros printed after
// the field. The top of each range shows it: 1200 seconds is typed as 120, and 4000 ms as 40. The
// heading gives the full value and the text the typed one, so both need changing if a range does.
inline constexpr auto timer_4 = page_lines(
    H("Automatic Redial Repeat Times (1-30 attempts)"),
    T("How many times automatic redial tries a busy number."),
    H("Automatic Redial Interval Time (30-1200 sec)"),
    T("The time between two redial attempts, in tens of seconds: type the"),
    T("tens; the 0 after the field completes the number (3 = 30 seconds)."),
    H("CO Dial Starting Time (0-4000 msec)"),
    T("How long the PBX waits after seizing a CO line before it dials, in"),
    T("hundreds of milliseconds: type 0-40; the 00 after the field completes"),
    T("the number (15 = 1500 ms)."));

// Items 13 to 15 end the timers, so the range here must stop at the 15 that programming_system_3
// names. The zero at the start of the DISA ranges is a permitted value, not a sign of a blank
// field.
inline constexpr auto timer_5 = page_lines(
    H("Call Duration Count Start Time (0-60 sec)"),
    T("How long after dialling the counting of an outgoing call's duration"),
    T("starts (for the call records)."),
    H("DISA Delayed Answer Time (0-6 rings)"),
    T("How many rings a DISA line rings before the PBX answers it."),
    H("DISA Prolong Time (0-7 min)"),
    T("How long a DISA call may be prolonged, 0-7 minutes."));

// Names stand at column 7 and meanings at column 9. Only the first name is a P line, which sets
// the list off from its introduction; the other four names are T lines and follow at once. That
// brings the last line to row 19, where a blank row above each name would push it to row 23.
inline constexpr auto voice_mail_status = page_lines(
    T("The codes the PBX and a voice mail system exchange."),
    H("Extension Status"),
    T("The digits (up to 3 of 0-9, *, # and P for a pause) that the PBX sends"),
    T("to the voice mail system to tell it what happened to a call it made:"),
    P("Ringback Tone, Busy Tone, Reorder Tone, DND Tone", 2),
    T("the extension called rings, is busy, cannot be reached, has Do Not", 4),
    T("Disturb set", 4),
    T("Extension Answer, Extension Disconnect", 2),
    T("the extension answered, or hung up", 4),
    T("Confirmation Tone", 2),
    T("a feature was accepted", 4),
    T("FWD to VM Ringback Tone, FWD to VM Busy Tone", 2),
    T("a call forwarded to voice mail rang, or found the extension busy", 4),
    T("FWD to Extension Ringback Tone", 2),
    T("a call forwarded to another extension rings there", 4));

// Three pages in a row carry the range 2 to 2 of screen 20, so item numbers alone do not tell them
// apart and their order in system_pages matters: first the two message commands, then the
// services, then the characters. H is allowed in these two commands but not in those of
// voice_mail_services.
inline constexpr auto voice_mail_messages = page_lines(
    H("Voice Mail Command: Leave Message, Get Message"),
    T("The digits the PBX dials to the voice mail system, up to 16 each:"),
    P("Leave Message   sent when a call is forwarded to voice mail, so that", 2),
    T("                the caller can leave a message in the mail box", 2),
    T("Get Message     sent when a user calls the voice mail system to hear", 2),
    T("                the messages of the mail box", 2),
    P("They may hold 0-9, *, #, P (a pause) and H (a hook flash)."));

// The middle page of item 2. Its heading repeats the words Voice Mail Command so that the page can
// be read by itself, and its list of characters leaves out H on purpose, in agreement with
// voice_mail_characters.
inline constexpr auto voice_mail_services = page_lines(
    H("Voice Mail Command: AA Service, VM Service"),
    T("The digits the PBX dials to start a service of the voice mail system,"),
    T("up to 16 characters of 0-9, *, # and P (a pause):"),
    P("AA Service   the automated attendant, which answers callers and lets", 2),
    T("             them dial an extension", 2),
    T("VM Service   the voice mail service itself", 2));

// Gathers the rules that hold for the four commands on the two pages before. They must agree with
// the character lists given there: pP is read as two pauses in any of them, while h counts as a
// hook flash in the message commands alone.
inline constexpr auto voice_mail_characters = page_lines(
    H("Voice Mail Command: characters"),
    T("In Leave Message and Get Message, P is a pause and H a hook flash; the"),
    T("other two commands take P but not H. Lower-case p and h are taken as P"),
    T("and H."),
    P("The digits end at the first blank. Leave a command blank when the voice"),
    T("mail system needs none."));

// Three different cards in three slots can be ordered in 3 x 2 x 1 = 6 ways, which is where the
// six choices come from. Master and slave share one heading, so the page has two headings for
// items 1 and 2.
inline constexpr auto miscellaneous_1 = page_lines(
    T("Single settings of the whole system."),
    H("Expansion Card Type  Master, Slave"),
    T("Which card is in each of the expansion slots EXP1-EXP3 of the master"),
    T("and of the slave unit: one CO line card (COT1) and the extension cards"),
    T("EXT1 and EXT2, in one of six orders. Choose the order that matches the"),
    T("cards fitted. A unit that this system configuration does not have"),
    T("shows dashes."),
    H("Password"),
    T("The system password, 4 to 7 digits. It is asked whenever the tool (or"),
    T("another terminal) connects to the PBX."));

// Operator-1 and Operator-2 share one heading and count as one item, so the four headings give 3
// to 6. In Local Access a blank takes the next number set: with priority 1 blank and priority 2
// set to 5, group 5 also stands for priority 1.
inline constexpr auto miscellaneous_2 = page_lines(
    H("Operator-1, Operator-2"),
    T("The jacks of the two operators, the stations that answer operator"),
    T("calls. Space switches between Disable and Jack[  ]; type the jack"),
    T("number 01-64."),
    H("Manager"),
    T("The jack of the manager's telephone, 01-64 or Disable. It may not be"),
    T("the jack of a DSS console."),
    H("Local Access  Priority 1-8"),
    T("The order in which trunk groups are tried for a local call: the TRG"),
    T("number (1-8) for each priority. A blank priority takes the number of"),
    T("the next priority that is set."),
    H("Call Hunting  EXG No. 1-8"),
    T("How calls hunt in each extension group: D disable, T terminate,"),
    T("C circular, V voice mail, A automated attendant."));

// The last three items of screen 21, on rows 3, 7 and 11. Splitting the screen as 1-2, 3-6 and 7-9
// keeps an item's heading and text on one page, which a new item should keep to as well.
inline constexpr auto miscellaneous_3 = page_lines(
    H("SPD TRS Override"),
    T("Enable lets system speed dial numbers be dialled whatever the toll"),
    T("restriction level of the station."),
    H("CO Auto-Hold by Push DSS-Key"),
    T("Enable puts a CO call on hold by itself when a DSS key is pressed"),
    T("during the call."),
    H("Adjust Time"),
    T("The time adjustment of the PBX's clock, as a time of day: hour (1-12)"),
    T("and minutes (00-59) typed, AM or PM chosen with Space."));

// The fields are listed as one item in the form of a table at column 7. The note on F7 is set
// apart with P because it acts on all of them together, and at once, unlike screens that write to
// the PBX when they are left.
inline constexpr auto system_time = page_lines(
    T("The clock of the PBX, read from it when the screen opens (INTERACTIVE"),
    T("mode only)."),
    H("Date and time"),
    T("Year    the last two digits of the year", 2),
    T("Month   Jan-Dec (Space chooses)", 2),
    T("Day     the day of the month", 2),
    T("Weekday SUN-SAT (Space chooses)", 2),
    T("Hour, minute and AM/PM", 2),
    P("F7 (SAVE) sets the PBX's clock to these values at once; the PBX checks"),
    T("them and refuses wrong ones with \"Input error\". The seconds start from"),
    T("0."));

// Master and slave form a single item, and the text ends on row 9. An empty field has two possible
// causes, no answer or no unit, so the help names both. This page fills the last of the 21 entries
// in system_pages.
inline constexpr auto version = page_lines(
    T("The software versions of the PBX, read when the screen opens"),
    T("(INTERACTIVE mode only)."),
    H("Master, Slave"),
    T("The version text of the master unit and of the slave unit. A unit that"),
    T("does not answer, or is not fitted, shows an empty field. Nothing can be"),
    T("changed here; F8 goes back to the System Menu."));
// clang-format on

inline constexpr std::array<HelpPage, 21> system_pages = {{
    {13, 1, 2, day_night},
    {14, 1, 4, class_of_service_1},
    {14, 5, 8, class_of_service_2},
    {15, 1, 2, speed_dial},
    {16, 1, 1, absent_message},
    {17, 1, 1, flexible_numbering},
    {18, 1, 2, account_code},
    {19, 1, 4, timer_1},
    {19, 5, 7, timer_2},
    {19, 8, 9, timer_3},
    {19, 10, 12, timer_4},
    {19, 13, 15, timer_5},
    {20, 1, 1, voice_mail_status},
    {20, 2, 2, voice_mail_messages},
    {20, 2, 2, voice_mail_services},
    {20, 2, 2, voice_mail_characters},
    {21, 1, 2, miscellaneous_1},
    {21, 3, 6, miscellaneous_2},
    {21, 7, 9, miscellaneous_3},
    {22, 1, 1, system_time},
    {23, 1, 1, version},
}};

}  // namespace e7700::help_text
