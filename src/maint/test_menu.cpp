// SPDX-License-Identifier: MIT
// Test Menu (57): the scan of the selected unit, its cards in the Configuration box, and the
// eight tests.
#include <array>
#include <string_view>

#include "forms/draw_screen.h"
#include "forms/menu_number_entry.h"
#include "forms/tables/menu_screens.h"
#include "maint/card_tests.h"
#include "maint/detail/test_steps.h"

namespace e7700 {
namespace {

// Runs the Test Menu for the selected unit. test_menu scans the cards once, then draws the menu,
// the card list and the unit's role afresh for each entry, because a test may leave its own screen
// behind. The card list pairs each slot's label with the name of the card the scan stored for it,
// so the labels must stay in slot order.
constexpr std::array<std::string_view, kCardSlots> kSlotLabels = {
    "BAC1", "BAC2", "BAC3", "EXP1", "EXP2", "EXP3", "OP1", "OP2", "OP3", "OP4"};
// By CardConfig value.
constexpr std::array<std::string_view, 11> kCardNames = {
    "----", "CO1", "CO2", "EXT1", "EXT2", "EXT3", "EXT4", "DISA", "RMT", "DPH", "SIC"};
constexpr int kLabelColumn = 66, kNameColumn = 74, kFirstSlotRow = 6;

}  // namespace

void draw_configuration(TestSession& session) {
    Screen& screen = session.screen();
    for (int slot = 0; slot < kCardSlots; ++slot) {
        const int row = kFirstSlotRow + slot;
        screen.put_text(kSlotLabels[static_cast<std::size_t>(slot)], attr::normal, kLabelColumn,
                        row);
        // The card type is used directly as an index, so kCardNames needs an entry for every
        // CardType value, in the same order.
        screen.put_text(kCardNames[static_cast<std::size_t>(session.card(slot))], attr::normal,
                        kNameColumn, row);
    }
}

void show_selected_system(TestSession& session) {
    session.screen().put_text(session.selected_system == 0 ? "(Master)" : "(Slave )", attr::normal,
                              40, 1);
}

// Returns only on F8. The scan stays outside the loop, so the card list is not refreshed between
// tests.
void test_menu(TestSession& session) {
    scan_configuration(session);
    for (;;) {
        draw_screen(session.console, session.forms, test_menu_screen, ScreenTextBuffer{});
        draw_configuration(session);
        show_selected_system(session);
        int number = 0;
        const KeyCode key = enter_menu_number(session.console, session.forms, session.text_scratch,
                                              test_menu_screen, kMenuEntryField, number);
        if (key == KEY_F8) return;
        // Any other key starts no test and just brings the menu up again.
        if (key == KEY_ENTER) run_card_test(session, number);
    }
}

}  // namespace e7700
