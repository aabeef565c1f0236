// SPDX-License-Identifier: MIT
#include "shell/startup.h"

#include <unistd.h>

#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "link/connection.h"
#include "link/link_lost.h"
#include "platform/ncurses_terminal.h"
#include "platform/terminal_restore.h"
#include "shell/main_menu.h"
#include "version.h"

namespace e7700 {
namespace {

// Takes the process from its command line to a running tool and back to an exit code. Help and
// version requests are answered first; then the options and the terminal are checked, and a
// failure at any of these steps ends the run with `kExitRefused`. Only then is the Tool built on
// the opened terminal and handed to the main menu. `shut_down` puts the screen back through the
// same Tool, so it has to run while the terminal is still open.
bool equals_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Only A to Z change, whatever the locale: 'M' (77) becomes 'm' (109), while '/' stays as
        // it is.
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

bool WorkBuffers::allocate() {
    // The nothrow form gives null instead of throwing, so the caller can report the failure; the
    // braces zero the 256 characters.
    text_scratch.reset(new (std::nothrow) std::array<char, 256>{});
    return text_scratch != nullptr;
}

std::optional<bool> parse_options(std::span<const std::string_view> arguments) {
    // False means colour and an empty optional means a bad argument, so callers must test for a
    // value before reading the flag.
    if (arguments.empty()) return false;
    if (equals_ignoring_case(arguments[0], "/MDA")) return true;
    return std::nullopt;
}

std::optional<std::string> information_text(std::span<const std::string_view> arguments) {
    if (arguments.empty()) return std::nullopt;
    if (arguments[0] == "--version") return "e7700 " + std::string(kReleaseVersion) + "\n";
    if (arguments[0] == "--help") {
        return "Usage: e7700 [/MDA]\n"
               "The operating and maintenance tool of the ZR-LM7700 key telephone system, for an\n"
               "80x25 terminal.\n"
               "  /MDA       monochrome: the terminal's own colours (any letter case)\n"
               "  --help     show this text\n"
               "  --version  show the version\n"
               "The screens and keys: man e7700\n";
    }
    return std::nullopt;
}

void run_application(Tool& tool, std::ostream& out) {
    // Set before the menus run, because `shut_down` reads this state to decide whether there is a
    // link to release.
    tool.console.link_state = LinkState::off_line;
    if (tool.buffers.allocate())
        main_menu(tool);
    else
        out << "Internal memory error\n";
}

void shut_down(Tool& tool) {
    // Off-line there is nothing to release. A LinkLost thrown by the release is caught here so
    // that the screen is still restored.
    if (tool.console.link_state != LinkState::off_line) {
        try {
            release_active_link(tool.link);
        } catch (const LinkLost&) {
            // The line was already dead: the loss has been shown and the port released.
        }
    }
    Screen& s = tool.console.screen;
    s.clear_screen();
    s.cursor_visible(true);
    tool.console.set_video_mode(tool.previous_video_mode);
    // Comes last, after the clearing, the cursor and the video mode have all been set.
    tool.console.present();
}

int run_program(int argc, char** argv) {
    // Skips the program name. With an argc of 0 the minimum is 0 too, so the range is empty rather
    // than reversed.
    const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
    // Answered before the banner and the terminal check, so it also works when the output goes to
    // a pipe or a file.
    if (const auto text = information_text(arguments)) {
        // The flush makes a write error show in the stream state before the next line tests it.
        std::cout << *text << std::flush;
        return std::cout ? kExitNormal : kExitRefused;  // a full disk is no success
    }
    std::cout << "Marovelle Orvalon Operating & Maintenance Tool  Ver1.00\n"
              << "Text console edition for Linux terminals\n";
    const std::optional<bool> use_mda = parse_options(arguments);
    // Tests whether there is a value, not the flag itself: a plain start holds false and passes.
    if (!use_mda) {
        std::cout << "Parameter Error !!\n";
        return kExitRefused;
    }
    std::string why;
    if (!terminal_usable(STDIN_FILENO, STDOUT_FILENO, why)) {
        // Flushed so that this line comes out before the reason, which goes to the other stream.
        std::cout << "Cannot execute !!\n" << std::flush;
        std::cerr << "e7700: " << why << "\n";
        return kExitRefused;
    }
    std::cout << "Now Program Loading...\n" << std::flush;
    ignore_write_signals();  // a full disk or a file-size limit is a "Save error", not the end

    // Declared before the terminal and the tool, which both use it, so it is destroyed after them.
    RealClock clock;
    auto terminal = NcursesTerminal::open(clock, STDIN_FILENO, STDOUT_FILENO, why);
    if (!terminal) {
        std::cout << "Cannot execute !!\n" << std::flush;
        std::cerr << "e7700: " << why << "\n";
        return kExitRefused;
    }
    const EnvironmentReader environment = process_environment();
    Tool tool(*terminal, clock, ".", ComPorts::from_environment(clock, environment),
              Trace::from_environment(environment, clock));
    tool.use_mda = *use_mda;
    tool.console.screen.cursor_visible(false);
    run_application(tool, std::cout);
    terminal->shutdown();
    return kExitNormal;
}

}  // namespace e7700
