// SPDX-License-Identifier: MIT
// Flexible Keys 1 (9), Flexible Keys 2 (10) and DSS (11): one jack or DSS console a page, its
// number beside "Jack No." or "DSS No." on row 3. Every key is a flexible-key cell.
//
// Flexible Keys 1: the 24 CO keys, key r + 1 and key r + 13 on grid row r (screen row 8 + r).
// Flexible Keys 2: PF keys 1-12 and names 1-10 on grid rows 0-11 (screen rows 4-15), the
// one-touch numbers SPD0-SPD9 and P-DL of the jack's second port on grid rows 12-15 (18-21).
// DSS: the DSS jack and the pair jack on grid rows 0-1 (rows 5-6), DSS keys 1-16, 17-32 and PF
// keys 1-16 on grid rows 2-17 (rows 8-23).
#pragma once

#include "forms/key_sets.h"
#include "forms/screen_def.h"
#include "forms/screen_numbers.h"

namespace e7700 {

// What the three screens share: every cell holds a flexible key (22 bytes) or less.
inline constexpr int kKeyCellStride = 22;
inline constexpr int kObjectNumberRow = 3;

namespace flexible_keys_1_layout {
inline constexpr int keys = 24;
inline constexpr int lines = 12;
inline constexpr int fields_per_line = 2;
inline constexpr int first_row = 8;
inline constexpr int number_column = 10;  // "%02d" jack number
}  // namespace flexible_keys_1_layout

namespace flexible_keys_2_layout {
inline constexpr int pf_keys = 12;
inline constexpr int names = 10;
inline constexpr int one_touch_numbers = 11;  // SPD0-SPD9, P-DL
inline constexpr int lines = 16;
inline constexpr int fields_per_line = 3;
inline constexpr int first_key_row = 4;
inline constexpr int first_number_row = 18;
inline constexpr int number_column = 10;    // "%02d" jack number, on row 3 and row 17
inline constexpr int second_port_row = 17;  // "Jack No.   -2"
}  // namespace flexible_keys_2_layout

namespace dss_layout {
inline constexpr int dss_keys = 32;
inline constexpr int pf_keys = 16;
inline constexpr int lines = 18;
inline constexpr int fields_per_line = 3;
inline constexpr int first_jack_row = 5;
inline constexpr int first_key_row = 8;
inline constexpr int number_column = 9;  // "%01d" console number
}  // namespace dss_layout

inline constexpr ScreenShape flexible_keys_1_shape = {
    .number = screen_number::flexible_keys_1,
    .key_set = key_set_id::jack_form,
    .cell_stride = kKeyCellStride,
    .lines = flexible_keys_1_layout::lines,
    .fields_per_line = flexible_keys_1_layout::fields_per_line,
};
inline constexpr ScreenShape flexible_keys_2_shape = {
    .number = screen_number::flexible_keys_2,
    .key_set = key_set_id::jack_form,
    .cell_stride = kKeyCellStride,
    .lines = flexible_keys_2_layout::lines,
    .fields_per_line = flexible_keys_2_layout::fields_per_line,
};
inline constexpr ScreenShape dss_shape = {
    .number = screen_number::dss,
    .key_set = key_set_id::dss_form,
    .cell_stride = kKeyCellStride,
    .lines = dss_layout::lines,
    .fields_per_line = dss_layout::fields_per_line,
};

// Flexible Keys 1: the field of CO key `key` (1-24).
constexpr int co_key_field(int key) {
    const int k = key - 1;
    return (k % flexible_keys_1_layout::lines) * flexible_keys_1_layout::fields_per_line +
           k / flexible_keys_1_layout::lines;
}

// Flexible Keys 2: the fields of PF key `key` (1-12) and of name `name` (1-10).
constexpr int pf_key_field(int key) {
    return (key - 1) * flexible_keys_2_layout::fields_per_line;
}
constexpr int key_name_field(int name) {
    return (name - 1) * flexible_keys_2_layout::fields_per_line + 1;
}
// The one-touch numbers of the second port: SPD0-SPD9 are numbers 0-9, P-DL is number 10.
inline constexpr int kPdl = 10;
// Their fields: SPD0-SPD3 down the first column of grid rows 12-15, SPD4-SPD7 down the second,
// SPD8, SPD9 and P-DL down the third.
constexpr int one_touch_field(int number) {
    constexpr int first_line = flexible_keys_2_layout::pf_keys;
    const int column = number < 8 ? number / 4 : 2;
    const int line = number < 8 ? number % 4 : number - 8;
    return (first_line + line) * flexible_keys_2_layout::fields_per_line + column;
}

// DSS: the DSS jack and pair jack fields, DSS key `key` (1-32) and PF key `key` (1-16).
inline constexpr int kDssJackField = 0;
inline constexpr int kPairJackField = dss_layout::fields_per_line;
constexpr int dss_key_field(int key) {
    const int k = key - 1;
    return (2 + k % dss_layout::pf_keys) * dss_layout::fields_per_line + k / dss_layout::pf_keys;
}
constexpr int dss_pf_key_field(int key) {
    return (1 + key) * dss_layout::fields_per_line + 2;
}

extern const ScreenDef flexible_keys_1_screen;
extern const ScreenDef flexible_keys_2_screen;
extern const ScreenDef dss_screen;

}  // namespace e7700
