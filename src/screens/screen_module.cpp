// The driver of every programming screen and the print step of every listed screen.
#include "screens/screen_module.h"

#include <array>

#include "console/messages.h"
#include "forms/draw_screen.h"
#include "forms/help.h"
#include "forms/page_loop.h"
#include "link/block_transfer.h"

namespace e7700 {
namespace {

// The most numberings a page carries (a number column on each side of a two-column page).
constexpr std::size_t kMaxNumberings = 4;

SystemConfiguration copy_units(const ScreenModule& module, const SystemDataImage& image) {
    if (module.copy.units == CopyUnits::whole_range) return SystemConfiguration::both;
    return image.configuration();
}

bool is_previous_page(KeyCode key) {
    return key == KEY_F5 || key == KEY_PGUP;
}
bool is_next_page(KeyCode key) {
    return key == KEY_F6 || key == KEY_PGDN;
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
        for (;;) {
            show_page();
            if (!edit_page()) break;
        }
        if (m_.save_style == SaveStyle::on_exit && stored_ && c_.interactive())
            write_screen_blocks(c_.link, c_.image, lists.save);
        return ScreenResult::left;
    }

  private:
    UnitRules units() const { return c_.image.unit_rules(); }

    void show_page() {
        set_page_unit(m_, c_.image, page_);
        c_.forms.page_modified = false;
        m_.fill_page(c_.image, cells_, page_);
        draw_screen(c_.console, c_.forms, m_.screen, cells_.buffer(), units());
        for (const PageNumbering& n : m_.numbering)
            c_.console.screen.put_row_numbers(n.on_page(page_));
        current_ = 0;
    }

    // Runs the page loop until the page is to be shown again (true) or the screen is left.
    bool edit_page() {
        for (;;) {
            const KeyCode key = page_loop(c_.console, c_.forms, m_.screen, cells_.buffer(),
                                          m_.lines, m_.fields_per_line, current_, units());
            if (is_previous_page(key) || is_next_page(key)) {
                if (!confirm_discard(c_.console, c_.forms.page_modified)) continue;
                const int step = is_next_page(key) ? 1 : m_.pages - 1;
                page_ = (page_ + step) % m_.pages;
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

    // F7, or F2 with its range: check, store, copy, save. True when the page is to be refilled.
    bool save_page(const std::optional<CopyRequest>& copy) {
        if (const std::optional<int> bad = m_.check_page(c_.image, cells_, page_)) {
            show_error(c_.console, ErrorCode::input_error);
            current_ = *bad;
            return false;
        }
        m_.store_page(c_.image, cells_, page_);
        if (copy) m_.copy_lines(c_.image, cells_, *copy);
        return save();
    }

    bool copy_page() {
        if (m_.copy_lines == nullptr) return false;
        int first = 0, last = 0;
        const int row =
            copy_range_dialog(c_.console, c_.forms, first, last, m_.copy.mark, m_.copy.start_record,
                              m_.copy.end_record, copy_units(m_, c_.image));
        if (row == kDialogCancelled) return false;
        // The source is the line of the field the cursor stands on.
        return save_page(CopyRequest{page_, current_ / m_.fields_per_line, first, last});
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

void set_page_unit(const ScreenModule& module, SystemDataImage& image, int page) {
    if (module.page_units == PageUnits::half_per_unit)
        image.set_current_unit(unit_of_page(page, module.pages));
}

ScreenResult run_screen(ScreenContext& context, const ScreenModule& module) {
    ScreenRun run(context, module);
    return run.run();
}

bool print_screen_pages(const ScreenModule& module, SystemDataImage& image,
                        const ListingTarget& target) {
    const PageRange range = module.listed_pages == ListedPages::by_configuration
                                ? pages_of_units(image.configuration(), module.pages)
                                : PageRange{0, module.pages};
    TextCells cells(module.screen);
    std::array<RowNumbers, kMaxNumberings> numbers{};
    const std::size_t count = std::min(module.numbering.size(), numbers.size());
    for (int page = range.first; page < range.first + range.count; ++page) {
        set_page_unit(module, image, page);
        module.fill_page(image, cells, page);
        for (std::size_t i = 0; i < count; ++i) numbers[i] = module.numbering[i].on_page(page);
        if (!list_screen_page(target, module.screen, cells.buffer(), image.unit_rules(),
                              std::span(numbers).first(count)))
            return false;
    }
    return true;
}

}  // namespace e7700
