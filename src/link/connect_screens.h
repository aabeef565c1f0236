// SPDX-License-Identifier: MIT
// The ORVA Connect/Disconnect screens: the RS-232C and MODEM Connect forms with their F7
// (connect), Alt+F7 (Communication Mode) and F8, the settings file that keeps the forms'
// values, and the Disconnect screen.
//
// A password is typed into a field that shows one "*" per character; the digits live only in
// a SecretEntry, never in a text cell, the settings file or the trace, and are wiped as soon as
// the form is left.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "console/console.h"
#include "forms/form_state.h"
#include "forms/tables/link_screens.h"
#include "forms/text_cells.h"
#include "link/comm_settings.h"
#include "link/link.h"

namespace e7700 {

// A password as typed (up to kPasswordWidth characters, blanks included), wiped on request and
// on destruction.
class SecretEntry {
  public:
    SecretEntry() { wipe(); }
    ~SecretEntry() { wipe(); }
    SecretEntry(const SecretEntry&) = delete;
    SecretEntry& operator=(const SecretEntry&) = delete;

    // The characters, zero-terminated within the buffer.
    std::span<char> chars() { return chars_; }
    std::string_view text() const;
    // Blanks, the width of the field.
    void wipe();

  private:
    std::array<char, kPasswordWidth + 1> chars_{};
};

// The forms' text cells and passwords, kept for the run: a form shows what was typed in this
// run unless the settings file says otherwise.
struct ConnectForms {
    ConnectForms() : rs232c(rs232c_connect_screen_def), modem(modem_connect_screen_def) {}

    TextCells rs232c;
    TextCells modem;
    SecretEntry rs232c_password;
    SecretEntry modem_password;
};

// The record of both forms' current values (passwords are never part of it).
CommSettings comm_settings_of(ConnectForms& forms);
// Puts a record's values into the cells; an entry a field cannot hold (an option beyond its
// list, a character outside its set) leaves that field as it was.
void apply_comm_settings(ConnectForms& forms, const CommSettings& settings);
// Run on entering either form: blanks both passwords and both modem texts, then takes what
// "E7700COM.DAT" in the console's working directory holds (a missing, short or foreign file is
// ignored).
void load_form_settings(const Console& console, ConnectForms& forms);
// Writes "E7700COM.DAT" from both forms; false when it could not be written (nothing is shown).
bool save_form_settings(const Console& console, ConnectForms& forms);

// The forms: return on F8, or after a successful connection once the user has seen the PBX's
// identification and pressed F8.
void rs232c_connect_screen(Console& console, FormState& state, Link& link, ConnectForms& forms);
void modem_connect_screen(Console& console, FormState& state, Link& link, ConnectForms& forms);
// Off-line: "Please connect with ORVA ..." and nothing else. Otherwise screen 44: Enter logs out
// and releases the link, F8 returns.
void disconnect_screen(Console& console, FormState& state, Link& link);

// The password editor: direct entry of the field's width and character set whose screen shows
// "*" for every character and a blank for every blank; the mask goes into `mask_cell`, the
// characters into `secret`. Returns the keys edit_direct returns.
KeyCode edit_secret(Console& console, FormState& state, const FieldDef& field,
                    std::span<char> mask_cell, SecretEntry& secret);

}  // namespace e7700
