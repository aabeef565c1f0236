// SPDX-License-Identifier: MIT
// The connect forms' cells and the settings record: which cell holds which entry, and the
// checks that keep a foreign or damaged record from putting an impossible value in a field.
#include <algorithm>

#include "forms/tables/charsets.h"
#include "link/connect_screens.h"

namespace e7700 {
namespace {

// Carries values between the forms' text cells and the CommSettings record kept on disk.
// comm_settings_of collects a record from both forms, and apply_comm_settings spreads one back,
// checking each entry against its field's definition before it reaches a cell. load_form_settings
// resets the passwords and modem texts and then applies the stored record if there is one. The two
// directions must pair the same entries with the same fields.
char first_char(TextCells& cells, std::size_t field) {
    const std::string_view t = cells.text(field);
    return t.empty() ? ' ' : t[0];
}

std::array<char, kModemTextLength> text_of(TextCells& cells, std::size_t field) {
    // Starting from blanks pads a short text to the record's fixed length; a longer one is cut.
    std::array<char, kModemTextLength> out = CommSettings::blank_text();
    const std::string_view t = cells.text(field);
    std::copy_n(t.begin(), std::min(t.size(), out.size()), out.begin());
    return out;
}

// An option character the field's list has, or a port digit the port field takes.
bool fits(const ScreenDef& screen, std::size_t field, char c) {
    const FieldDef& f = field_def(screen, field);
    // For a selecting field the width is the number of options: with 3, '0' to '2' fit and '3'
    // does not.
    if (f.type == FieldType::selecting) return c >= '0' && c < '0' + static_cast<int>(f.width);
    return f.charset.find(c) != CharSet::npos;
}

void put_char(TextCells& cells, const ScreenDef& screen, std::size_t field, char c) {
    // An entry that does not fit is skipped without a message. The blank that first_char gives for
    // an empty cell is no option of a selecting field, so it is skipped there too.
    if (fits(screen, field, c)) cells.set(field, std::string_view(&c, 1));
}

// A text of the record; characters the field does not take become blanks.
void put_text(TextCells& cells, const ScreenDef& screen, std::size_t field,
              const std::array<char, kModemTextLength>& text) {
    const CharSet chars = field_def(screen, field).charset;
    std::string t(text.begin(), text.end());
    // Cleaned character by character instead of refused as a whole, so a bad byte costs only its
    // own place. Blanks pass even if the charset lacks them, since they pad the record's texts.
    for (char& c : t)
        if (c != ' ' && chars.find(c) == CharSet::npos) c = ' ';
    cells.set(field, t);
}

void blank_cell(TextCells& cells, std::size_t field, std::size_t width) {
    cells.set(field, std::string(width, ' '));
}

}  // namespace

// Takes the entries as they stand in the cells; they are checked on the way back, in
// apply_comm_settings.
CommSettings comm_settings_of(ConnectForms& forms) {
    CommSettings s;
    TextCells& r = forms.rs232c;
    s.rs232c_port = first_char(r, rs232c_field::port);
    s.baud = first_char(r, rs232c_field::baud);
    s.rs232c_nl = first_char(r, rs232c_field::nl);
    s.word_length = first_char(r, rs232c_field::word_length);
    s.parity = first_char(r, rs232c_field::parity);
    s.stop_bits = first_char(r, rs232c_field::stop_bits);
    TextCells& m = forms.modem;
    s.modem_port = first_char(m, modem_field::port);
    s.interface = first_char(m, modem_field::interface);
    s.org_con = first_char(m, modem_field::org_con);
    s.modem_nl = first_char(m, modem_field::nl);
    s.dial_mode = first_char(m, modem_field::dial_mode);
    s.init_text = text_of(m, modem_field::init_text);
    s.dial_text = text_of(m, modem_field::dial_text);
    return s;
}

// Each entry is judged on its own, so a record with one impossible value still sets the other
// fields.
void apply_comm_settings(ConnectForms& forms, const CommSettings& s) {
    const ScreenDef& rs = rs232c_connect_screen_def;
    put_char(forms.rs232c, rs, rs232c_field::port, s.rs232c_port);
    put_char(forms.rs232c, rs, rs232c_field::baud, s.baud);
    put_char(forms.rs232c, rs, rs232c_field::nl, s.rs232c_nl);
    put_char(forms.rs232c, rs, rs232c_field::word_length, s.word_length);
    put_char(forms.rs232c, rs, rs232c_field::parity, s.parity);
    put_char(forms.rs232c, rs, rs232c_field::stop_bits, s.stop_bits);
    const ScreenDef& md = modem_connect_screen_def;
    put_char(forms.modem, md, modem_field::port, s.modem_port);
    put_char(forms.modem, md, modem_field::interface, s.interface);
    put_char(forms.modem, md, modem_field::org_con, s.org_con);
    put_char(forms.modem, md, modem_field::nl, s.modem_nl);
    put_char(forms.modem, md, modem_field::dial_mode, s.dial_mode);
    put_text(forms.modem, md, modem_field::init_text, s.init_text);
    put_text(forms.modem, md, modem_field::dial_text, s.dial_text);
}

void load_form_settings(const Console& console, ConnectForms& forms) {
    // Both forms are reset, whichever is being entered. The option fields are not blanked, so
    // without a file they keep what was chosen earlier in the run.
    forms.rs232c_password.wipe();
    forms.modem_password.wipe();
    blank_cell(forms.rs232c, rs232c_field::password, kPasswordWidth);
    blank_cell(forms.modem, modem_field::password, kPasswordWidth);
    blank_cell(forms.modem, modem_field::init_text, kModemTextWidth);
    blank_cell(forms.modem, modem_field::dial_text, kModemTextWidth);
    // Must follow the blanking, which would otherwise erase the modem texts just loaded.
    if (const auto settings = load_comm_settings(console.work_dir))
        apply_comm_settings(forms, *settings);
}

bool save_form_settings(const Console& console, ConnectForms& forms) {
    // Writes both forms although only one was used to connect; the other still holds the values
    // loaded on entry, so they are written back and not lost.
    return save_comm_settings(console.work_dir, comm_settings_of(forms));
}

}  // namespace e7700
