// SPDX-License-Identifier: MIT
// The driver of the direct screens.
#include "screens/direct_screen.h"

#include "console/keyboard.h"
#include "console/messages.h"
#include "forms/draw_screen.h"
#include "forms/help.h"
#include "forms/page_loop.h"
#include "screens/check_reasons.h"

namespace e7700 {
namespace {

// The help item a screen without fields shows on F4.
constexpr int kScreenHelpItem = 1;

// One visit to a direct screen. cells_ holds the texts being edited and shown_ the baseline they
// are compared with on leaving. The context and the screen are kept by reference, so both must
// outlive the object.
class DirectRun {
  public:
    DirectRun(ScreenContext& context, const DirectScreen& screen)
        : c_(context), d_(screen), cells_(screen.screen), shown_(cells_) {}

    ScreenResult run() {
        if (d_.enter(c_.link, cells_) == EntryResult::failed) {
            show_error(c_.console, ErrorCode::communication_error);
            return ScreenResult::entry_read_failed;
        }
        draw_screen(c_.console, c_.forms, d_.screen, cells_.buffer(), c_.image.unit_rules());
        // The baseline can be taken only after enter has filled the cells: the copy made at
        // construction predates the PBX's values and would make an untouched screen count as
        // changed.
        shown_ = cells_;
        for (;;) {
            const KeyCode key = next_key();
            // When confirm_discard returns false, F8 matches neither test below and the loop waits
            // for the next key with the typed texts kept.
            if (key == KEY_F8 && confirm_discard(c_.console, cells_.differ_from(shown_))) break;
            if (key == KEY_F7) commit();
            if (key == KEY_F4) help();
        }
        return ScreenResult::left;
    }

  private:
    bool has_fields() const { return d_.shape.field_count() > 0; }

    // The page loop on the fields; without fields the next key of the key set.
    KeyCode next_key() {
        if (has_fields())
            return page_loop(c_.console, c_.forms, d_.screen, cells_.buffer(), d_.shape.lines,
                             d_.shape.fields_per_line, current_, c_.image.unit_rules());
        for (;;) {
            // Repeated before each read, so the cursor is also hidden again after a key that does
            // not end the page.
            if (d_.cursor == DirectCursor::hidden) c_.console.screen.cursor_visible(false);
            const KeyCode key = read_key(c_.console);
            if (key_ends_page(c_.forms, key)) return key;
        }
    }

    void commit() {
        if (d_.commit == nullptr) return;
        switch (d_.commit(c_.link, cells_)) {
            case CommitResult::saved:
                show_op_message_wait(c_.console, op_message::save_completed, 1);
                // Copied after the commit action returns, since that may itself alter the cells.
                // The other results leave the baseline alone, so F8 still compares with the last
                // saved texts.
                shown_ = cells_;
                break;
            case CommitResult::refused:
                show_error(c_.console, ErrorCode::input_error, reason_text(Reason::pbx_refused));
                break;
            case CommitResult::failed:
                show_error(c_.console, ErrorCode::communication_error);
                break;
        }
    }

    void help() {
        // Without fields current_ indexes nothing, so field_def must not be reached.
        if (!has_fields()) {
            show_help(c_.console, c_.forms, d_.screen.number, kScreenHelpItem);
            return;
        }
        const FieldDef& f = field_def(d_.screen, static_cast<std::size_t>(current_));
        show_help(c_.console, c_.forms, f.help_page, f.help_item);
    }

    ScreenContext& c_;
    const DirectScreen& d_;
    TextCells cells_;
    TextCells shown_;  // the cells as the PBX has them (as read, or as last saved)
    int current_ = 0;
};

}  // namespace

ScreenResult run_direct_screen(ScreenContext& context, const DirectScreen& screen) {
    DirectRun run(context, screen);
    return run.run();
}

}  // namespace e7700
