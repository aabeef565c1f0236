// The driver of every programming screen and the print step of every listed screen.
#include "screens/screen_module.h"

#include <array>
#include <memory>
#include <new>

#include "console/messages.h"
#include "forms/draw_screen.h"
#include "forms/help.h"
#include "forms/page_loop.h"
#include "link/block_transfer.h"

namespace e7700 {
namespace {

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

// What a COPY's source is, by how the source is marked: the row of the cursor, the object of
// its pair of rows, or the object of the page. Numbered from 1 as the range is typed.
int copy_source(const ScreenModule& m, int page, int row) {
    switch (m.copy.mark) {
        case CopyMark::cursor_row:
            return page * m.shape.lines + row + 1;
        case CopyMark::row_pair:
            return (page * m.shape.lines + row) / 2 + 1;
        case CopyMark::jack_line:
            break;
    }
    return page + 1;
}

// One visit of a screen: the page shown, the cursor, the cells and whether an on-exit screen
// was stored.
class ScreenRun {
  public:
    ScreenRun(ScreenContext& context, const ScreenModule& module)
        : c_(context), m_(module), cells_(module.screen) {}

    ScreenResult run() {
        const auto& lists = screen_block_lists(m_.blocks);
        if (c_.interactive() &&
            read_screen_blocks(c_.link, c_.image, lists.load) != TransferResult::done)
            return ScreenResult::entry_read_failed;
        page_ = shown().first;
        for (;;) {
            show_page();
            if (!edit_page()) break;
        }
        if (m_.save_style == SaveStyle::on_exit && stored_ && c_.interactive())
            write_screen_blocks(c_.link, c_.image, lists.save);
        return ScreenResult::left;
    }

  private:
    PageRange shown() const { return shown_pages(m_, c_.image.configuration()); }
    PageRef page_ref() const { return {page_, unit_of(m_, page_)}; }
    UnitRules units() const { return c_.image.unit_rules(); }

    void show_page() {
        const PageRef page = prepare_page(m_, c_.image, page_);
        c_.forms.page_modified = false;
        m_.fill_page(c_.image, cells_, page);
        draw_screen(c_.console, c_.forms, m_.screen, cells_.buffer(), units());
        for (const PageNumbering& n : m_.numbering)
            c_.console.screen.put_row_numbers(n.on_page(page_));
        current_ = 0;
    }

    // Runs the page loop until the page is to be shown again (true) or the screen is left.
    bool edit_page() {
        for (;;) {
            const KeyCode key =
                page_loop(c_.console, c_.forms, m_.screen, cells_.buffer(), m_.shape.lines,
                          m_.shape.fields_per_line, current_, units());
            if (is_previous_page(key) || is_next_page(key)) {
                if (!confirm_discard(c_.console, c_.forms.page_modified)) continue;
                page_ = step_page(shown(), page_, is_next_page(key) ? 1 : -1);
                return true;
            }
            switch (key) {
                case KEY_F7:
                    if (save_page(std::nullopt)) return true;
                    break;
                case KEY_F2:
                    if (copy_page()) return true;
                    break;
                case KEY_F8:
                    if (confirm_discard(c_.console, c_.forms.page_modified)) return false;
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

    // The check; on a failure error 1 and the cursor on the field. True when the page passed.
    bool page_passes() {
        std::optional<int> bad;
        if (m_.check_page != nullptr) {
            bad = m_.check_page(c_.image, cells_, page_ref());
        } else if (m_.check_on_copy != nullptr) {
            const std::unique_ptr<SystemDataImage> scratch(new (std::nothrow)
                                                               SystemDataImage(c_.image));
            if (!scratch) {  // the page cannot be checked, so it is not stored
                show_error(c_.console, ErrorCode::input_error);
                return false;
            }
            bad = m_.check_on_copy(c_.image, *scratch, cells_, page_ref());
        }
        if (!bad) return true;
        show_error(c_.console, ErrorCode::input_error);
        current_ = *bad;
        return false;
    }

    // F7, or F2 with its range: check, store, copy, save. True when the page is to be refilled.
    bool save_page(const std::optional<CopyRequest>& copy) {
        if (!page_passes()) return false;
        m_.store_page(c_.image, cells_, page_ref());
        if (copy) m_.copy.lines(c_.image, cells_, *copy);
        return save();
    }

    bool copy_page() {
        if (m_.copy.lines == nullptr) return false;
        int first = 0, last = 0;
        const SystemConfiguration range_units = m_.units == UnitScope::covered_halves
                                                    ? c_.image.configuration()
                                                    : SystemConfiguration::both;
        const int row =
            copy_range_dialog(c_.console, c_.forms, first, last, m_.copy.mark,
                              m_.copy.range.start_record, m_.copy.range.end_record, range_units);
        if (row == kDialogCancelled) return false;
        // The source is where the cursor stands.
        const int source_row = current_ / m_.shape.fields_per_line;
        return save_page(
            CopyRequest{page_ref(), source_row, copy_source(m_, page_, source_row), first, last});
    }

    bool save() {
        if (m_.save_style == SaveStyle::on_exit) {
            stored_ = true;
            show_op_message_wait(c_.console, op_message::save_completed, 1);
            return true;
        }
        return save_screen_blocks(c_.link, c_.image, screen_block_lists(m_.blocks).save,
                                  c_.interactive()) == TransferResult::done;
    }

    ScreenContext& c_;
    const ScreenModule& m_;
    TextCells cells_;
    int page_ = 0;
    int current_ = 0;
    bool stored_ = false;
};

}  // namespace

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
