// SPDX-License-Identifier: MIT
// The RS-232C and MODEM Connect forms and the Disconnect screen.
#include "link/connect_screens.h"

#include <string.h>

#include <algorithm>
#include <functional>
#include <string>

#include "console/keyboard.h"
#include "console/messages.h"
#include "forms/draw_screen.h"
#include "forms/field_editors.h"
#include "forms/key_sets.h"
#include "link/connection.h"
#include "link/terminal.h"

namespace e7700 {
namespace {

// Runs the two connect forms and the disconnect dialogue. Both forms share one loop, run_form: it
// loads the settings, lets the user move between the fields and hands F7 and Alt+F7 to an action
// supplied by the form, which returns true once the form is finished. The actions release whatever
// link is active before opening a new one, then either run a terminal or log in with the typed
// password. Only a successful login records the connection and saves the settings. Passwords sit
// in objects with wiping destructors, so early returns and exceptions wipe them too.
constexpr std::size_t kShortestPassword = 4;
constexpr std::string_view kIdFormat = "(ORVA ID=> ";

// The password as it is judged and sent: every blank removed. Wiped however it is left.
struct SentPassword {
    // One element more than the limit, so the last one stays zero whatever is typed.
    std::array<char, kPasswordWidth + 1> chars{};
    std::size_t length = 0;
    explicit SentPassword(std::string_view typed) {
        // "12 34" becomes "1234" with length 4 and may be sent; "1 2 3" leaves 3 characters and
        // fails in password_usable. Characters beyond kPasswordWidth are dropped.
        for (char c : typed)
            if (c != ' ' && length < kPasswordWidth) chars[length++] = c;
    }
    // explicit_bzero, because a plain memset on an object about to die may be optimised away.
    ~SentPassword() { explicit_bzero(chars.data(), chars.size()); }
    // The view points into this object and must not outlive it.
    std::string_view text() const { return {chars.data(), length}; }
};

// The forms are wiped of their passwords however they are left.
struct PasswordWiper {
    SecretEntry& secret;
    TextCells& cells;
    std::size_t field;
    // The mask is blanked as well, since its asterisks would still show the length of the
    // password.
    ~PasswordWiper() {
        secret.wipe();
        cells.set(field, std::string(kPasswordWidth, ' '));
    }
};

// One form: its table, cells, password and the fields the cursor visits.
struct Form {
    // References only: the cells and the password belong to ConnectForms, which must outlive the
    // form.
    const ScreenDef& screen;
    TextCells& cells;
    SecretEntry& password;
    std::size_t password_field;
    std::size_t visited;  // fields 0 .. visited - 1
};

// Picks the editor by field. The password test comes first, so that field never reaches
// edit_direct, which works on the cell's own text.
KeyCode edit_field(Console& console, FormState& state, const Form& form, std::size_t i) {
    const FieldDef& f = field_def(form.screen, i);
    std::span<char> c = form.cells[i];
    if (i == form.password_field) return edit_secret(console, state, f, c, form.password);
    if (f.type == FieldType::selecting) {
        // A selector's cell holds the option's index; it becomes a number for the editor and is
        // written back whatever key ended the visit.
        int index = cell_index(c);
        const KeyCode key = edit_selector(console, state, f, index);
        set_cell_index(c, index);
        return key;
    }
    return edit_direct(console, state, c, f, true);
}

// After a successful connection: the PBX's identification on row 24, the settings kept, and
// F8 back to the menu.
void completion_step(Console& console, Link& link, ConnectForms& forms) {
    Screen& s = console.screen;
    std::string text(op_message::connecting_done.text);
    text += kIdFormat;
    text += link.active.pbx_id;
    text += ')';
    s.clear_row(24);
    s.put_text(text, attr::normal, 1, 24);
    // Reached only after a login has succeeded, so a failed attempt leaves the settings file as it
    // was.
    save_form_settings(console, forms);
    s.draw_key_strip(key_sets[key_set_id::exit_only].strip);
    while (read_key(console) != KEY_F8) {
    }
}

// Communication Mode over the form: the screen kept, the terminal run, the screen put back.
void communication_mode(Console& console, LinkState shown, const std::function<int()>& run) {
    Screen& s = console.screen;
    auto copy = s.save_screen();
    // Without a saved copy the form could not be put back, so the terminal is not started at all.
    if (!copy) return;
    s.clear_screen();
    s.draw_header();
    s.put_text("Communication Mode", attr::normal, 1, 1);
    s.draw_key_strip(key_sets[key_set_id::exit_only].strip);
    show_link_state(console, shown);
    s.set_cursor(1, 3);
    const int result = run();
    // Zero means there is nothing to report. Other values are ConnectResult numbers; one that
    // connect_error_code does not list shows as a communication error.
    if (result != 0) show_connect_error(console, static_cast<ConnectResult>(result));
    s.restore_screen(std::move(copy));
    // The forms' actions release the active link before they come here, so off-line is the state
    // to go back to.
    show_link_state(console, LinkState::off_line);
}

// True when the password may be sent; "No PASSWORD" otherwise.
bool password_usable(Console& console, const SentPassword& password) {
    if (password.length >= kShortestPassword) return true;
    show_error(console, ErrorCode::no_password);
    return false;
}

// F7 and Alt+F7 of a form; true when the form is done.
using FormAction = std::function<bool(KeyCode)>;

void run_form(Console& console, FormState& state, ConnectForms& forms, const Form& form,
              const FormAction& act) {
    // Loading comes before drawing, because it blanks the password and changes the cells that
    // draw_screen shows.
    load_form_settings(console, forms);
    PasswordWiper wiper{form.password, form.cells, form.password_field};
    draw_screen(console, state, form.screen, form.cells.buffer());
    std::size_t current = 0;
    for (;;) {
        const KeyCode key = edit_field(console, state, form, current);
        switch (key) {
            case KEY_ENTER:
            case KEY_TAB:
            case KEY_RIGHT:
            case KEY_DOWN:
                // The visited fields form a ring: with visited = 3, going on from field 2 leads to
                // field 0, and KEY_UP from field 0 leads to field 2.
                current = current + 1 < form.visited ? current + 1 : 0;
                break;
            case KEY_UP:
                current = current > 0 ? current - 1 : form.visited - 1;
                break;
            case KEY_F8:
                return;
            case KEY_F7:
            case KEY_ALT_F7:
                // After a failed attempt the action returns false, and the loop goes on in the
                // same field with the entries kept.
                if (act(key)) return;
                break;
            default:
                beep(console);
        }
    }
}

}  // namespace

void rs232c_connect_screen(Console& console, FormState& state, Link& link, ConnectForms& forms) {
    const Form form{rs232c_connect_screen_def, forms.rs232c, forms.rs232c_password,
                    rs232c_field::password, rs232c_field::count};
    run_form(console, state, forms, form, [&](KeyCode key) {
        const CommSettings settings = comm_settings_of(forms);
        // Checked before the release, so settings that are not allowed leave a working link
        // untouched.
        if (!serial_params_allowed(settings)) {
            show_error(console, ErrorCode::parameter_error);
            return false;
        }
        release_active_link(link);
        const SerialParams p = serial_params(settings);
        // The terminal takes no password, so this branch comes before the password is built and
        // checked.
        if (key == KEY_ALT_F7) {
            communication_mode(console, LinkState::rs232c,
                               [&] { return terminal_direct(link, p.port, p.line, p.nl); });
            return false;
        }
        const SentPassword password(forms.rs232c_password.text());
        if (!password_usable(console, password)) return false;
        show_op_message(console, op_message::connecting);
        const ConnectResult r = connect_direct(link, p.port, p.line, p.nl, password.text());
        if (r != ConnectResult::connected) {
            show_connect_error(console, r);
            return false;
        }
        show_link_state(console, LinkState::rs232c);
        link.record_connection(LinkState::rs232c, p.port, p.nl, p.line.baud, false);
        completion_step(console, link, forms);
        return true;
    });
}

void modem_connect_screen(Console& console, FormState& state, Link& link, ConnectForms& forms) {
    // The cursor's ring ends at the password: visited is that field's index plus one.
    const Form form{modem_connect_screen_def, forms.modem, forms.modem_password,
                    modem_field::password, modem_field::password + 1};
    run_form(console, state, forms, form, [&](KeyCode key) {
        release_active_link(link);
        const ModemParams p = modem_params(comm_settings_of(forms));
        if (key == KEY_ALT_F7) {
            communication_mode(console, LinkState::modem, [&] {
                return p.auto_dial ? terminal_modem(link, p.port, p.line, p.call(), p.nl)
                                   : terminal_direct(link, p.port, p.line, p.nl);
            });
            return false;
        }
        const SentPassword password(forms.modem_password.text());
        if (!password_usable(console, password)) return false;
        show_op_message(console, op_message::connecting);
        // Without auto-dial the port is handled as a direct line and the call's dialling data is
        // not used.
        const ConnectResult r =
            p.auto_dial ? connect_modem(link, p.port, p.line, p.call(), p.nl, password.text())
                        : connect_direct(link, p.port, p.line, p.nl, password.text());
        if (r != ConnectResult::connected) {
            show_connect_error(console, r);
            return false;
        }
        show_link_state(console, LinkState::modem);
        // auto_dial is passed on because release_active_link later chooses by it between hanging
        // up the modem and a direct release.
        link.record_connection(LinkState::modem, p.port, p.nl, p.line.baud, p.auto_dial);
        completion_step(console, link, forms);
        return true;
    });
}

void disconnect_screen(Console& console, FormState& state, Link& link) {
    if (link.state() == LinkState::off_line) {
        show_error(console, ErrorCode::not_connected);
        return;
    }
    Screen& s = console.screen;
    draw_screen(console, state, disconnect_screen_def, ScreenTextBuffer{});
    s.cursor_visible(false);
    for (;;) {
        const KeyCode key = read_key(console);
        if (key == KEY_F8) return;
        // Keys other than Enter and F8 are passed over without a beep.
        if (key == KEY_ENTER) break;
    }
    s.clear_row(10);
    release_active_link(link);
    while (read_key(console) != KEY_F8) {
    }
}

}  // namespace e7700
