// SPDX-License-Identifier: MIT
// The 18 key sets: which function keys end the page loop on a screen, and their strips.
#pragma once

#include <array>
#include <cstdint>

#include "forms/form_state.h"
#include "forms/screen_def.h"
#include "platform/key_codes.h"

namespace e7700 {

inline constexpr int kKeySetCount = 18;

namespace key_set_id {
inline constexpr std::uint8_t main_menu = 0;
inline constexpr std::uint8_t menu = 1;
inline constexpr std::uint8_t paged_form = 2;
inline constexpr std::uint8_t copy_form = 3;
inline constexpr std::uint8_t paged_form_no_copy = 4;
inline constexpr std::uint8_t jack_form = 5;
inline constexpr std::uint8_t dss_form = 6;
inline constexpr std::uint8_t save_exit = 7;
inline constexpr std::uint8_t form = 8;
inline constexpr std::uint8_t connect_form = 9;
inline constexpr std::uint8_t memory_read_write = 10;
inline constexpr std::uint8_t disk_files = 11;
inline constexpr std::uint8_t help_viewer = 12;
inline constexpr std::uint8_t memory_monitor = 13;
inline constexpr std::uint8_t dump = 14;
inline constexpr std::uint8_t paged_dump = 15;
inline constexpr std::uint8_t none = 16;
inline constexpr std::uint8_t exit_only = 17;
}  // namespace key_set_id

// The label of a key without a function on the strip.
inline constexpr std::string_view kNoLabel = "       ";

// Indexed by key-set number.
inline constexpr std::array<KeySet, kKeySetCount> key_sets = {{
    {0x0010, {kNoLabel, kNoLabel, kNoLabel, "HELP   ", kNoLabel, kNoLabel, kNoLabel, kNoLabel}},
    {0x0011, {kNoLabel, kNoLabel, kNoLabel, "HELP   ", kNoLabel, kNoLabel, kNoLabel, "EXIT   "}},
    {0x005F,
     {kNoLabel, "COPY   ", kNoLabel, "HELP   ", "P-PAGE ", "N-PAGE ", "SAVE   ", "EXIT   "}},
    {0x0053, {kNoLabel, "COPY   ", kNoLabel, "HELP   ", kNoLabel, kNoLabel, "SAVE   ", "EXIT   "}},
    {0x001F, {kNoLabel, kNoLabel, kNoLabel, "HELP   ", "P-PAGE ", "N-PAGE ", "SAVE   ", "EXIT   "}},
    {0x00DF,
     {"JACK   ", "COPY   ", kNoLabel, "HELP   ", "P-PAGE ", "N-PAGE ", "SAVE   ", "EXIT   "}},
    {0x00DF,
     {"DSS    ", "COPY   ", kNoLabel, "HELP   ", "P-PAGE ", "N-PAGE ", "SAVE   ", "EXIT   "}},
    {0x0003, {kNoLabel, kNoLabel, kNoLabel, kNoLabel, kNoLabel, kNoLabel, kNoLabel, kNoLabel}},
    {0x0013, {kNoLabel, kNoLabel, kNoLabel, "HELP   ", kNoLabel, kNoLabel, "SAVE   ", "EXIT   "}},
    {0x0213, {kNoLabel, kNoLabel, kNoLabel, "HELP   ", kNoLabel, kNoLabel, "CONNECT", "EXIT   "}},
    {0x00BD,
     {"ADDRESS", kNoLabel, "READ   ", "WRITE  ", "P-PAGE ", "N-PAGE ", kNoLabel, "EXIT   "}},
    {0x00FF,
     {"LOAD   ", "ASCII  ", "DELETE ", "HELP   ", "P-PAGE ", "N-PAGE ", "SAVE   ", "EXIT   "}},
    {0x000D, {kNoLabel, kNoLabel, kNoLabel, kNoLabel, "P-PAGE ", "N-PAGE ", kNoLabel, "EXIT   "}},
    {0xF8F9,
     {"ADRS. 1", "ADRS. 2", "ADRS. 3", "ADRS. 4", "Wait 5 ", kNoLabel, "STOP   ", "EXIT   "}},
    {0x0007, {"STOP   ", kNoLabel, kNoLabel, "Wait 5 ", kNoLabel, "CONT   ", "READ   ", "EXIT   "}},
    {0x000F,
     {"STOP   ", kNoLabel, kNoLabel, "Wait 5 ", "NEXT   ", "CONT   ", "READ   ", "EXIT   "}},
    {0x0000, {kNoLabel, kNoLabel, kNoLabel, kNoLabel, kNoLabel, kNoLabel, kNoLabel, kNoLabel}},
    {0x0001, {kNoLabel, kNoLabel, kNoLabel, kNoLabel, kNoLabel, kNoLabel, kNoLabel, "EXIT   "}},
}};

// Whether function key F`n` (1-8) ends the page loop under the key set.
constexpr bool key_set_has_function_key(std::uint8_t key_set, int n) {
    return key_set < kKeySetCount && n >= 1 && n <= 8 &&
           (key_sets[key_set].mask & (0x80u >> (n - 1))) != 0;
}

// The key-set bit of a key: F1-F8 0x80 down to 0x01, PgUp as F5, PgDn as F6, Shift+F1-F8 and
// Alt+F1-F8 0x8000 down to 0x0100. Keys with a character byte, or a scan code outside
// 0x3B-0x6F, have none (0).
std::uint16_t key_set_bit(KeyCode key);

// True when the key's bit is set in the mask of the current key set.
bool key_ends_page(const FormState& state, KeyCode key);

}  // namespace e7700
