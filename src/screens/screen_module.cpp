// SPDX-License-Identifier: MIT
// The driver of every programming screen and the print step of every listed screen.
#include "screens/screen_module.h"

#include <array>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "console/keyboard.h"
#include "console/messages.h"
#include "forms/draw_screen.h"
#include "forms/help.h"
#include "forms/page_loop.h"
#include "link/block_transfer.h"
#include "link/data_ops.h"

namespace e7700 {
namespace {

constexpr int kSavedSeconds = 1;  // how long "Save completed" stands

bool is_previous_page(KeyCode key) {
    return key == KEY_F5 || key == KEY_PGUP;
}
bool is_next_page(KeyCode key) {
    return key == KEY_F6 || key == KEY_PGDN;
}

// The page after (step 1) or before (step -1) `page` among the shown pages, wrapping.
int step_page(PageRange shown, int page, int step) {
    const int at = (page - shown.first + step + shown.count) % shown.count;
    return shown.first + at;
}

// A copy of the image for a check to store into, or nothing when there is no memory for it.
std::unique_ptr<SystemDataImage> scratch_image(const SystemDataImage& image) {
    return std::unique_ptr<SystemDataImage>(new (std::nothrow) SystemDataImage(image));
}

// What follows the page loop: the page shown again (filled afresh), the object's number prompt,
// or leaving the screen.
enum class Next { show_page, ask_object, leave };

// The object number typed at a prompt (its leading digits; 0 without any).
int typed_number(std::string_view text) {
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        n = n * 10 + (c - '0');
    }
    return n;
}

// One visit of a screen: the page shown, the cursor, the cells, the object number typed last
// and whether an on-exit screen was stored.
class ScreenRun {
  public:
    ScreenRun(ScreenContext& context, const ScreenModule& module)
        : c_(context), m_(module), cells_(module.screen), filled_(cells_) {}

    ScreenResult run() {
        if (c_.interactive() &&
            read_screen_blocks(c_.link, c_.image, m_.blocks.load) != TransferResult::done)
            return ScreenResult::entry_read_failed;
        page_ = shown().first;
        Next next = selects() ? Next::ask_object : Next::show_page;
        while (next != Next::leave) {
            if (next == Next::ask_object && !choose_object()) {
                // F8 at the number prompt: leave, unless the exit write failed and the prompt
                // is asked again.
                if (may_leave(false)) break;
                continue;
            }
            show_page();
            announce_save();
            next = edit_page();
        }
        return ScreenResult::left;
    }

  private:
    bool selects() const { return m_.selector.selects(); }
    PageRange shown() const { return shown_pages(m_, c_.image.configuration()); }
    PageRef page_ref() const { return {page_, unit_of(m_, page_)}; }
    UnitRules units() const { return c_.image.unit_rules(); }

    // The number prompt until an allowed number is typed (a number outside beeps and is
    // cleared); false on F8. Its F4 opens the help where the screen's first field does: the
    // first item of the screen's help page, which tells what the prompt asks.
    bool choose_object() {
        const FieldDef& first = field_def(m_.screen, 0);
        for (;;) {
            const int result =
                ask_object_number(c_.console, c_.forms, m_.selector.title, m_.selector.prompt,
                                  typed_, {first.help_page, first.help_item});
            if (result == kDialogCancelled) return false;
            const int page = typed_number(typed_) - 1;
            if (shown().holds(page)) {
                page_ = page;
                return true;
            }
            typed_.clear();
            beep(c_.console);
        }
    }

    void show_page() {
        const PageRef page = prepare_page(m_, c_.image, page_);
        m_.fill_page(c_.image, cells_, page);
        filled_ = cells_;
        stored_unshown_ = false;
        draw_screen(c_.console, c_.forms, m_.screen, cells_.buffer(), units());
        for (const PageNumbering& n : m_.numbering)
            c_.console.screen.put_row_numbers(n.on_page(page_));
        current_ = 0;
    }

    // Runs the page loop until the page is to be shown again, the prompt asked or the screen
    // left.
    Next edit_page() {
        for (;;) {
            const KeyCode key =
                page_loop(c_.console, c_.forms, m_.screen, cells_.buffer(), m_.shape.lines,
                          m_.shape.fields_per_line, current_, units());
            if (is_previous_page(key) || is_next_page(key)) {
                if (!confirm_discard(c_.console, page_changed())) continue;
                page_ = step_page(shown(), page_, is_next_page(key) ? 1 : -1);
                return Next::show_page;
            }
            switch (key) {
                case KEY_F1:
                    if (selects() && confirm_discard(c_.console, page_changed()))
                        return Next::ask_object;
                    break;
                case KEY_F7:
                    if (save_page()) return Next::show_page;
                    break;
                case KEY_F2:
                    if (copy_page()) return Next::show_page;
                    break;
                case KEY_F8:
                    if (may_leave(page_changed())) return Next::leave;
                    break;
                case KEY_F4: {
                    const FieldDef& f = field_def(m_.screen, static_cast<std::size_t>(current_));
                    show_help(c_.console, c_.forms, f.help_page, f.help_item);
                    break;
                }
                default:
                    break;
            }
        }
    }

    // Whether leaving the page would lose something: a cell that no longer shows what the page
    // was filled with, or a store (of an F7 or a COPY) whose write failed, so that the page was
    // not filled afresh from what it stored.
    bool page_changed() const { return stored_unshown_ || cells_.differ_from(filled_); }

    // The check; on a failure error 1 with its reason and the cursor on the field. True when
    // the page passed.
    bool page_passes() {
        const CheckResult bad = check_module_page(m_, c_.image, cells_, page_ref(), current_);
        return !bad || refused(*bad);
    }

    // The COPY's check against its targets, on scratch copies of the image and the cells.
    bool targets_pass(const CopyRequest& copy) {
        if (m_.copy.check_targets == nullptr) return true;
        const auto scratch = scratch_image(c_.image);
        if (!scratch) return refused(refuse(current_, Reason::no_memory_to_check));
        TextCells cells = cells_;
        const CheckResult bad = m_.copy.check_targets(c_.image, *scratch, cells, copy);
        return !bad || refused(*bad);
    }

    // Error 1 with the reason and the cursor on the field; false.
    bool refused(const Refusal& refusal) {
        show_error(c_.console, ErrorCode::input_error, reason_text(refusal));
        current_ = refusal.field;
        return false;
    }

    // F7: check, store, save. True when the page is to be refilled.
    bool save_page() {
        if (!page_passes()) return false;
        return store_and_save(std::nullopt);
    }

    bool store_and_save(const std::optional<CopyRequest>& copy) {
        m_.store_page(c_.image, cells_, page_ref());
        if (copy) m_.copy.lines(c_.image, cells_, *copy);
        stored_unshown_ = true;
        return save();
    }

    // F2: the range, the check (before or after it), the targets' check, store, copy, save. True
    // when the page is to be refilled: it then shows what the COPY stored, also in the targets
    // on the page.
    bool copy_page() {
        if (m_.copy.lines == nullptr) return false;
        const bool checked_first = m_.copy.check == CopyCheck::before_dialog;
        if (checked_first && !page_passes()) return false;
        int first = 0, last = 0;
        const int row = copy_range_dialog(c_.console, c_.forms, first, last, m_.copy.mark,
                                          m_.copy.range.start_record, m_.copy.range.end_record,
                                          copy_range_units(m_, c_.image));
        if (row == kDialogCancelled) return false;
        // The source is where the cursor stands.
        const CopyRequest copy =
            copy_request(m_, page_ref(), current_ / m_.shape.fields_per_line, first, last);
        if (!checked_first && !page_passes()) return false;
        if (!targets_pass(copy)) return false;
        return store_and_save(copy);
    }

    // Whether F7 and F2 leave the write of the save list to the exit.
    bool writes_on_exit() const { return m_.save_style != SaveStyle::immediate && !writes_now_; }

    // Stores are saved: written at once where the screen does so (in INTERACTIVE mode), else
    // left for the exit. False when the write failed (its messages told why).
    bool save() {
        stored_ = true;
        if (!writes_on_exit()) {
            if (c_.interactive() &&
                write_screen_blocks(c_.link, c_.image, m_.blocks.save) != TransferResult::done)
                return false;
            written();
        }
        saved_unannounced_ = true;
        return true;
    }

    // "Save completed" for a second, over the page filled afresh after the save, so that what
    // it stored (a COPY's targets on the page too) is seen at once.
    void announce_save() {
        if (!std::exchange(saved_unannounced_, false)) return;
        show_op_message_wait(c_.console, op_message::save_completed, kSavedSeconds);
    }

    // F8, at a page (`changed` says whether its cells were changed) or at the number prompt.
    // True when the screen is to be left: after the discard question where the user would lose
    // a change, and for an on-exit screen after its exit write went through. A failed exit write
    // keeps the screen as it stands: from then on F7 and F2 write at once, and F8 asks before it
    // leaves edits unwritten.
    bool may_leave(bool changed) {
        if (writes_now_ && stored_) return confirm_discard(c_.console, true);
        if (!confirm_discard(c_.console, changed)) return false;
        if (!writes_on_exit() || !stored_ || !c_.interactive()) return true;
        const TransferResult result =
            m_.save_style == SaveStyle::on_exit_announced
                ? save_screen_blocks(c_.link, c_.image, m_.blocks.save, true)
                : write_screen_blocks(c_.link, c_.image, m_.blocks.save);
        if (result == TransferResult::done) {
            written();
            return true;
        }
        writes_now_ = true;
        return false;
    }

    // After the save list reached the PBX: nothing stored is left unwritten.
    void written() {
        stored_ = false;
        after_write();
    }

    // After the save list reached the PBX.
    void after_write() {
        if (m_.after_save == AfterSave::written_notice && c_.interactive())
            send_written_notice(c_.link);
    }

    ScreenContext& c_;
    const ScreenModule& m_;
    TextCells cells_;
    TextCells filled_;             // the cells as the page was filled
    bool stored_unshown_ = false;  // the page was stored and not filled again since
    int page_ = 0;
    int current_ = 0;
    std::string typed_;        // the object number typed last (the prompt starts from it)
    bool stored_ = false;      // the image holds stores not yet written to the PBX
    bool writes_now_ = false;  // an exit write failed: saves write at once
    bool saved_unannounced_ = false;
};

}  // namespace

CheckResult check_module_page(const ScreenModule& module, const SystemDataImage& image,
                              TextCells& cells, PageRef page, int unchecked_field) {
    if (module.check_page != nullptr) return module.check_page(image, cells, page);
    if (module.check_on_copy == nullptr) return std::nullopt;
    const auto scratch = scratch_image(image);
    if (!scratch) return refuse(unchecked_field, Reason::no_memory_to_check);
    return module.check_on_copy(image, *scratch, cells, page);
}

SystemConfiguration copy_range_units(const ScreenModule& module, const SystemDataImage& image) {
    return module.units == UnitScope::covered_halves ? image.configuration()
                                                     : SystemConfiguration::both;
}

CopyRequest copy_request(const ScreenModule& module, PageRef page, int source_row, int first,
                         int last) {
    // The source by how it is marked: the row of the cursor, the object of its pair of rows, or
    // the object of the page. Numbered from 1 as the range is typed.
    const int row = page.page * module.shape.lines + source_row;
    int source = page.page + 1;
    switch (module.copy.mark) {
        case CopyMark::cursor_row:
            source = row + 1;
            break;
        case CopyMark::row_pair:
            source = row / 2 + 1;
            break;
        case CopyMark::jack_line:
            break;
    }
    return {page, source_row, source, first, last};
}

PageRange shown_pages(const ScreenModule& module, SystemConfiguration configuration) {
    if (module.units == UnitScope::covered_halves)
        return pages_of_units(configuration, module.pages);
    return {0, module.pages};
}

Unit unit_of(const ScreenModule& module, int page) {
    if (module.units == UnitScope::whole) return Unit::master;
    return unit_of_page(page, module.pages);
}

PageRef prepare_page(const ScreenModule& module, SystemDataImage& image, int page) {
    const PageRef ref{page, unit_of(module, page)};
    if (module.units != UnitScope::whole) image.set_current_unit(ref.unit);
    return ref;
}

ScreenResult run_screen(ScreenContext& context, const ScreenModule& module) {
    ScreenRun run(context, module);
    return run.run();
}

bool print_screen_pages(const ScreenModule& module, SystemDataImage& image,
                        const ListingTarget& target) {
    const PageRange range = shown_pages(module, image.configuration());
    TextCells cells(module.screen);
    std::array<RowNumbers, kMaxPageNumberings> numbers{};
    const std::size_t count = std::min(module.numbering.size(), numbers.size());
    for (int page = range.first; page < range.first + range.count; ++page) {
        module.fill_page(image, cells, prepare_page(module, image, page));
        for (std::size_t i = 0; i < count; ++i) numbers[i] = module.numbering[i].on_page(page);
        if (!list_screen_page(target, module.screen, cells.buffer(), image.unit_rules(),
                              std::span(numbers).first(count)))
            return false;
    }
    return true;
}

}  // namespace e7700
