// SPDX-License-Identifier: MIT
// The screens of the test mode: Test Entry (55), System Selection (56) and the eight card-test
// screens (58-65) with their frames, headings, row labels and card-number prompts. The Test
// Menu (57) is a menu table (menu_screens.h). None has fields: the test mode takes its one-
// character entries with the line editor at the places named here.
#pragma once

#include "forms/screen_def.h"
#include "forms/screen_numbers.h"

namespace e7700 {

// Where a one-character answer is typed: the cell inside the brackets of its question.
struct EntryCell {
    int column;
    int row;
};

namespace test_entry_cell {
inline constexpr EntryCell ready{51, 15};        // Test Entry: "Are you ready? (Y/N) ==> [ ]"
inline constexpr EntryCell system{61, 8};        // System Selection: "(M/S/E) ==> [ ]"
inline constexpr EntryCell end_of_test{51, 17};  // System Selection: "Are you ready?"
inline constexpr EntryCell dtmf{55, 17};
inline constexpr EntryCell ext_card{55, 21};
inline constexpr EntryCell co_card{54, 22};
inline constexpr EntryCell dph_rmt_conf{55, 22};
inline constexpr EntryCell caller_id{54, 19};
inline constexpr EntryCell pt{45, 22};
}  // namespace test_entry_cell

extern const ScreenDef test_entry_screen;
extern const ScreenDef system_selection_screen;
extern const ScreenDef dtmf_test_screen;
extern const ScreenDef ext_card_test_screen;
extern const ScreenDef co_card_test_screen;
extern const ScreenDef disa_test_screen;
extern const ScreenDef dph_rmt_conf_test_screen;
extern const ScreenDef caller_id_test_screen;
extern const ScreenDef sic_test_screen;
extern const ScreenDef pt_test_screen;

}  // namespace e7700
