// SPDX-License-Identifier: MIT
// DSS (11): the DSS jack and the pair jack on grid rows 0-1 (rows 5-6), DSS keys 1-16, 17-32
// and PF keys 1-16 on grid rows 2-17 (rows 8-23).
#pragma once

#include "forms/key_sets.h"
#include "forms/screen_numbers.h"
#include "forms/tables/key_pages.h"

namespace e7700 {

namespace dss_layout {
inline constexpr int dss_keys = 32;
inline constexpr int pf_keys = 16;
inline constexpr int lines = 18;
inline constexpr int fields_per_line = 3;
inline constexpr int first_jack_row = 5;
inline constexpr int first_key_row = 8;
inline constexpr int number_column = 9;  // "%01d" console number
}  // namespace dss_layout

inline constexpr ScreenShape dss_shape = {
    .number = screen_number::dss,
    .key_set = key_set_id::dss_form,
    .cell_stride = kKeyCellStride,
    .lines = dss_layout::lines,
    .fields_per_line = dss_layout::fields_per_line,
};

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

extern const ScreenDef dss_screen;

}  // namespace e7700
