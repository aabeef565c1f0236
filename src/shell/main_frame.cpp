/*
 * Draws a fixed main screen without any items, with only HELP labelled in its key strip, ignores
 * every key but F8, and then shuts the screen down.
 */
#include "shell/main_frame.h"

#include "console/keyboard.h"
#include "console/messages.h"
#include "shell/startup.h"

namespace e7700 {

void run_main_frame(Tool& tool) {
    Console& console = tool.console;
    tool.previous_video_mode =
        console.set_video_mode(tool.use_mda ? kVideoModeMonochrome : kVideoModeColour);
    Screen& s = console.screen;
    s.clear_screen();
    s.put_text("Main Menu", attr::normal, 1, 1);
    s.draw_header();
    show_link_state(console, console.link_state);
    s.draw_key_strip({"", "", "", "HELP", "", "", "", ""});
    while (read_key(console) != KEY_F8) {
    }
    shut_down(tool);
}

}  // namespace e7700
