// SPDX-License-Identifier: MIT
// The password editor of the connect forms: direct entry whose screen and cell show a mask.
#include <string.h>

#include <algorithm>

#include "console/keyboard.h"
#include "forms/field_editors.h"
#include "forms/help.h"
#include "link/connect_screens.h"

namespace e7700 {
namespace {

// Edits a password in a private buffer and shows only its mask. edit_secret prints the field's
// prompt and builds a SecretEditor, whose constructor copies the present secret into the buffer
// and draws it; run then handles one key at a time until a key leaves the field. The way back is
// store, which writes the characters to the SecretEntry and their mask to the form's cell. When an
// exception breaks off a read, nothing is stored and the buffer is wiped.
constexpr char kMaskChar = '*';

// The edit buffer of one visit; wiped however the visit ends (a lost link leaves by LinkLost).
struct SecretBuffer {
    // The extra element stays zero, so length finds an end even when all kPasswordWidth characters
    // are used.
    std::array<char, kPasswordWidth + 1> chars{};
    ~SecretBuffer() { explicit_bzero(chars.data(), chars.size()); }
    int length() const {
        return static_cast<int>(std::find(chars.begin(), chars.end(), '\0') - chars.begin());
    }
};

// Blanks stay visible as gaps: "12 4" shows as "** *". A zero stays zero, as it ends the text.
char mask_of(char c) {
    return c == '\0' ? '\0' : (c == ' ' ? ' ' : kMaskChar);
}

class SecretEditor {
  public:
    // The width is clamped to kPasswordWidth because the editing steps check their positions
    // against width_; a wider field definition would otherwise lead past the end of the array.
    SecretEditor(Console& console, FormState& state, const FieldDef& field,
                 std::span<char> mask_cell, SecretEntry& secret)
        : console_(console),
          state_(state),
          field_(field),
          mask_cell_(mask_cell),
          secret_(secret),
          width_(std::clamp<int>(field.width, 0, kPasswordWidth)) {
        const std::string_view text = secret.text();
        std::copy_n(text.begin(), std::min<std::size_t>(text.size(), width_), buf_.chars.begin());
        draw();
    }

    KeyCode run() {
        for (;;) {
            const KeyCode key = read();
            if (ends_direct_entry(key)) {  // as in any direct-entry field
                // Stored before the key is handed back, because the form's action reads the
                // SecretEntry and not this buffer.
                store();
                return key;
            }
            switch (key) {
                case KEY_ENTER:
                case KEY_TAB:
                    store();
                    // Tab is reported as Enter, so the caller sees one key for both.
                    return KEY_ENTER;
                case KEY_F4:
                    show_help(console_, state_, field_.help_page, field_.help_item);
                    break;
                case KEY_LEFT:
                case KEY_SHIFT_TAB:
                    // The key leaves the field only from the first position; elsewhere it moves
                    // the cursor.
                    if (pos_ == 0) {
                        store();
                        return KEY_LEFT;
                    }
                    --pos_;
                    break;
                case KEY_RIGHT:
                    // Blanks count as characters here. With 4 in the buffer the cursor can go as
                    // far as 4, one past the last; another KEY_RIGHT there (5 > 4) leaves the
                    // field.
                    if (pos_ + 1 > buf_.length() || pos_ + 1 > width_ + 1) {
                        store();
                        return KEY_RIGHT;
                    }
                    pos_ = std::min(pos_ + 1, width_);
                    break;
                case KEY_BS:
                    if (pos_ == 0) {
                        beep(console_);
                    } else {
                        // Deletes to the left and then steps back, so the cursor stays on the
                        // character it stood on.
                        delete_at(pos_ - 1);
                        --pos_;
                    }
                    break;
                case KEY_DEL:
                    // The cursor can stand at width_, behind the last place, where there is
                    // nothing to delete.
                    if (pos_ < width_)
                        delete_at(pos_);
                    else
                        beep(console_);
                    break;
                case KEY_INS:
                    insert_blank();
                    break;
                case KEY_CTRL_HOME:
                    buf_.chars.fill('\0');
                    // Blanks rather than zeros: length then equals width_, and the cursor can
                    // still move across the emptied field.
                    std::fill_n(buf_.chars.begin(), width_, ' ');
                    pos_ = 0;
                    draw();
                    break;
                default:
                    type(key);
            }
        }
    }

  private:
    KeyCode read() {
        Screen& s = console_.screen;
        s.set_cursor(field_.entry_column + pos_, field_.entry_row);
        s.cursor_visible(true);
        const KeyCode key = read_key(console_);
        s.cursor_visible(false);
        return key;
    }

    void draw() {
        Screen& s = console_.screen;
        for (int i = 0; i < width_; ++i) {
            const char m = mask_of(buf_.chars[static_cast<std::size_t>(i)]);
            s.put_cell(static_cast<std::uint8_t>(m == '\0' ? ' ' : m), attr::normal,
                       field_.entry_column + i, field_.entry_row);
        }
    }

    // Overwrites at the cursor instead of inserting. In a field 4 wide the fourth character leaves
    // pos_ at 4, and a fifth only beeps until the cursor is moved back.
    void type(KeyCode key) {
        if (pos_ >= width_) {
            beep(console_);
            return;
        }
        const char c = static_cast<char>(key_char(key));
        // A zero is refused whatever the charset says, since in the buffer it would end the text
        // at that place.
        if (c == '\0' || field_.charset.find(c) == CharSet::npos) {
            beep(console_);
            return;
        }
        buf_.chars[static_cast<std::size_t>(pos_)] = c;
        ++pos_;
        draw();
    }

    // Pulls the rest one place to the left and blanks the last place: in a field 4 wide, deleting
    // at 1 turns "1234" into "134 ". The callers see to it that p is below width_.
    void delete_at(int p) {
        for (int i = p; i + 1 < width_; ++i)
            buf_.chars[static_cast<std::size_t>(i)] = buf_.chars[static_cast<std::size_t>(i + 1)];
        buf_.chars[static_cast<std::size_t>(width_ - 1)] = ' ';
        draw();
    }

    // Makes room only when the last place is free, so no typed character is pushed out: at
    // position 1, "12  " becomes "1 2 ", while "1234" beeps. For a width of 0 the 'x' stands for a
    // full field and avoids reading index -1.
    void insert_blank() {
        const char last = width_ > 0 ? buf_.chars[static_cast<std::size_t>(width_ - 1)] : 'x';
        if ((last != ' ' && last != '\0') || pos_ >= width_) {
            beep(console_);
            return;
        }
        // Goes from right to left, so each character is copied before its place is overwritten.
        for (int i = width_ - 1; i > pos_; --i)
            buf_.chars[static_cast<std::size_t>(i)] = buf_.chars[static_cast<std::size_t>(i - 1)];
        buf_.chars[static_cast<std::size_t>(pos_)] = ' ';
        draw();
    }

    // The secret takes the characters (blanks when none), the cell their mask.
    void store() {
        std::span<char> target = secret_.chars();
        const int n = std::min(buf_.length(), width_);
        // Cleared first, so a shorter entry keeps no tail of the earlier one and is followed by a
        // zero.
        std::fill(target.begin(), target.end(), '\0');
        if (n == 0)
            std::fill_n(target.begin(), width_, ' ');
        else
            std::copy_n(buf_.chars.begin(), n, target.begin());
        const std::string_view stored = secret_.text();
        if (!mask_cell_.empty()) {
            // One place is kept for the closing zero, and a cell shorter than the text gets a
            // shortened mask. The test for an empty cell keeps size() - 1 from wrapping round.
            const std::size_t room = std::min(stored.size(), mask_cell_.size() - 1);
            for (std::size_t i = 0; i < room; ++i) mask_cell_[i] = mask_of(stored[i]);
            mask_cell_[room] = '\0';
        }
        draw();
    }

    Console& console_;
    FormState& state_;
    const FieldDef& field_;
    std::span<char> mask_cell_;
    SecretEntry& secret_;
    int width_;
    int pos_ = 0;
    SecretBuffer buf_;
};

}  // namespace

// Ends at the first zero. After wipe this gives kPasswordWidth blanks, not an empty text.
std::string_view SecretEntry::text() const {
    return std::string_view(
        chars_.data(),
        static_cast<std::size_t>(std::find(chars_.begin(), chars_.end(), '\0') - chars_.begin()));
}

// The zeroing covers the whole array; the blanks then fill all but the last element, which remains
// as the terminator.
void SecretEntry::wipe() {
    explicit_bzero(chars_.data(), chars_.size());
    std::fill_n(chars_.begin(), kPasswordWidth, ' ');
}

KeyCode edit_secret(Console& console, FormState& state, const FieldDef& field,
                    std::span<char> mask_cell, SecretEntry& secret) {
    console.screen.clear_row(24);
    console.screen.put_text(field.prompt, attr::normal, 1, 24);
    SecretEditor editor(console, state, field, mask_cell, secret);
    return editor.run();
}

}  // namespace e7700
