// SPDX-License-Identifier: MIT
#include "maint/option_menu.h"

#include "console/messages.h"
#include "forms/draw_screen.h"
#include "forms/page_loop.h"
#include "forms/tables/engineering.h"
#include "maint/option_units.h"

namespace e7700 {

// Fills the state the Option screens read from and lets the user edit its address table. The table
// is read only once the master unit is known. The editor works on texts and turns them into
// addresses only when its page loop ends with F8; any other ending leaves the table as it was.
bool prepare_option_menu(EngineeringContext& cx) {
    if (!query_master_unit(cx.link, cx.state)) return false;
    read_address_table(cx.link, cx.state);
    return true;
}

void address_setting(EngineeringContext& cx) {
    EngineeringState& state = cx.state;
    TextCells cells(address_setting_screen);
    for (std::size_t i = 0; i < kOptionTableCount; ++i) cells.set(i, state.address_texts[i]);
    draw_screen(cx.console, cx.forms, address_setting_screen, cells.buffer());
    show_unit_role(cx.console, state, 0);
    int current = 0;
    const KeyCode key = page_loop(cx.console, cx.forms, address_setting_screen, cells.buffer(),
                                  static_cast<int>(kOptionTableCount), 1, current, UnitRules{});
    if (key != KEY_F8) return;
    for (std::size_t i = 0; i < kOptionTableCount; ++i) {
        const auto value = parse_address(cells.text(i));
        // Each field is judged alone, so one refusal does not stop the others: 1001 is odd and
        // refused, 1002 is stored.
        if (!value || *value % 2 != 0) {
            show_error(cx.console, ErrorCode::illegal_address);
        } else {
            state.address_table[i] = *value;
        }
        // The field shows the address in use the next time, refused or not.
        state.address_texts[i] = address_text(state.address_table[i]);
    }
}

}  // namespace e7700
