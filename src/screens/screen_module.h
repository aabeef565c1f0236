// The programming screen pattern. A screen module is one constant ScreenModule: its table, its
// grid and pages, its block lists, the four steps that move a page between the image and the
// text cells, how COPY asks its range, how it saves and how it is listed. One driver
// (run_screen) runs every module the same way, and one print step (print_screen_pages) lists
// every module's pages:
//
//   entry      INTERACTIVE: read the load list; a failed read returns to the menu at once
//   show page  current_unit (pages per unit), page_modified cleared, fill_page, draw, row
//              numbers, cursor on field 0, then the page loop
//   F5/PgUp    previous page, F6/PgDn next page (wrapping), after confirm_discard
//   F7         check_page (error 1 "Input error", cursor on the field) / store_page / save
//   F2         range dialog, check, store, copy_lines, save, refill
//   F8         confirm_discard, then leave (on-exit screens write their save list)
//
// Save styles: `immediate` writes the save list in INTERACTIVE mode on every F7/F2 and stays on
// the page as typed when the write fails; `on_exit` stores into the image on F7 and writes the
// save list once when the screen is left after at least one store.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "files/listing.h"
#include "forms/dialogs.h"
#include "forms/screen_def.h"
#include "forms/text_cells.h"
#include "screens/screen_context.h"
#include "sysdata/image.h"
#include "sysdata/screen_block_lists.h"

namespace e7700 {

enum class SaveStyle { immediate, on_exit };

// Whether current_unit follows the page: the first half of the pages shows the master unit's
// rows, the second half the slave unit's.
enum class PageUnits { none, half_per_unit };

// Which pages the ASCII listing holds: all of them, or those of the units the data covers.
enum class ListedPages { all, by_configuration };

// The range COPY may name: the record pair's whole range, or the half of the units the data
// covers.
enum class CopyUnits { whole_range, by_configuration };

struct CopySetup {
    CopyMark mark = CopyMark::cursor_row;
    int start_record = range_record::co_start;
    int end_record = range_record::co_end;
    CopyUnits units = CopyUnits::whole_range;
};

// Running numbers beside the rows of a page, on the display and in the listing: page p
// numbers from first + p * step.
struct PageNumbering {
    int first;
    int step;
    int count;
    int column;
    int row;
    RowNumberFormat format;

    constexpr RowNumbers on_page(int page) const {
        return {first + page * step, count, column, row, format};
    }
};

// A COPY: the row of the page the cursor stood on (the source), and the range typed.
struct CopyRequest {
    int page;
    int source_row;  // 0 .. lines - 1
    int first;       // as typed, first <= last
    int last;
};

// The steps. Cells are the screen's text cells (one per field of a page); `page` counts from 0.
// fill_page converts the page's data from the image into the cells; store_page converts every
// cell of the page back; check_page names the first field whose cell may not be stored
// (nothing when all may); copy_lines copies the source line's settings to the range in the
// image (the driver refills the page afterwards).
using FillPage = void (*)(const SystemDataImage& image, TextCells& cells, int page);
using StorePage = void (*)(SystemDataImage& image, TextCells& cells, int page);
using CheckPage = std::optional<int> (*)(const SystemDataImage& image, TextCells& cells, int page);
using CopyLines = void (*)(SystemDataImage& image, TextCells& cells, const CopyRequest& copy);

struct ScreenModule {
    const ScreenDef& screen;   // number, items, fields, key set, cell stride, start texts
    ProgrammingScreen blocks;  // its load and save lists (sysdata/screen_block_lists.h)
    int lines;
    int fields_per_line;
    int pages;
    PageUnits page_units;
    std::span<const PageNumbering> numbering;
    FillPage fill_page;
    StorePage store_page;
    CheckPage check_page;
    CopyLines copy_lines;  // nullptr: the screen has no COPY
    CopySetup copy;
    SaveStyle save_style;
    ListedPages listed_pages;
    // How the fields are named outside the screen (e7700ctl's diff and show): what a line of
    // the page stands for ("CO line") and each column's heading in cursor order, one per field
    // of a line.
    std::string_view line_name = {};
    std::span<const std::string_view> column_headings = {};
};

// What run_screen returns to its menu.
enum class ScreenResult {
    left = 0,                // left with F8
    entry_read_failed = -1,  // INTERACTIVE: the load list could not be read
};

// Runs the screen from its entry until the user leaves it.
ScreenResult run_screen(ScreenContext& context, const ScreenModule& module);

// current_unit for a page of the module (left alone for screens without pages per unit).
void set_page_unit(const ScreenModule& module, SystemDataImage& image, int page);

// The print step of a module: every listed page filled from the image, rendered with its row
// numbers and appended. False at the first page that could not be appended.
bool print_screen_pages(const ScreenModule& module, SystemDataImage& image,
                        const ListingTarget& target);

// The same as a PrintStep of the listing table (files/listing.h), one per module.
template <const ScreenModule& Module>
bool print_step(SystemDataImage& image, const ListingTarget& target) {
    return print_screen_pages(Module, image, target);
}

}  // namespace e7700
