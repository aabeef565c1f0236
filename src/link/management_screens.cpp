// SPDX-License-Identifier: MIT
#include "link/management_screens.h"

#include "console/keyboard.h"
#include "console/messages.h"
#include "forms/draw_screen.h"
#include "forms/key_sets.h"
#include "forms/tables/link_screens.h"
#include "link/block_transfer.h"
#include "link/data_ops.h"

namespace e7700 {
namespace {

constexpr int kMessageRow = 8;

// The screen drawn with the cursor hidden; true when the user pressed Enter, false for F8.
bool start_on_enter(Console& console, FormState& state, const ScreenDef& screen) {
    draw_screen(console, state, screen, ScreenTextBuffer{});
    // The cursor stays hidden whichever key ends the loop; the save and load screens turn it on
    // again as their last step.
    console.screen.cursor_visible(false);
    for (;;) {
        const KeyCode key = read_key(console);
        if (key == KEY_ENTER) return true;
        if (key == KEY_F8) return false;
    }
}

void wait_for_exit(Console& console) {
    while (read_key(console) != KEY_F8) {
    }
}

bool complete_data(const SystemDataImage& image) {
    // Only the value 1 counts as complete. An aborted save sets 0, which keeps a half-filled image
    // from being loaded into the PBX.
    return image.system_data_present() == 1;
}

}  // namespace

AfterItem management_save_item(Console& console, FormState& state, SystemDataImage& image,
                               Link& link) {
    // The question is put only when complete data would be overwritten; without it the save screen
    // opens at once.
    if (complete_data(image)) {
        Screen& s = console.screen;
        s.clear_row(24);
        s.put_text(question::clear_old_data, attr::normal, 1, 24);
        // Y goes on to the save, N or Esc returns to the menu with the data untouched, and F8
        // leaves the menu as well. Other keys, Enter included, are ignored, so the old data is not
        // given up by accident.
        for (;;) {
            const KeyCode key = read_key(console);
            const char c = static_cast<char>(key_char(key));
            if (c == 'Y' || c == 'y') break;
            if (c == 'N' || c == 'n' || key == KEY_ESC) return AfterItem::stay_in_menu;
            if (key == KEY_F8) return AfterItem::leave_menu;
        }
    }
    system_data_save_screen(console, state, image, link);
    return AfterItem::stay_in_menu;
}

void management_load_item(Console& console, FormState& state, SystemDataImage& image, Link& link) {
    if (complete_data(image))
        system_data_load_screen(console, state, image, link);
    else
        show_error(console, ErrorCode::no_database);
}

void system_data_save_screen(Console& console, FormState& state, SystemDataImage& image,
                             Link& link) {
    Screen& s = console.screen;
    // F8 here skips the whole transfer, so the image and its flag stay as they were.
    if (start_on_enter(console, state, system_data_save_screen_def)) {
        s.clear_row(24);
        show_op_message(console, op_message::big_saving);
        if (read_all_blocks(link, image) == TransferResult::done) {
            image.set_system_data_present(1);
            show_op_message(console, op_message::big_saving_done);
        } else {
            // After an aborted read the image may mix new blocks with old ones. Clearing the flag
            // makes management_load_item refuse it with no_database, and the next save starts
            // without the question.
            image.set_system_data_present(0);
            s.clear_row(kMessageRow);
            show_op_message(console, op_message::saving_aborted);
        }
        wait_for_exit(console);
    }
    s.cursor_visible(true);
}

void system_data_load_screen(Console& console, FormState& state, SystemDataImage& image,
                             Link& link) {
    Screen& s = console.screen;
    if (start_on_enter(console, state, system_data_load_screen_def)) {
        s.draw_key_strip(key_sets[key_set_id::none].strip);  // nothing stops the writing
        s.clear_row(24);
        show_op_message(console, op_message::big_loading);
        if (write_all_blocks(link, image) == TransferResult::done) {
            // Sent only after every block has been written; an aborted load sends no notice. It
            // must follow the last block, since it stands for the write as a whole.
            send_written_notice(link);
            show_op_message(console, op_message::big_loading_done);
        } else {
            // The image's flag is not changed here, so after an aborted load the same data can be
            // loaded again from the menu.
            show_op_message(console, op_message::loading_aborted);
        }
        // The strip was emptied for the duration of the writing. It shows the exit key again
        // before wait_for_exit, which accepts nothing but F8.
        s.draw_key_strip(key_sets[key_set_id::exit_only].strip);
        wait_for_exit(console);
    }
    s.cursor_visible(true);
}

}  // namespace e7700
