// SPDX-License-Identifier: MIT
// The option lists several screens share, in index order; the value of a selecting field is
// the index of its option.
#pragma once

#include <array>
#include <string_view>

namespace e7700::options {

using std::string_view_literals::operator""sv;

// The order fixes the meaning of stored values: a station table cell that starts as "0" selects
// "N". Reordering a list changes what existing values mean, while appending leaves them intact.
inline constexpr std::array no_yes = {"N"sv, "Y"sv};
inline constexpr std::array dial_mode = {"D"sv, "P"sv, "C"sv};
// Shorter options are padded so that the texts of a list have equal length; keep that when adding
// one.
inline constexpr std::array flash_80_160 = {" 80"sv, "160"sv};
inline constexpr std::array pulse_10_20 = {"10"sv, "20"sv};
// Index 0 switches the delay off, and index n above it stands for n times 100 ms, so 3 is 300 ms.
inline constexpr std::array delay_ms = {"Disable"sv, " 100ms "sv, " 200ms "sv, " 300ms "sv,
                                        " 400ms "sv, " 500ms "sv, " 600ms "sv};
// The steps are uneven at first: 1, 2 and 3 are 80, 96 and 112. From index 4 on the value is
// (index - 2) * 100, so 12 gives 1000.
inline constexpr std::array flash_times = {"  NO"sv, "  80"sv, "  96"sv, " 112"sv, " 200"sv,
                                           " 300"sv, " 400"sv, " 500"sv, " 600"sv, " 700"sv,
                                           " 800"sv, " 900"sv, "1000"sv, "1100"sv, "1200"sv};
inline constexpr std::array seconds_1_5_to_4_5 = {"1.5"sv, "2.5"sv, "3.5"sv, "4.5"sv};
inline constexpr std::array seconds_1_5_4_0 = {"1.5"sv, "4.0"sv};
// The index is not the digit shown: "1" has index 2 and "6" has index 4. The initial "0" cells of
// Station Setting 2 therefore select "D".
inline constexpr std::array station_class = {"D"sv, "0"sv, "1"sv, "3"sv, "6"sv, "N"sv};
inline constexpr std::array manual_auto = {"Manual"sv, "Auto  "sv};
inline constexpr std::array am_pm = {"AM"sv, "PM"sv};
inline constexpr std::array verify = {"  Option   "sv, "Verify-All "sv, "Verify-Toll"sv};
// The six possible orders of COT1, EXT1 and EXT2 over the three slots.
inline constexpr std::array expansion_slots = {
    "EXP1-COT1 EXP2-EXT1 EXP3-EXT2"sv, "EXP1-COT1 EXP2-EXT2 EXP3-EXT1"sv,
    "EXP1-EXT1 EXP2-EXT2 EXP3-COT1"sv, "EXP1-EXT1 EXP2-COT1 EXP3-EXT2"sv,
    "EXP1-EXT2 EXP2-EXT1 EXP3-COT1"sv, "EXP1-EXT2 EXP2-COT1 EXP3-EXT1"sv};
inline constexpr std::array dtcva = {"D"sv, "T"sv, "C"sv, "V"sv, "A"sv};
// Counted from zero, so a calendar month m has index m - 1; December is 11.
inline constexpr std::array months = {"Jan"sv, "Feb"sv, "Mar"sv, "Apr"sv, "May"sv, "Jun"sv,
                                      "Jul"sv, "Aug"sv, "Sep"sv, "Oct"sv, "Nov"sv, "Dec"sv};
inline constexpr std::array weekdays = {"SUN"sv, "MON"sv, "TUE"sv, "WED"sv,
                                        "THU"sv, "FRI"sv, "SAT"sv};
inline constexpr std::array off_on = {"Off"sv, "On "sv};
inline constexpr std::array bell_ccitt = {"Bell "sv, "CCITT"sv};
// Even is 3 and odd is 4; code that turns the index into a line setting has to follow this order.
inline constexpr std::array parity = {"None "sv, "Mark "sv, "Space"sv, "Even "sv, "Odd  "sv};
inline constexpr std::array line_end = {"CR+LF"sv, "CR   "sv};
// The number of bits is the index plus 7; for stop_bits below it is the index plus 1.
inline constexpr std::array data_bits = {"7bits"sv, "8bits"sv};
inline constexpr std::array stop_bits = {"1bit "sv, "2bits"sv};
// Each rate doubles the one before, so the rate is 150 << index: index 6 gives 9600.
inline constexpr std::array baud_rates = {" 150"sv, " 300"sv, " 600"sv, "1200"sv,
                                          "2400"sv, "4800"sv, "9600"sv};
inline constexpr std::array tone_pulse = {"Tone "sv, "Pulse"sv};
inline constexpr std::array all_toll_off = {" All"sv, "Toll"sv, " Off"sv};
// Same indices as off_on, but padded on the left.
inline constexpr std::array off_on_right = {"Off"sv, " On"sv};
inline constexpr std::array non_trunk = {"Non  "sv, "Trunk"sv};
inline constexpr std::array disa_seconds = {" 0sec"sv, "16sec"sv, "32sec"sv, "64sec"sv};
inline constexpr std::array through_repeat = {"Through"sv, "Repeat "sv};
// The odd indices, 1 and 3, are the 1200 bps standards.
inline constexpr std::array modem_standards = {"CCITT V.21(300BPS) "sv, "CCITT V.22(1200BPS)"sv,
                                               "BELL 103(300BPS)   "sv, "BELL 212A(1200BPS) "sv};
inline constexpr std::array disable_enable = {"Disable"sv, "Enable "sv};
// Types 5 and 15: the number stands inside the brackets.
inline constexpr std::array disable_ext = {" Disable "sv, "EXT[    ]"sv};
// Flexible-key kinds 0-10.
inline constexpr std::array flexible_key_kinds = {
    "S-CO[  ]:TONE[ ]  "sv, "DSS     :EXT[    ]"sv, "[                ]"sv, "MSG WAIT          "sv,
    "FWD/DND           "sv, "SAVE              "sv, "ACCOUNT           "sv, "G-CO[ ] :TONE[ ]  "sv,
    "L-CO    :TONE[ ]  "sv, "CONF              "sv, "VTR     :EXT[    ]"sv};
// Type 9.
inline constexpr std::array disable_jack = {"Disable "sv, "Jack[  ]"sv};
// Type 10.
inline constexpr std::array disable_time = {"Disable  "sv, "   :     "sv};
// Type 11.
inline constexpr std::array disable_hour = {"Disable   "sv, "[  ]:00   "sv};
inline constexpr std::array zero_one = {"0"sv, "1"sv};

}  // namespace e7700::options
