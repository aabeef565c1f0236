// SPDX-License-Identifier: MIT
// The titles of the help pages, by help page id. Ids 0-49 are the screen numbers (the menus
// carry their branch names); 50-61 are the test screens.
#pragma once

#include <array>
#include <string_view>

#include "forms/help_book.h"

namespace e7700::help_text {

// Turns a help page id into the title of that page, with the id itself as the array index. The
// order of the strings is therefore the data: a title inserted or removed in the middle shifts
// every later one, and the numbers beside them are comments that the compiler does not check. Id
// 32, for example, gives "Music & Paging", the same id that toll_ars_aux_pages uses for its two
// pages on that screen. More strings than kHelpTitleCount do not compile, but fewer leave empty
// titles at the end without an error. The index operator checks no range, so an id must be below
// kHelpTitleCount.
inline constexpr std::array<std::string_view, kHelpTitleCount> titles = {
    "Initial screen",                      // 0
    "System Data Programming Main Menu",   // 1
    "Line",                                // 2
    "CO Line Setting",                     // 3
    "CO Line Groups (TRG)",                // 4
    "Station",                             // 5
    "Station Setting 1",                   // 6
    "Station Setting 2",                   // 7
    "Station Setting 3",                   // 8
    "Flexible Keys 1",                     // 9
    "Flexible Keys 2",                     // 10
    "DSS",                                 // 11
    "System",                              // 12
    "Day/Night",                           // 13
    "Class of Service",                    // 14
    "Speed Dial",                          // 15
    "Absent Message",                      // 16
    "Flexible Numbering",                  // 17
    "Account Code/Special Carrier",        // 18
    "Timer",                               // 19
    "Voice Mail",                          // 20
    "Miscellaneous",                       // 21
    "System Time",                         // 22
    "Version",                             // 23
    "Toll Restriction",                    // 24
    "TRS Deny",                            // 25
    "TRS Exception",                       // 26
    "ARS",                                 // 27
    "ARS Mode/Time Modify Data",           // 28
    "ARS Routing Plan",                    // 29
    "ARS Leading Digit",                   // 30
    "Aux. Ports",                          // 31
    "Music & Paging",                      // 32
    "Administration & SMDR & Modem",       // 33
    "DISA",                                // 34
    "Additional Function",                 // 35
    "Caller ID",                           // 36
    "Disk File Management",                // 37
    "ORVA Management Main Menu",           // 38
    "System Data Save (ORVA->PC Memory)",  // 39
    "System Data Load (PC Memory->ORVA)",  // 40
    "ORVA Connect/Disconnect",             // 41
    "RS-232C Connect",                     // 42
    "MODEM Connect",                       // 43
    "ORVA Disconnect",                     // 44
    "Other Function",                      // 45
    "Memory Read/Write",                   // 46
    "Memory Online Monitor",               // 47
    "Option",                              // 48
    "Address Setting",                     // 49
    "TSW,RESORCE",                         // 50
    "Test Entry",                          // 51
    "System Selection",                    // 52
    "Test Menu",                           // 53
    "DTMF G/R Test",                       // 54
    "EXT card Test",                       // 55
    "CO card Test",                        // 56
    "DISA card Test",                      // 57
    "DPH,RMT,CONF Test",                   // 58
    "Caller ID Test",                      // 59
    "SIC Test",                            // 60
    "PT Test",                             // 61
};

}  // namespace e7700::help_text
