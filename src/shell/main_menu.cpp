// SPDX-License-Identifier: MIT
#include "shell/main_menu.h"

#include "console/keyboard.h"
#include "console/messages.h"
#include "forms/draw_screen.h"
#include "forms/tables/menu_screens.h"
#include "link/link_lost.h"
#include "shell/menu_entry.h"
#include "shell/menus.h"
#include "shell/startup.h"
#include "sysdata/image.h"

namespace e7700 {
namespace {

// Every link state except off_line counts as connected.
bool connected(const Tool& tool) {
    return tool.console.link_state != LinkState::off_line;
}

// Acts on one main-menu number; false for Quit.
bool open_main_item(Tool& tool, int number) {
    Console& console = tool.console;
    switch (number) {
        case main_item::batch:
            // Batch programming works without a link but needs system data in the image: any word
            // other than 1 shows the error and returns to the menu.
            if (tool.image.word(image_offset::system_data_present) != 1) {
                show_error(console, ErrorCode::no_system_data);
                return true;
            }
            // Set before the menu opens, and to off_line even when the link is up, so that batch
            // work is not marked as interactive.
            tool.interactive_mode = LinkState::off_line;
            programming_menu(tool);
            return true;
        case main_item::interactive:
            if (!connected(tool)) {
                show_error(console, ErrorCode::not_connected);
                return true;
            }
            // Takes the link state as it is at this moment, which the test above has shown not to
            // be off_line.
            tool.interactive_mode = console.link_state;
            programming_menu(tool);
            return true;
        case main_item::disk_files:
            disk_file_management(console, tool.forms, tool.image, tool.disk_files);
            return true;
        case main_item::management:
            if (!connected(tool))
                show_error(console, ErrorCode::not_connected);
            else
                management_menu(tool);
            return true;
        case main_item::connect:
            connect_menu(tool);
            return true;
        // Any number without a case above ends the menu loop, so a new menu item needs its own
        // case here.
        default:
            return false;
    }
}

// One visit of the main menu: false when the user quits.
bool main_menu_round(Tool& tool) {
    Console& console = tool.console;
    // Cleared on every round, before the key wait, so an unlock from an earlier visit does not
    // open the hidden menu later.
    console.engineering_unlocked = false;
    draw_screen(console, tool.forms, main_menu_screen, ScreenTextBuffer{});
    int number = 0;
    const KeyCode key = enter_menu_number(tool, main_menu_screen, kMenuEntryField, number);
    if (key == KEY_ENTER) return open_main_item(tool, number);
    // The hidden sequence needs both the unlock and a link; without either, as with any other key
    // but Enter, the round ends and the menu is drawn again.
    if (key == KEY_HIDDEN_SEQUENCE && console.engineering_unlocked && connected(tool))
        other_function_menu(tool);
    return true;
}

}  // namespace

// Sets the video mode once, keeping the call's result in the tool, then repeats menu rounds until
// one reports quit, and only then shuts down.
void main_menu(Tool& tool) {
    Console& console = tool.console;
    tool.previous_video_mode =
        console.set_video_mode(tool.use_mda ? kVideoModeMonochrome : kVideoModeColour);
    for (bool quit = false; !quit;) {
        try {
            // When a round throws, the assignment does not take place: quit stays false and the
            // loop goes on.
            quit = !main_menu_round(tool);
        } catch (const LinkLost&) {
            // The link died at some key wait below: its screen is abandoned, the loss has been
            // shown and the line released; the menu goes on afresh.
        }
    }
    shut_down(tool);
}

}  // namespace e7700
