// SPDX-License-Identifier: MIT
#include "shell/menus.h"

#include <array>
#include <span>

#include "console/keyboard.h"
#include "console/messages.h"
#include "forms/draw_screen.h"
#include "forms/tables/menu_screens.h"
#include "link/connect_screens.h"
#include "link/management_screens.h"
#include "maint/memory_monitor.h"
#include "maint/memory_read_write.h"
#include "maint/option_dump.h"
#include "maint/option_menu.h"
#include "maint/option_screens.h"
#include "maint/option_units.h"
#include "maint/test_mode.h"
#include "screens/registry.h"
#include "shell/menu_entry.h"
#include "shell/screen_context.h"

namespace e7700 {
namespace {

// An item opens a screen or a sub-menu; an item that may end its menu opens through `open_then`
// instead.
struct MenuItem {
    // Called without a null check when `open_then` is null, so an item must set one of the two.
    void (*open)(Tool&);
    AfterItem (*open_then)(Tool&) = nullptr;
};

// What a menu does when its number entry ends with a key other than Enter or F8: draw itself
// again, or end as if F8 had been pressed.
enum class OnOtherKey { redraw, leave };

// Opens one item; true when the menu is to end.
bool open_item(Tool& tool, const MenuItem& item) {
    // Tested first, so an item with `open_then` may leave `open` null. Its result alone can end
    // the menu; an item opened through `open` always comes back to it.
    if (item.open_then != nullptr) return item.open_then(tool) == AfterItem::leave_menu;
    item.open(tool);
    return false;
}

// A programming screen's item: it opens the screen.
void open_registered(Tool& tool, const RegisteredScreen& screen) {
    // A screen that needs the link is refused while the mode is off-line. The error is shown in
    // its place and the menu goes on.
    if (screen.needs == Needs::interactive && tool.interactive_mode == LinkState::off_line) {
        show_error(tool.console, ErrorCode::cannot_use_in_batch);
    } else {
        // Built anew for each opening, so the screen starts from the tool's present mode and link.
        ScreenContext context = screen_context(tool);
        screen.open(context);
    }
}

// The loop of every menu: `open(index)` opens item `index` (from 0 below `count`) and says
// whether the menu ends. `after_draw` completes a menu screen that shows more than its table
// (the Option menu's unit).
template <typename Open>
void menu_loop(Tool& tool, const ScreenDef& screen, std::size_t count, Open open, OnOtherKey other,
               void (*after_draw)(Tool&)) {
    // Ends on F8, on another key under `leave`, or when an opened item says so. Everything else
    // comes round to a fresh drawing.
    for (;;) {
        // Drawn on every pass, because the item just opened may have covered the menu.
        draw_screen(tool.console, tool.forms, screen, ScreenTextBuffer{});
        if (after_draw != nullptr) after_draw(tool);
        int number = 0;
        const KeyCode key = enter_menu_number(tool, screen, kMenuEntryField, number);
        if (key == KEY_F8) return;
        if (key != KEY_ENTER) {
            if (other == OnOtherKey::leave) return;
            continue;
        }
        // Menu numbers start at 1 and indices at 0, so 3 opens index 2. A number of 0 would give
        // -1, which turns into the largest size_t and fails the test below.
        const auto index = static_cast<std::size_t>(number - 1);
        // The range test must come first: it keeps `open` from indexing past its table. A number
        // without an item just draws the menu again.
        if (index < count && open(index)) return;
    }
}

void run_menu(Tool& tool, const ScreenDef& screen, std::span<const MenuItem> items,
              OnOtherKey other = OnOtherKey::redraw, void (*after_draw)(Tool&) = nullptr) {
    // The lambda holds references to `tool` and `items`, which is enough because the loop finishes
    // before this call returns.
    menu_loop(
        tool, screen, items.size(), [&](std::size_t i) { return open_item(tool, items[i]); }, other,
        after_draw);
}

// A programming menu: its `items`, then the registry's screens of `menu`.
void run_programming_menu(Tool& tool, const ScreenDef& screen, ProgrammingMenu menu,
                          std::span<const MenuItem> items = {},
                          OnOtherKey other = OnOtherKey::redraw) {
    // Looked up once on entry; the same span gives both the item count and the screens to open.
    const std::span<const RegisteredScreen> screens = screens_of(menu);
    const auto open = [&](std::size_t i) {
        // The table takes the first numbers and the registry the rest. With the six items of the
        // main programming menu, number 7 is index 6 and opens screens[0], and number 8 opens
        // screens[1]. A menu without a table starts at screens[0].
        if (i < items.size()) return open_item(tool, items[i]);
        open_registered(tool, screens[i - items.size()]);
        // A registered screen never ends its menu, even when it was refused for lack of a link.
        return false;
    };
    // The sum of both lengths is the bound that keeps `i - items.size()` inside `screens`.
    menu_loop(tool, screen, items.size() + screens.size(), open, other, nullptr);
}

// Hands on the AfterItem result, so a save can end the Management menu.
AfterItem open_system_data_save(Tool& t) {
    return management_save_item(t.console, t.forms, t.image, t.link);
}
void open_system_data_load(Tool& t) {
    management_load_item(t.console, t.forms, t.image, t.link);
}
// The form values live in the tool and so outlast the visit; both connect screens are given the
// same set.
void open_rs232c_connect(Tool& t) {
    rs232c_connect_screen(t.console, t.forms, t.link, t.connect_forms);
}
void open_modem_connect(Tool& t) {
    modem_connect_screen(t.console, t.forms, t.link, t.connect_forms);
}
void open_test_mode(Tool& t) {
    // Dereferences the text scratch, so the buffers must have been allocated before any menu runs.
    test_entry(TestModeContext{t.console, t.forms, t.link, *t.buffers.text_scratch});
}
void open_disconnect(Tool& t) {
    disconnect_screen(t.console, t.forms, t.link);
}
// Gathers the parts of the tool that the engineering screens work on. The addresses and units stay
// in `t.engineering`, so they carry over from one item to the next although each opener makes its
// own context.
EngineeringContext engineering_context(Tool& t) {
    return {t.console, t.forms, t.link, t.engineering};
}
void open_memory_read_write(Tool& t) {
    EngineeringContext cx = engineering_context(t);
    memory_read_write(cx);
}
void open_memory_monitor(Tool& t) {
    EngineeringContext cx = engineering_context(t);
    memory_online_monitor(cx);
}
void open_option_all_dump(Tool& t) {
    EngineeringContext cx = engineering_context(t);
    option_all_dump_item(cx);
}
void open_address_setting(Tool& t) {
    EngineeringContext cx = engineering_context(t);
    address_setting(cx);
}
// The option is a template argument because `MenuItem::open` is a plain function pointer with no
// room for data; each option gets its own function.
template <OptionItem Item>
void open_option_screen(Tool& t) {
    EngineeringContext cx = engineering_context(t);
    option_screen(cx, Item);
}
// Passed as `after_draw`, so the role is written again each time the Option menu is drawn.
void show_master_role(Tool& t) {
    show_unit_role(t.console, t.engineering, 0);
}

// Items 1-6; items 7 and 8 are the registry's screens of the main programming menu.
constexpr std::array programming_items = {
    MenuItem{line_menu},   MenuItem{station_menu},
    MenuItem{system_menu}, MenuItem{toll_restriction_menu},
    MenuItem{ars_menu},    MenuItem{aux_ports_menu},
};
// The save stands in the second slot, `open_then`; the other two items cannot end the menu.
constexpr std::array management_items = {
    MenuItem{nullptr, open_system_data_save},
    MenuItem{open_system_data_load},
    MenuItem{open_test_mode},
};
constexpr std::array connect_items = {
    MenuItem{open_rs232c_connect},
    MenuItem{open_modem_connect},
    MenuItem{open_disconnect},
};
// `option_menu` already has the signature of an item, so it needs no wrapper and runs as a menu
// within this one.
constexpr std::array other_function_items = {
    MenuItem{open_memory_read_write},
    MenuItem{open_memory_monitor},
    MenuItem{option_menu},
    MenuItem{open_option_all_dump},
};
// The position decides the number the user types: address setting is 1 and `db_error_npr` is 10.
// The order must therefore match the numbers on the menu screen.
constexpr std::array option_items = {
    MenuItem{open_address_setting},
    MenuItem{open_option_screen<OptionItem::tsw_resource>},
    MenuItem{open_option_screen<OptionItem::cm_ext_link>},
    MenuItem{open_option_screen<OptionItem::cm_ext_cct>},
    MenuItem{open_option_screen<OptionItem::cm_co_door>},
    MenuItem{open_option_screen<OptionItem::gcm>},
    MenuItem{open_option_screen<OptionItem::c_level_tsw>},
    MenuItem{open_option_screen<OptionItem::major_alarm>},
    MenuItem{open_option_screen<OptionItem::minor_alarm>},
    MenuItem{open_option_screen<OptionItem::db_error_npr>},
};

}  // namespace

// Sub-menus run their own loop inside the item that opened them, so F8 there returns to this loop,
// which draws this menu again.
void programming_menu(Tool& tool) {
    run_programming_menu(tool, programming_menu_screen, ProgrammingMenu::main, programming_items);
}
void line_menu(Tool& tool) {
    run_programming_menu(tool, line_menu_screen, ProgrammingMenu::line);
}
void station_menu(Tool& tool) {
    run_programming_menu(tool, station_menu_screen, ProgrammingMenu::station);
}
void system_menu(Tool& tool) {
    run_programming_menu(tool, system_menu_screen, ProgrammingMenu::system);
}
void toll_restriction_menu(Tool& tool) {
    // The empty braces stand for no table of items; they are needed to reach the last argument.
    // With `leave`, a key other than Enter or F8 ends this menu.
    run_programming_menu(tool, toll_restriction_menu_screen, ProgrammingMenu::toll_restriction, {},
                         OnOtherKey::leave);
}
void ars_menu(Tool& tool) {
    run_programming_menu(tool, ars_menu_screen, ProgrammingMenu::ars);
}
void aux_ports_menu(Tool& tool) {
    run_programming_menu(tool, aux_ports_menu_screen, ProgrammingMenu::aux_ports);
}
void management_menu(Tool& tool) {
    run_menu(tool, management_menu_screen, management_items);
}
void connect_menu(Tool& tool) {
    run_menu(tool, connect_menu_screen, connect_items);
}
void other_function_menu(Tool& tool) {
    run_menu(tool, other_function_menu_screen, other_function_items);
}
void option_menu(Tool& tool) {
    EngineeringContext cx = engineering_context(tool);
    // Runs on each entry and before the first drawing, since the role shown with the menu comes
    // from the engineering state.
    if (!prepare_option_menu(cx)) return;  // the PBX did not say which unit is the master
    run_menu(tool, option_menu_screen, option_items, OnOtherKey::redraw, show_master_role);
}

}  // namespace e7700
